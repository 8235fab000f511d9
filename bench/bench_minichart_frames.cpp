// Frames while a grid of 1,500 pair mini charts (200 on screen at a time, 24 candles each, fed from the summary's
// 24-hour set) scrolls without a stop, against the floor of the same grid with a plain rectangle in each chart's
// place, measured in the same run: the frame interval, the frames a 60 Hz display would have missed, and the
// frame's own sync and render time.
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

// One grid scrolled top to bottom and back for the given time; `chart` picks the cell.
bench::FrameRun scroll(QQmlEngine& engine, SummaryViewModel& summary, const QStringList& pairs, bool chart, int seconds)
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
    if (!item) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return {};
    }
    item->setParentItem(window.contentItem());
    return bench::timeFrames(window, seconds);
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
    const bench::FrameRun floor = scroll(engine, summary, pairs, false, seconds);
    const bench::FrameRun charted = scroll(engine, summary, pairs, true, seconds);
    std::printf("mini charts scrolling, %d s each, 1280x1000, 4 x 50 cells on screen, %d pairs x %d candles\n", seconds,
                kPairs, sim::kCandlesPerPair);
    bench::printFrames("floor (a rectangle per cell)", floor);
    bench::printFrames("mini charts", charted);
    const double floorP50 = bench::percentile(floor.intervals, 0.5);
    if (floorP50 > 0)
        std::printf("ratio of the p50 frame interval: %.2f\n", bench::percentile(charted.intervals, 0.5) / floorP50);
    return 0;
}
