/*
 * Exercises the chart panel's state object without a real web view. started() configures a state
 * with a recording browser and starts it; the tests then play the browser's part by reporting
 * console messages or address changes and look at whether the page is shown. A console message
 * from the charting library shows it at once, while a matching address change starts a short delay
 * first. Page loads after a pair switch and the end of the delay need the event loop, so those
 * checks wait.
 */
#include "test_registry.h"

#include "features/pro_trade/view/trading_view_chart.h"

#include <QSignalSpy>
#include <QTest>

using namespace mirvex;

namespace {

// A browser that records what it was told to show.
class FakeBrowser : public IChartBrowser
{
public:
    // Set to false, it stands for a machine on which no browser can be made.
    bool creatable = true;
    // The first page arrives here through open(), while later pair switches arrive in the other
    // list through load().
    QList<QUrl> opened;
    QList<QUrl> loaded;
    bool create() override { return creatable; }
    void open(const QUrl& address) override { opened << address; }
    void load(const QUrl& address) override { loaded << address; }
    [[nodiscard]] bool isViewReady() const override { return true; }
};

// Ends right where the pair code is appended. The explicit port lets the navigation rows tell this
// site from the same host on the default port.
const QString kBase = QStringLiteral("https://charts.example:8443/tv/chart.html?symbol=");

} // namespace

// The chart panel's page: its address, when it counts as drawn, what a pair switch cancels, and where it may go.
class TestTradingViewChart : public QObject
{
    Q_OBJECT
private:
    // The state is given a plain pointer to this member, which outlives the states the tests
    // create.
    FakeBrowser m_browser;

    std::unique_ptr<TradingViewChartState> started(const QString& code)
    {
        auto state = std::make_unique<TradingViewChartState>();
        state->setBaseUrl(kBase);
        state->setPairCode(code);
        state->setBrowser(&m_browser);
        state->setReadyDelay(20);
        // Comes last because starting opens the page, which needs the address, the pair and the
        // browser already in place.
        state->start();
        return state;
    }

private Q_SLOTS:
    // Assigning a new value clears the recorded addresses and brings back creatable, which one
    // test turns off.
    void init() { m_browser = FakeBrowser{}; }

    void consoleFromTheLibraryShowsThePageAtOnce()
    {
        auto state = started(QStringLiteral("btc-usdt"));
        QCOMPARE(m_browser.opened, QList<QUrl>{QUrl(kBase + QStringLiteral("btc-usdt"))});
        // Built from the scheme, host and port alone; the /tv/ folder of the base address is
        // dropped.
        QCOMPARE(state->loadedNavigationPrefix(), QStringLiteral("https://charts.example:8443/charting_library"));
        QVERIFY(!state->pageShown());

        // A message from any other script counts for nothing.
        state->consoleMessage(0, QStringLiteral("hi"), QStringLiteral("https://charts.example:8443/tv/app.js"), 1);
        QVERIFY(!state->pageShown());
        // The host is in capitals on purpose: the source is matched against the prefix without
        // regard to case.
        state->consoleMessage(0, QStringLiteral("ready"),
                              QStringLiteral("https://CHARTS.example:8443/charting_library/chart.js"), 3);
        QVERIFY(state->pageShown());
    }

    void addressChangeShowsThePageAfterTheDelay_data()
    {
        QTest::addColumn<QString>("reported");
        QTest::addColumn<bool>("waits");
        QTest::newRow("the pair's page") << kBase + QStringLiteral("btc-usdt") << true;
        // QUrl lowers the scheme and host by itself, so this row really tests that path and query
        // are compared without regard to case.
        QTest::newRow("in capitals") << (kBase + QStringLiteral("btc-usdt")).toUpper() << true;
        QTest::newRow("another page") << QStringLiteral("https://charts.example:8443/tv/other.html") << false;
    }
    void addressChangeShowsThePageAfterTheDelay()
    {
        QFETCH(QString, reported);
        QFETCH(bool, waits);
        auto state = started(QStringLiteral("btc-usdt"));
        state->addressChanged(QUrl(reported));
        QCOMPARE(state->delayPending(), waits);
        if (waits)
            QTRY_VERIFY(state->pageShown());
        else
            QVERIFY(!state->pageShown());
    }

