#include "find_item.h"
#include "screen_grabber.h"
#include "sim_exchange.h"
#include "test_base.h"
#include "test_registry.h"

#include "app/web_engine_start.h"
#include "core/managers/env/env.h"
#include "core/managers/tls/tls_configuration.h"
#include "core/responsiveness/responsive.h"
#include "features/pro_trade/view/trading_view_chart.h"

#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSslConfiguration>
#include <QTest>

using namespace mirvex;
using namespace mirvex::test;

namespace {

// The browser engine is readied before the application object, by the app's own entry step.
const bool kEngineStarted = [] {
    startWebEngine();
    return TradingViewChartState::engineAvailable();
}();

// Whether the browser engine's library is loaded into this process.
bool engineLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6WebEngineCore.so");
}

qint64 residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

const QUrl kChart(QStringLiteral("qrc:/qt/qml/Mirvex/ProTrade/view/TradingViewChart.qml"));
// The browser's first start on a busy two-core machine can take longer than the page itself; the waits end as soon
// as the page shows. Which signal showed it is checked in tst_trading_view_chart.
constexpr int kPageWaitMs = 30000;

} // namespace

// The chart panel in a real browser against the simulated exchange's chart page.
class TestChartBrowser : public TestBase
{
    Q_OBJECT
private:
    SimExchange m_sim;

private Q_SLOTS:
    void initTestCase()
    {
        TestBase::initTestCase();
        QVERIFY(kEngineStarted);
        // Readied, not loaded: the engine comes with the first chart.
        QVERIFY(!engineLoaded());
        QVERIFY(m_sim.start());
    }

    void placeholderThenThePage()
    {
        Env::instance().loadFromText(QStringLiteral("CHART_URL_BASE=") + m_sim.baseUrl() +
                                     QStringLiteral("/tv/chart.html?symbol=\n"));
        Responsive::instance()->setWindowSize(QSizeF(900, 600));
        ScreenGrabber grabber;
        QQuickItem* root =
            grabber.loadUrl(kChart, {900, 600}, {{QStringLiteral("pairCode"), QStringLiteral("btc-usdt")}});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        auto* state = qvariant_cast<TradingViewChartState*>(root->property("chart"));
        QVERIFY(state);
        QVERIFY(findItem(root, QStringLiteral("chartPlaceholder"))->isVisible());
        QVERIFY(engineLoaded());
        QTRY_VERIFY_WITH_TIMEOUT(state->pageShown(), kPageWaitMs);
        QVERIFY(!findItem(root, QStringLiteral("chartPlaceholder"))->isVisible());
        // The page's own dark background once the browser has painted it.
        QTRY_VERIFY_WITH_TIMEOUT(grabber.window()->grabWindow().pixelColor(450, 300) != QColor(Qt::white), 30000);
        QVERIFY(!grabber.grab(QStringLiteral("pro_trade_chart_loaded")).isEmpty());

        root->setProperty("pairCode", QStringLiteral("eth-usdt"));
        QVERIFY(!state->pageShown());
        QTRY_VERIFY_WITH_TIMEOUT(state->pageShown(), kPageWaitMs);

        // Pair switches, each waited out until the page is back; the resident memory is reported for the
        // performance notes (measured, not asserted).
        auto switches = [&](int n) {
            for (int i = 0; i < n; ++i) {
                root->setProperty("pairCode", i % 2 ? QStringLiteral("eth-usdt") : QStringLiteral("btc-usdt"));
                QTRY_VERIFY_WITH_TIMEOUT(state->pageShown(), kPageWaitMs);
            }
        };
        switches(50);
        const qint64 before = residentKiB();
        switches(50);
        const qint64 middle = residentKiB();
        switches(50);
        qInfo("resident memory of the app around two rounds of 50 chart pair switches: %lld, %lld, %lld KiB", before,
              middle, residentKiB());
    }
};

MIRVEX_TEST(TestChartBrowser)
#include "tst_chart_browser.moc"
