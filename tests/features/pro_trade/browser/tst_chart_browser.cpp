#include "find_item.h"
#include "screen_grabber.h"
#include "sim_exchange.h"
#include "test_base.h"
#include "test_registry.h"

#include "core/managers/env/env.h"
#include "core/managers/tls/tls_configuration.h"
#include "core/responsiveness/responsive.h"
#include "features/pro_trade/view/trading_view_chart.h"

#include <QQuickItem>
#include <QSslConfiguration>
#include <QTest>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

using namespace mirvex;
using namespace mirvex::test;

namespace {

// The browser engine starts before the application object, as the app's entry point does it.
const bool kEngineStarted = [] {
    QtWebEngineQuick::initialize();
    TradingViewChartState::setEngineAvailable(true);
    return true;
}();

const QUrl kChart(QStringLiteral("qrc:/qt/qml/Mirvex/ProTrade/view/TradingViewChart.qml"));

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
        // The library's console message shows the page well before the 6 s wait.
        QTRY_VERIFY_WITH_TIMEOUT(state->pageShown(), 5000);
        QVERIFY(!findItem(root, QStringLiteral("chartPlaceholder"))->isVisible());
        QVERIFY(!grabber.grab(QStringLiteral("pro_trade_chart_loaded")).isEmpty());

        root->setProperty("pairCode", QStringLiteral("eth-usdt"));
        QVERIFY(!state->pageShown());
        QTRY_VERIFY_WITH_TIMEOUT(state->pageShown(), 5000);
    }
};

MIRVEX_TEST(TestChartBrowser)
#include "tst_chart_browser.moc"
