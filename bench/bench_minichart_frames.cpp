// Frames while a grid of 1,500 pair mini charts (200 on screen at a time, 24 candles each, fed from the summary's
// 24-hour set) scrolls down and back up without a stop, and then jumps between its ends once a second, against the
// floor of the same grid with a plain rectangle in each chart's place, measured in the same run: the frame interval,
// the frames a 60 Hz display would have missed, the frame's own sync and render time and the GUI thread's CPU time.
// MIRVEX_BENCH_FRAME_LOG lists the long frames with the scroll position.
//
// MIRVEX_BENCH_SECONDS sets each measured time (default 10); the window renders offscreen with the software scene
// graph unless QT_QPA_PLATFORM / QT_QUICK_BACKEND say otherwise.
#include "../tools/sim_exchange/chart_candles.h"
#include "bench_frames.h"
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

// How the grid moves: a smooth scroll down and back up, or a jump between its ends once a second (as the Home
// and End keys or a drag of the scroll bar do), which brings 200 new cells in one frame.
enum class Motion
{
    Scroll,
    Jumps
};

// One grid moved for the given time; `chart` picks the cell.
bench::FrameRun scroll(QQmlEngine& engine, SummaryViewModel& summary, const QStringList& pairs, bool chart,
                       Motion motion, int seconds)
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
            // The window's size, set at once: laid out against an unsized window, the grid would hold one column.
            width: 1280
            height: 1000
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
                    PairChart {
                        summary: grid.summary
                        pairName: cell.modelData
                        areaOpacity: 0.3
                        buyColor: "#26a69a"
                        sellColor: "#ef5350"
                    }
                }
                Component {
                    id: plainCell
                    Rectangle { color: "#26a69a"; opacity: 0.3 }
                }
            }
            // Down and back up; started once the grid is laid out, so the first leg spans the whole list.
            property bool scrolling: false
            SequentialAnimation on contentY {
                running: grid.scrolling && grid.contentHeight > grid.height
                loops: Animation.Infinite
                NumberAnimation {
                    to: grid.contentHeight - grid.height
                    duration: grid.seconds * 500
                    easing.type: Easing.InOutSine
                }
                NumberAnimation {
                    to: 0
                    duration: grid.seconds * 500
                    easing.type: Easing.InOutSine
                }
            }
            property bool jumping: false
            // Something keeps moving between the jumps, so the window draws every frame and a jump's frame shows as
            // a long interval.
            Rectangle {
                parent: grid
                width: 8
                height: 8
                color: "#ef5350"
                NumberAnimation on x {
                    running: grid.jumping
                    from: 0
                    to: 100
                    duration: 1000
                    loops: Animation.Infinite
                }
            }
            property int jumpInterval: 1000
            Timer {
                interval: grid.jumpInterval
                repeat: true
                running: grid.jumping && grid.contentHeight > grid.height
                onTriggered: grid.contentY = grid.contentY > 0 ? 0 : grid.contentHeight - grid.height
            }
        })",
                      QUrl::fromLocalFile(QDir::tempPath() + QStringLiteral("/MiniChartFrames.qml")));
    std::unique_ptr<QObject> root(
        component.createWithInitialProperties({{QStringLiteral("summary"), QVariant::fromValue(&summary)},
                                               {QStringLiteral("pairs"), pairs},
                                               {QStringLiteral("chart"), chart},
                                               {QStringLiteral("seconds"), seconds}}));
    auto* item = qobject_cast<QQuickItem*>(root.get());
    if (!item) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return {};
    }
    item->setParentItem(window.contentItem());
    // MIRVEX_BENCH_JUMP_MS: the time between two jumps (1000 unless set; shorter for a profile of the jumps).
    if (qEnvironmentVariableIsSet("MIRVEX_BENCH_JUMP_MS"))
        item->setProperty("jumpInterval", qEnvironmentVariableIntValue("MIRVEX_BENCH_JUMP_MS"));
    item->setProperty(motion == Motion::Scroll ? "scrolling" : "jumping", true);
    return bench::timeFrames(window, seconds, [item] { return item->property("contentY").toDouble(); });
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
    // MIRVEX_BENCH_CASES=jumps leaves out the scroll (for a profile of the jumps alone).
    const bool scrolls = qEnvironmentVariable("MIRVEX_BENCH_CASES") != QLatin1String("jumps");
    const bench::FrameRun floor =
        scrolls ? scroll(engine, summary, pairs, false, Motion::Scroll, seconds) : bench::FrameRun{};
    const bench::FrameRun charted =
        scrolls ? scroll(engine, summary, pairs, true, Motion::Scroll, seconds) : bench::FrameRun{};
    const bench::FrameRun floorJumps = scroll(engine, summary, pairs, false, Motion::Jumps, seconds);
    const bench::FrameRun chartJumps = scroll(engine, summary, pairs, true, Motion::Jumps, seconds);
    std::printf("mini charts scrolling, %d s each, 1280x1000, 4 x 50 cells on screen, %d pairs x %d candles\n", seconds,
                kPairs, sim::kCandlesPerPair);
    for (const bench::FrameRun* run : {&floor, &charted}) {
        if (!run->probe.empty())
            std::printf("scrolled between %.0f and %.0f px\n", *std::min_element(run->probe.begin(), run->probe.end()),
                        *std::max_element(run->probe.begin(), run->probe.end()));
    }
    bench::printFrames("floor (a rectangle per cell)", floor);
    bench::printFrames("mini charts", charted);
    const double floorP50 = bench::percentile(floor.intervals, 0.5);
    if (floorP50 > 0)
        std::printf("ratio of the p50 frame interval: %.2f\n", bench::percentile(charted.intervals, 0.5) / floorP50);
    std::printf("a jump between the grid's ends once a second (200 new cells in one frame)\n");
    bench::printFrames("floor, jumps", floorJumps);
    bench::printFrames("mini charts, jumps", chartJumps);
    // The jump frames alone: the scroll position moved by more than a screen since the frame before.
    bench::printStepFrames("floor, the jump frames", floorJumps, 1000);
    bench::printStepFrames("mini charts, the jump frames", chartJumps, 1000);
    return 0;
}
