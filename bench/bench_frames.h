// What the frame benches share: percentiles, the frames a 60 Hz display would have missed, and a window's frames
// timed over a measured stretch after a second of warm-up.
#pragma once

#include <QElapsedTimer>
#include <QEventLoop>
#include <QQuickWindow>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

namespace bench {

constexpr double kFrameMs = 1000.0 / 60.0;

// This thread's own CPU time: a long interval whose CPU time is short was spent waiting, not working.
inline double threadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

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
    std::vector<double> cpu;   // the GUI thread's CPU time within each interval
    std::vector<double> at;    // ms since the measured stretch began, at each frame's swap
    std::vector<double> probe; // what the bench's probe read at each frame (e.g. the scroll position)
};

// Shows the window and records each frame's interval and its sync+render time for `seconds` after a second of
// warm-up.
// `probe`, when given, is read at each frame and kept beside it (the frame log shows it).
inline FrameRun timeFrames(QQuickWindow& window, int seconds, std::function<double()> probe = {})
{
    FrameRun run;
    QElapsedTimer sinceStart;
    double cpuAtFrame = 0;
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
            run.cpu.push_back(threadCpuMs() - cpuAtFrame);
            run.at.push_back(static_cast<double>(sinceStart.nsecsElapsed()) / 1e6);
            run.probe.push_back(probe ? probe() : 0);
        }
        sinceFrame.restart();
        cpuAtFrame = threadCpuMs();
    });
    QEventLoop loop;
    QTimer::singleShot(1000, &loop, [&] {
        measuring = true;
        sinceFrame.invalidate();
        sinceStart.start();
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
                "ms; GUI thread CPU per frame p99 %.2f ms, max %.2f ms; dropped at 60 Hz: %ld\n",
                what, run.intervals.size(), percentile(run.intervals, 0.5), percentile(run.intervals, 0.99),
                percentile(run.intervals, 1.0), percentile(run.render, 0.5), percentile(run.render, 0.99),
                percentile(run.cpu, 0.99), percentile(run.cpu, 1.0), droppedFrames(run.intervals));
    // MIRVEX_BENCH_FRAME_LOG lists every frame a 60 Hz display would have missed, with when it came ("all": every
    // frame).
    if (qEnvironmentVariableIsSet("MIRVEX_BENCH_FRAME_LOG")) {
        const bool all = qEnvironmentVariable("MIRVEX_BENCH_FRAME_LOG") == QLatin1String("all");
        for (size_t i = 0; i < run.intervals.size(); ++i) {
            if (all || run.intervals[i] > 2 * kFrameMs)
                std::printf(
                    "  frame at %.0f ms: interval %.2f ms, GUI thread CPU %.2f ms, sync+render %.2f ms, probe %.1f\n",
                    run.at[i], run.intervals[i], run.cpu[i], run.render[i], run.probe[i]);
        }
    }
}

// Only the frames whose probe moved by more than `step` since the frame before (e.g. a jump of the scroll
// position): their count and the median and largest interval, GUI thread CPU time and sync+render time.
inline void printStepFrames(const char* what, const FrameRun& run, double step)
{
    std::vector<double> intervals;
    std::vector<double> cpu;
    std::vector<double> render;
    for (size_t i = 1; i < run.probe.size(); ++i) {
        if (std::abs(run.probe[i] - run.probe[i - 1]) > step) {
            intervals.push_back(run.intervals[i]);
            cpu.push_back(run.cpu[i]);
            render.push_back(run.render[i]);
        }
    }
    std::printf("%s: %zu frames; interval p50 %.2f ms, max %.2f ms; GUI thread CPU p50 %.2f ms, max %.2f ms; "
                "sync+render p50 %.2f ms, max %.2f ms\n",
                what, intervals.size(), percentile(intervals, 0.5), percentile(intervals, 1.0), percentile(cpu, 0.5),
                percentile(cpu, 1.0), percentile(render, 0.5), percentile(render, 1.0));
}

} // namespace bench
