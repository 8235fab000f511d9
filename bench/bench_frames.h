// What the frame benches share: percentiles, the frames a 60 Hz display would have missed, and a window's frames
// timed over a measured stretch after a second of warm-up.
#pragma once

#include <QElapsedTimer>
#include <QEventLoop>
#include <QQuickWindow>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace bench {

constexpr double kFrameMs = 1000.0 / 60.0;

inline double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5));
    return v[i];
}

inline long droppedFrames(const std::vector<double>& intervals)
{
    long dropped = 0;
    for (double ms : intervals) {
        if (ms > 2 * kFrameMs)
            dropped += static_cast<long>(ms / kFrameMs) - 1;
    }
    return dropped;
}

struct FrameRun
{
    std::vector<double> intervals;
    std::vector<double> render;
};

// Shows the window and records each frame's interval and its sync+render time for `seconds` after a second of
// warm-up.
inline FrameRun timeFrames(QQuickWindow& window, int seconds)
{
    FrameRun run;
    window.show();
    bool measuring = false;
    QElapsedTimer sinceFrame;
    QElapsedTimer syncStart;
    const auto sync = QObject::connect(
        &window, &QQuickWindow::beforeSynchronizing, &window, [&] { syncStart.start(); }, Qt::DirectConnection);
    const auto swapped = QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [&] {
        if (measuring && sinceFrame.isValid()) {
            run.intervals.push_back(static_cast<double>(sinceFrame.nsecsElapsed()) / 1e6);
            run.render.push_back(syncStart.isValid() ? static_cast<double>(syncStart.nsecsElapsed()) / 1e6 : 0);
        }
        sinceFrame.restart();
    });
    QEventLoop loop;
    QTimer::singleShot(1000, &loop, [&] {
        measuring = true;
        sinceFrame.invalidate();
    });
    QTimer::singleShot(1000 + seconds * 1000, &loop, &QEventLoop::quit);
    loop.exec();
    QObject::disconnect(sync);
    QObject::disconnect(swapped);
    return run;
}

inline void printFrames(const char* what, const FrameRun& run)
{
    std::printf("%s: %zu frames; interval p50 %.2f ms, p99 %.2f ms, max %.2f ms; sync+render p50 %.2f ms, p99 %.2f "
                "ms; dropped at 60 Hz: %ld\n",
                what, run.intervals.size(), percentile(run.intervals, 0.5), percentile(run.intervals, 0.99),
                percentile(run.intervals, 1.0), percentile(run.render, 0.5), percentile(run.render, 0.99),
                droppedFrames(run.intervals));
}

} // namespace bench
