// Frames while a grid of 1,500 pair mini charts (200 on screen at a time, 24 candles each, fed from the summary's
// 24-hour set) scrolls without a stop, against the floor of the same grid with a plain rectangle in each chart's
// place, measured in the same run: the frame interval, the frames a 60 Hz display would have missed, and the
// frame's own sync and render time.
//
// MIRVEX_BENCH_SECONDS sets each measured time (default 10); the window renders offscreen with the software scene
// graph unless QT_QPA_PLATFORM / QT_QUICK_BACKEND say otherwise.
#include "../tools/sim_exchange/chart_candles.h"
#include "qml_plugins.h"

#include "core/managers/network/request_options.h"
#include "features/summary/service/summary_service.h"
#include "features/summary/view_model/summary_view_model.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using namespace mirvex;

namespace {

constexpr double kFrameMs = 1000.0 / 60.0;
constexpr int kPairs = 1500;

// The charts answer decoded once; every ask hands over the same records.
class FixedCharts : public ISummaryService
{
public:
    FixedCharts()
    {
        HttpAnswer answer;
        answer.statusCode = 200;
        answer.data = sim::largeCharts(kPairs, 500);
        m_answer = SummaryService::decode(answer);
    }
    QCoro::Task<ResponseModel<GetChartsResponse>> getCharts(std::optional<std::chrono::seconds>,
                                                            std::optional<QString>) override
    {
        co_return m_answer;
    }

private:
    ResponseModel<GetChartsResponse> m_answer = ResponseModel<GetChartsResponse>::failure({});
};

double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5));
    return v[i];
}

struct Run
{
    std::vector<double> intervals;
    std::vector<double> render;
};

// One grid scrolled top to bottom and back for the given time; `chart` picks the cell.
Run scroll(QQmlEngine& engine, SummaryViewModel& summary, const QStringList& pairs, bool chart, int seconds)
{
    QQuickWindow window;
    window.resize(1280, 1000);
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        import Mirvex.Summary
        GridView {
            id: grid
            required property var summary
            required property var pairs
            required property bool chart
            required property int seconds
            anchors.fill: parent
            cellWidth: width / 4
            cellHeight: 20
            cacheBuffer: 0
            model: grid.pairs
            delegate: Item {
                id: cell
                required property string modelData
                width: grid.cellWidth
                height: grid.cellHeight
                Loader {
                    anchors.fill: parent
                    anchors.margins: 2
                    sourceComponent: grid.chart ? chartCell : plainCell
                }
                Component {
                    id: chartCell
                    PairChart { summary: grid.summary; pairName: cell.modelData; areaOpacity: 0.3 }
                }
                Component {
                    id: plainCell
                    Rectangle { color: "#26a69a"; opacity: 0.3 }
                }
            }
            NumberAnimation on contentY {
                from: 0
                to: grid.contentHeight - grid.height
                duration: grid.seconds * 500
                loops: Animation.Infinite
                easing.type: Easing.InOutSine
            }
        })",
                      QUrl::fromLocalFile(QDir::tempPath() + QStringLiteral("/MiniChartFrames.qml")));
    std::unique_ptr<QObject> root(
        component.createWithInitialProperties({{QStringLiteral("summary"), QVariant::fromValue(&summary)},
                                               {QStringLiteral("pairs"), pairs},
                                               {QStringLiteral("chart"), chart},
                                               {QStringLiteral("seconds"), seconds}}));
    auto* item = qobject_cast<QQuickItem*>(root.get());
    Run run;
    if (!item) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return run;
    }
    item->setParentItem(window.contentItem());
    window.show();

    bool measuring = false;
    QElapsedTimer sinceFrame;
    QElapsedTimer syncStart;
    QObject::connect(
        &window, &QQuickWindow::beforeSynchronizing, &window, [&] { syncStart.start(); }, Qt::DirectConnection);
    QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [&] {
        if (measuring && sinceFrame.isValid()) {
            run.intervals.push_back(static_cast<double>(sinceFrame.nsecsElapsed()) / 1e6);
            run.render.push_back(syncStart.isValid() ? static_cast<double>(syncStart.nsecsElapsed()) / 1e6 : 0);
        }
        sinceFrame.restart();
    });
    QEventLoop loop;
    // A second of warm-up, then the measured time.
    QTimer::singleShot(1000, &loop, [&] {
        measuring = true;
        sinceFrame.invalidate();
    });
    QTimer::singleShot(1000 + seconds * 1000, &loop, &QEventLoop::quit);
    loop.exec();
    return run;
}

void print(const char* what, const Run& run)
{
    long dropped = 0;
    for (double ms : run.intervals) {
        if (ms > 2 * kFrameMs)
            dropped += static_cast<long>(ms / kFrameMs) - 1;
    }
    std::printf("%s: %zu frames; interval p50 %.2f ms, p99 %.2f ms, max %.2f ms; sync+render p50 %.2f ms, p99 %.2f "
                "ms; dropped at 60 Hz: %ld\n",
                what, run.intervals.size(), percentile(run.intervals, 0.5), percentile(run.intervals, 0.99),
                percentile(run.intervals, 1.0), percentile(run.render, 0.5), percentile(run.render, 0.99), dropped);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication app(argc, argv);
    const int seconds =
        qEnvironmentVariableIsSet("MIRVEX_BENCH_SECONDS") ? qEnvironmentVariableIntValue("MIRVEX_BENCH_SECONDS") : 10;

    SummaryViewModel::Dependencies deps;
    deps.service = std::make_shared<FixedCharts>();
    SummaryViewModel summary(deps);
    const QList<PairChartList> charts = QCoro::waitFor(summary.getCharts());
    QStringList pairs;
    for (const PairChartList& entry : charts)
        pairs << entry.pairName;
    if (pairs.size() != kPairs) {
        std::fprintf(stderr, "charts set has %lld pairs\n", static_cast<long long>(pairs.size()));
        return 1;
    }

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    const Run floor = scroll(engine, summary, pairs, false, seconds);
    const Run charted = scroll(engine, summary, pairs, true, seconds);
    std::printf("mini charts scrolling, %d s each, 1280x1000, 4 x 50 cells on screen, %d pairs x %d candles\n", seconds,
                kPairs, sim::kCandlesPerPair);
    print("floor (a rectangle per cell)", floor);
    print("mini charts", charted);
    const double floorP50 = percentile(floor.intervals, 0.5);
    if (floorP50 > 0)
        std::printf("ratio of the p50 frame interval: %.2f\n", percentile(charted.intervals, 0.5) / floorP50);
    return 0;
}