    void pairSwitchCancelsTheDelayAndWaitsAnew()
    {
        auto state = started(QStringLiteral("btc-usdt"));
        state->addressChanged(QUrl(kBase + QStringLiteral("btc-usdt")));
        QVERIFY(state->delayPending());
        state->setPairCode(QStringLiteral("eth-usdt"));
        // A delay left running would show the page for the new pair on the strength of the old
        // pair's address.
        QVERIFY(!state->delayPending());
        QTRY_COMPARE(m_browser.loaded, QList<QUrl>{QUrl(kBase + QStringLiteral("eth-usdt"))});
        QVERIFY(!state->isReady(QStringLiteral("btc-usdt")));
        QVERIFY(!state->pageShown());

        // Back to a pair that was drawn once: it waits again.
        state->addressChanged(QUrl(kBase + QStringLiteral("eth-usdt")));
        QTRY_VERIFY(state->pageShown());
        state->setPairCode(QStringLiteral("btc-usdt"));
        QVERIFY(!state->pageShown());
        // Counts the loads for eth-usdt and then btc-usdt; the very first page went through
        // open(). Issuing the load is not enough to show the page, it still needs a fresh signal.
        QTRY_COMPARE(m_browser.loaded.size(), 2);
        QVERIFY(!state->pageShown());
    }

    void pairCodeIsEncodedIntoTheAddress()
    {
        // Pasted in unencoded, this code would cut the address at "#" and lose "y". The checks
        // require path and host to stay as they were and the full code to come back from the
        // query.
        auto state = started(QStringLiteral("a/../b?x=1#y"));
        const QUrl address = state->completeUrl();
        QCOMPARE(address.path(), QStringLiteral("/tv/chart.html"));
        QCOMPARE(address.host(), QStringLiteral("charts.example"));
        QVERIFY(!address.hasFragment());
        QCOMPARE(address.query(QUrl::FullyDecoded), QStringLiteral("symbol=a/../b?x=1#y"));
    }

    void navigationStaysOnTheChartSite_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("same site") << QStringLiteral("https://charts.example:8443/charting_library/x.html") << true;
        QTest::newRow("other host") << QStringLiteral("https://evil.example:8443/") << false;
        // Without a port, https means 443, which is not 8443, so the same host is still another
        // site.
        QTest::newRow("other port") << QStringLiteral("https://charts.example/") << false;
        QTest::newRow("plain http") << QStringLiteral("http://charts.example:8443/") << false;
        QTest::newRow("file") << QStringLiteral("file:///etc/passwd") << false;
        QTest::newRow("javascript") << QStringLiteral("javascript:alert(1)") << false;
    }
    void navigationStaysOnTheChartSite()
    {
        QFETCH(QString, address);
        QFETCH(bool, allowed);
        auto state = started(QStringLiteral("btc-usdt"));
        QCOMPARE(state->allowsNavigation(QUrl(address)), allowed);
    }

    void noBrowserOrNoBaseKeepsThePlaceholder()
    {
        m_browser.creatable = false;
        auto state = started(QStringLiteral("btc-usdt"));
        QVERIFY(m_browser.opened.isEmpty());
        // With a working browser this message would show the page at once; here it must change
        // nothing.
        state->consoleMessage(0, {}, QStringLiteral("https://charts.example:8443/charting_library/c.js"), 1);
        state->setPairCode(QStringLiteral("eth-usdt"));
        QVERIFY(m_browser.loaded.isEmpty());
        QVERIFY(!state->pageShown());

        TradingViewChartState bare;
        bare.setBaseUrl(QStringLiteral("nourl"));
        QCOMPARE(bare.loadedNavigationPrefix(), QString());
        // With no usable base the prefix is empty, and every text starts with an empty prefix.
        // Navigation must therefore be refused outright, not allowed everywhere.
        QVERIFY(!bare.allowsNavigation(QUrl(QStringLiteral("https://charts.example:8443/"))));
    }
};

MIRVEX_TEST(TestTradingViewChart)
#include "tst_trading_view_chart.moc"
