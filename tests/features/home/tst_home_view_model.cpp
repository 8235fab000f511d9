/*
 * Drives a HomeViewModel through real stores and the real home service, with a simulated exchange
 * answering the requests. The tests judge it by the requests counted there, by what the stores
 * hold afterwards and by its signals. Failures and hanging answers are queued by path before the
 * call that should meet them. Session, stores and model are made anew in init() and released in
 * cleanup(), so no test builds on another's data. The navigation tests first attach a tab
 * controller and move away from the expected place, so that a result cannot be right by standing
 * still.
 */
#include "../../core/network/async_result.h"
#include "../../core/network/fakes.h"
#include "../../core/network/key_stores.h"
#include "home_test_helpers.h"
#include "sim_test_session.h"
#include "test_base.h"
#include "test_registry.h"

#include "core/base/clock.h"
#include "core/managers/auth/auth_interceptor.h"
#include "core/managers/auth/authentication_service.h"
#include "core/managers/di/di.h"
#include "core/managers/env/env.h"
#include "core/managers/network/network_manager.h"
#include "core/managers/storage/auth_local_manager.h"
#include "core/managers/storage/box_store.h"
#include "core/managers/storage/network_cache_manager.h"
#include "core/managers/storage/settings_local_manager.h"
#include "core/providers/provider_list.h"
#include "features/auth/view_model/login_session_links.h"
#include "features/home/service/home_service.h"
#include "features/home/store/account_store.h"
#include "features/home/store/catalogue_store.h"
#include "features/home/view/i_help_dialog.h"
#include "features/home/view_model/home_view_model.h"

#include <QMetaEnum>
#include <QSignalSpy>
#include <QTest>

using namespace mirvex;
using namespace mirvex::test;

namespace {

// The code is cut at the dash: "btc-usdt" gives pairBase "btc" and pair2 "usdt". value() returns
// an empty string for a missing part, so a code without a dash does not read out of range.
ConstantPair pair(qint64 id, const char* code)
{
    ConstantPair p;
    p.id = id;
    p.code = QString::fromLatin1(code);
    const QStringList coins = p.code->split(QLatin1Char('-'));
    p.pairBase = coins.value(0);
    p.pair2 = coins.value(1);
    return p;
}

// Takes the help dialog's place and counts how often it was asked for. Its task ends at once, so
// nothing waits for a user to close it.
class CountingHelp : public IHelpDialog
{
public:
    QCoro::Task<> helpDialog() override
    {
        // A QCoro task runs at once up to its first wait, so the count has already risen when
        // helpDialog() returns.
        ++opened;
        // This makes the body a coroutine; without it the function would have no Task to return.
        co_return;
    }
    int opened = 0;
};

} // namespace

// The home view model against the simulated exchange: the catalogue and account loads, the reload guard,
// sign-out and the forced logout; and its navigation rules as tables.
class TestHomeViewModel : public TestBase
{
    Q_OBJECT
private:
    // Declared before the pointers below, so it is destroyed after them if a test run ends early.
    SimTestSession m_s;
    std::shared_ptr<NetworkManager> m_network;
    std::shared_ptr<FakeNavigation> m_navigation;
    std::shared_ptr<AccountStore> m_account;
    std::shared_ptr<CatalogueStore> m_catalogue;
    std::unique_ptr<HomeViewModel> m_vm;

    // A running total, not a count per test step: tests read it before an action and compare the
    // difference afterwards.
    int calls(const char* path) { return simCalls(m_s.sim, path); }

    void signIn() { storeDemoToken(); }

private Q_SLOTS:
    // Qt Test calls this once for the class but init() before each test function and each table
    // row, so the exchange starts once while the session begins anew for each row.
    void initTestCase()
    {
        TestBase::initTestCase();
        QVERIFY(m_s.start());
    }

    void init()
    {
        TestBase::init();
        // A failed QVERIFY leaves init() here, so the lines below do not build a service on a
        // network that was not made.
        QVERIFY(m_s.begin(storeDir(), QStringLiteral("APP_NAME=Mirvex\n"), false));
        m_network = m_s.network;
        m_navigation = m_s.navigation;
        // Registered again for each test because the network is new each time. Tests also fetch it
        // from here to call getConstants() directly.
        DI::locator().registerInstance<IHomeService>(std::make_shared<HomeService>(m_network));
        m_account = std::make_shared<AccountStore>();
        m_catalogue = std::make_shared<CatalogueStore>();
        // The model shares its two stores with the test, which is how the tests can prepare them
        // and read what the model wrote.
        m_vm = std::make_unique<HomeViewModel>(m_account, m_catalogue);
    }

    void cleanup()
    {
        // The reload test installs a clock function that refers to a local variable of its own.
        // That variable is gone by now, so the function must be dropped before anything else asks
        // for the time.
        Clock::setNow({});
        // The model goes before the network and the session it works with. The provider list is
        // emptied next, for the model that the forced-logout test declares there.
        m_vm.reset();
        ProviderList::instance().clear();
        m_network.reset();
        m_s.end();
        TestBase::cleanup();
    }

    void catalogueLoadFillsTheStore()
    {
        // getConstants() takes the service and the store as arguments and needs no model, so the
        // catalogue can be loaded on its own.
        MIRVEX_AWAIT(r, HomeViewModel::getConstants(DI::getI<IHomeService>(), m_catalogue));
        QVERIFY(m_catalogue->coins().size() >= 12);
        QVERIFY(m_catalogue->pairs().size() >= 20);
        // The task's value is the coin list just put in the store, so a caller can use either.
        QCOMPARE(*r->value, m_catalogue->coins());
        // A failed load leaves empty lists, not the old ones.
        m_s.sim.failNext(QStringLiteral("/api/v2/constants"), 500, {}, 10); // retries included
        MIRVEX_AWAIT(f, HomeViewModel::getConstants(DI::getI<IHomeService>(), m_catalogue));
        QVERIFY(m_catalogue->coins().isEmpty() && m_catalogue->pairs().isEmpty());
    }

    void aGuestNeverAsksForTheUser()
    {
        const int userCalls = calls("/api/v2/user");
        const int tickerCalls = calls("/api/v2/ticker/all");
        MIRVEX_AWAIT(r, m_vm->getInitialData(false));
        // Two layers: the task ended with a value, and that value is an optional error which is
        // empty when the load succeeded. The tests below read r->value->has_value() as "the load
        // failed".
        QVERIFY(!r->value->has_value());
        QCOMPARE(calls("/api/v2/user"), userCalls);
        // Exactly one request more: a guest's load asks for the tickers once, not again for the
        // missing user.
        QCOMPARE(calls("/api/v2/ticker/all"), tickerCalls + 1);
        QVERIFY(!m_catalogue->tickers().isEmpty());
        // Tiers do not depend on a sign-in, so a guest gets them as well.
        QVERIFY(!m_catalogue->tiers().isEmpty());
        QVERIFY(m_vm->isDataLoaded());
        QVERIFY(!m_account->user());
    }

    void aSignedInUserGetsTickersUserAndTiers()
    {
        signIn();
        MIRVEX_AWAIT(r, m_vm->getInitialData(true));
        QVERIFY(!r->value->has_value());
        QVERIFY(m_account->user() && m_account->user()->email);
        QVERIFY(!m_catalogue->tickers().isEmpty() && !m_catalogue->tiers().isEmpty());
        QVERIFY(m_vm->isDataLoaded());

        // The first failure in list order is the result.
        m_s.sim.failNext(QStringLiteral("/api/v2/tiers"), 500, {}, 10); // retries included
        MIRVEX_AWAIT(f, m_vm->getInitialData(true));
        // Only the tiers are made to fail; one failed part is enough to make the whole load fail.
        QVERIFY(f->value->has_value());
        // The flag was true after the first load and must fall back. Old data would otherwise pass
        // for complete while the tiers are empty.
        QVERIFY(!m_vm->isDataLoaded());
        QVERIFY(m_catalogue->tiers().isEmpty());
    }

    void aNewerLoadCancelsTheOlder()
    {
        signIn();
        // The first load's tickers never answer; both loads' tiers fail.
        m_s.sim.hangNext(QStringLiteral("/api/v2/ticker/all"));
        m_s.sim.failNext(QStringLiteral("/api/v2/tiers"), 500, {}, 10); // retries included
        // A list with one blank ticker, which can be told from an exchange answer. If it is still
        // in the store at the end, the second load never wrote its tickers.
        GetTickersResponse marker;
        marker.tickers = {TickerPair{}};
        m_catalogue->setTickers(marker);
        // Read before the first load starts, so the wait below sees that load's own requests.
        const int userCalls = calls("/api/v2/user");
        const int tierCalls = calls("/api/v2/tiers");
        // Started without waiting, since its tickers never answer and an await would hang here.
        auto first = startTask(m_vm->getInitialData(true));
        // The user and the tiers are asked for while the tickers are still out.
        QTRY_VERIFY(calls("/api/v2/user") > userCalls && calls("/api/v2/tiers") > tierCalls);
        // Still unfinished although the user and the tiers were asked for: the load sends its
        // requests side by side and waits for all of them.
        QVERIFY(!first->done);
        auto second = startTask(m_vm->getInitialData(true));
        // The failing tiers are retried before a load gives up, which can take longer than the
        // five seconds QTRY_VERIFY waits by default.
        QTRY_VERIFY_WITH_TIMEOUT(first->done && second->done, 20000);
        // Cancelling must not surface as an exception: both tasks end normally and differ only in
        // their value.
        QVERIFY(!first->error && !second->error);
        // The older one completes with nothing; the newer one's failure is the real result.
        QVERIFY(!first->value->has_value());
        QVERIFY(second->value->has_value());
        QVERIFY(m_catalogue->tickers() != marker.tickers);
        // The newest load decides the flag, and it failed. The cancelled one's empty result must
        // not be taken for a success.
        QVERIFY(!m_vm->isDataLoaded());
    }

    void reloadRunsAtMostOnceInFiveSeconds()
    {
        QDateTime now = QDateTime(QDate(2026, 1, 5), QTime(10, 0), Qt::UTC);
        // The function reads the local variable by reference, so the test moves the time by
        // assigning to it and does not have to wait.
        Clock::setNow([&now] { return now; });
        m_account->setLoggedIn(false);
        const int before = calls("/api/v2/ticker/all");
        MIRVEX_AWAIT(a, m_vm->reloadAllData());
        // Four seconds after the first reload the guard still holds, so the second call sends
        // nothing and the count stays at one more.
        now = now.addSecs(4);
        MIRVEX_AWAIT(b, m_vm->reloadAllData());
        QCOMPARE(calls("/api/v2/ticker/all"), before + 1);
        // Now six seconds after the first reload but two after the refused one. The third call
        // runs, so the guard counts from the last reload that ran; a refused call does not extend
        // it.
        now = now.addSecs(2);
        MIRVEX_AWAIT(c, m_vm->reloadAllData());
        QCOMPARE(calls("/api/v2/ticker/all"), before + 2);
    }

    // A new home screen is built before the last one has gone (a rebuilt page), or after it went (signed out, then
    // back as a guest): the model stays live and keeps its tabs while any screen shows, and reloads when asked.
    void overlappingAndReturningHomeScreens()
    {
        // The overlap is only tested once the model's own start has finished, so a late start
        // cannot change the view state in between.
        m_vm->start();
        QTRY_VERIFY(m_vm->isInitialized());
        m_account->setLoggedIn(false);
        m_vm->initView();
        m_vm->attachTabController(2);
        m_vm->initView(); // the new screen
        m_vm->attachTabController(2);
        m_vm->disposeView(); // the old one goes
        m_vm->detachTabController();
        // Two screens came and one went, so one is left. If a single dispose ended the model, the
        // new screen would sit on a dead one.
        QVERIFY(m_vm->viewState() != ViewStates::Disposed);
        // Detaching is matched in the same way: the old screen's detach must not take away the tab
        // index the new screen has attached.
        QCOMPARE(m_vm->tabControllerIndex(), std::optional<int>(2));

        // The second dispose and detach balance the second init and attach; only now is the model
        // disposed and the tab index without a value.
        m_vm->disposeView();
        m_vm->detachTabController();
        QCOMPARE(m_vm->viewState(), ViewStates::Disposed);
        QCOMPARE(m_vm->tabControllerIndex(), std::nullopt);

        // Being disposed is not final: a later screen brings the same model back to Loaded without
        // building a new one.
        m_vm->initView();
        QCOMPARE(m_vm->viewState(), ViewStates::Loaded);
        const int before = calls("/api/v2/ticker/all");
        MIRVEX_AWAIT(reload, m_vm->reloadAllData());
        QCOMPARE(calls("/api/v2/ticker/all"), before + 1);
    }

    void signoutEndsTheSessionAndForgetsTheAccount()
    {
        signIn();
        MIRVEX_AWAIT(r, m_vm->getInitialData(true));
        // Moves away from the first tab, because the zeros checked after sign-out would prove
        // nothing if the model had been there all along.
        m_vm->attachTabController(0);
        m_vm->openWallet(true);
        QCOMPARE(m_vm->topTabIndex(), 4);
        // Another app-wide model that holds account data resets through the same store.
        QSignalSpy cleared(m_account.get(), &AccountStore::accountCleared);
        // Two pages lie on the stack, so the check below shows that sign-out replaces the whole
        // stack instead of putting the sign-in page on top.
        m_navigation->stack = QStringList{QStringLiteral("/"), QStringLiteral("/signup")};
        const int logouts = calls("/api/v2/logout");
        QStringList caches;
        for (const char* type : {"KitsResponse", "SingleCoinOrderbookResponse", "GetPricesResponse"}) {
            const QString name = networkCacheBoxName(QString::fromLatin1(type));
            (void)BoxStore::instance().openBox(name);
            // Opening a box makes its file. That it exists is checked now, since its absence after
            // sign-out would otherwise hold for a file that never was.
            caches << BoxStore::instance().boxFilePath(name);
            QVERIFY(QFile::exists(caches.last()));
        }

        MIRVEX_AWAIT(s, m_vm->signout());
        QCOMPARE(calls("/api/v2/logout"), logouts + 1);
        QVERIFY(!AuthInterceptor::storedToken().has_value());
        QCOMPARE(m_navigation->stack, QStringList{QStringLiteral("/login")});
        // Once, not once for each part that resets: listeners clear their own data on this signal.
        QCOMPARE(cleared.count(), 1);
        for (const QString& cache : caches)
            QVERIFY2(!QFile::exists(cache), qPrintable(cache));
        QVERIFY(!m_account->user());
        // Signed out: nothing may send an account request on the way to the sign-in page.
        QVERIFY(!m_account->isLoggedIn());
        QCOMPARE(m_vm->topTabIndex(), 0);
        QCOMPARE(m_vm->drawerIndexValue(), 0);
        QVERIFY(!m_vm->isDataLoaded());
    }

    void aForcedLogoutResetsTheHomeScreenAndTheAccount()
    {
        // Works on a model from the provider list instead of m_vm, because the handler is given no
        // model and must reach it from there.
        signIn();
        m_account->setUser(GetUserResponse{});
        ProviderList::instance().clear();
        // The factory keeps its own shared copies of the stores, so it does not depend on the test
        // object's members staying as they are.
        const auto account = m_account;
        const auto catalogue = m_catalogue;
        ProviderList::instance().declare<HomeViewModel>(
            [account, catalogue] { return new HomeViewModel(account, catalogue); });
        HomeViewModel* home = ProviderList::instance().get<HomeViewModel>();
        // Wallet tab and sub-tab 1 are both different from the start state, so the zeros below can
        // only come from the reset.
        home->setBottomNavIndex(HomeBottomBar::wallet, 1);

        LoginSessionEndHandler handler;
        MIRVEX_AWAIT(r, handler.resetSignedInState());
        QCOMPARE(home->bottomBarPosition(), 0);
        QCOMPARE(home->mobileTabBarIndex(), 0);
        QVERIFY(!m_account->user());
        QVERIFY(!AuthInterceptor::storedToken().has_value());
    }

    // -1 stands for a missing value.
    void tradesWidenTheDaysRange_data()
    {
        QTest::addColumn<double>("high");
        QTest::addColumn<double>("low");
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("newHigh");
        QTest::addColumn<double>("newLow");
        // Each row starts from a high and a low, applies one trade and gives the new pair. A price
        // inside the range leaves both alone, as 6 does between 5 and 10.
        QTest::newRow("missing low takes the price") << 10.0 << -1.0 << 7.0 << 10.0 << 7.0;
        // A low of 0 counts as not known yet. Taken as a real low it would stay 0 for good, since
        // no price of 7 lies below it.
        QTest::newRow("zero low takes the price") << 10.0 << 0.0 << 7.0 << 10.0 << 7.0;
        QTest::newRow("missing high takes the price") << -1.0 << 5.0 << 7.0 << 7.0 << 5.0;
        QTest::newRow("above the high") << 10.0 << 5.0 << 12.0 << 12.0 << 5.0;
        QTest::newRow("below the low") << 10.0 << 5.0 << 4.0 << 10.0 << 4.0;
        QTest::newRow("inside") << 10.0 << 5.0 << 6.0 << 10.0 << 5.0;
    }
    void tradesWidenTheDaysRange()
    {
        QFETCH(double, high);
        QFETCH(double, low);
        QFETCH(double, price);
        QFETCH(double, newHigh);
        QFETCH(double, newLow);
        // Turns the table's -1 into an empty optional. Zero passes through as a real value, which
        // the zero-low row needs.
        const auto given = [](double v) { return v < 0 ? std::nullopt : std::optional<double>(v); };
        TickerPair ticker;
        // Stored in lower case while the trade names the pair in upper case, so the lookup must
        // ignore case.
        ticker.pair = QStringLiteral("btc-usdt");
        ticker.high = given(high);
        ticker.low = given(low);
        ticker.volume = 1;
        GetTickersResponse tickers;
        tickers.tickers = {ticker};
        m_catalogue->setTickers(tickers);
        // The spies are made after the tickers were set, so only the trade's own signals are
        // counted.
        QSignalSpy changed(m_vm.get(), &HomeViewModel::changed);
        QSignalSpy moved(m_vm.get(), &HomeViewModel::tickerUpdated);
        m_vm->updateTickerPair(QStringLiteral("BTC-USDT"), price, 2.0);
        // A trade tells what shows that pair, not every view of the home model.
        QCOMPARE(changed.count(), 0);
        QCOMPARE(moved.count(), 1);
        // The signal carries the pair as the trade wrote it, not as the store does; a listener has
        // to compare without regard to case.
        QCOMPARE(moved.at(0).at(0).toString(), QStringLiteral("BTC-USDT"));
        const TickerPair& t = m_catalogue->tickers().constFirst();
        QCOMPARE(*t.high, newHigh);
        QCOMPARE(*t.low, newLow);
        // The ticker had no close before, so a trade sets it and does not merely update it. The
        // volume adds up: 1 + 2 = 3.
        QCOMPARE(*t.close, price);
        QCOMPARE(*t.volume, 3.0);
        // A trade of a pair without ticker changes nothing.
        m_vm->updateTickerPair(QStringLiteral("eth-usdt"), price, 2.0);
        QCOMPARE(m_catalogue->tickers().size(), 1);
    }

    // Navigation: each row runs one operation from a start state and checks the state it leaves.
    void navigation_data()
    {
        // Tabs: 0 account, 1 assets, 2 pro trade, 3 quick trade, 4 wallet. For the drawer entries
        // 1 to 5 the popup index is the entry plus 2, as wallet 1 gives 3 and settings 5 gives 7.
        // Popup 1 and 2 belong to pro and quick trade, which leave the drawer at 0, and assets
        // sets both to -1.
        QTest::addColumn<QString>("op");
        QTest::addColumn<int>("startTab");
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("drawer");
        QTest::addColumn<int>("popup");
        // Help is a dialog, not a page, so 6 must not be kept as the selected entry; the account
        // entry 0 is stored instead.
        QTest::newRow("setIndex help stores 0") << "setIndex:6" << 2 << 0 << 0 << 0;
        QTest::newRow("setIndex wallet") << "setIndex:1" << 0 << 4 << 1 << 3;
        QTest::newRow("setIndex history on account only notifies") << "setIndex:2" << 0 << 0 << 2 << 4;
        QTest::newRow("setIndex history from pro trade") << "setIndex:2" << 2 << 0 << 2 << 4;
        // No index means that no drawer entry is chosen, which the assets page stands for.
        QTest::newRow("setIndex none shows assets") << "setIndex:none" << 0 << 1 << -1 << -1;
        QTest::newRow("tab bar assets clears drawer") << "setTabBar:1" << 0 << 1 << -1 << -1;
        QTest::newRow("tab bar pro trade keeps drawer") << "setTabBar:2" << 0 << 2 << 0 << 1;
        QTest::newRow("tab bar quick trade") << "setTabBar:3" << 0 << 3 << 0 << 2;
        QTest::newRow("tab bar wallet") << "setTabBar:4" << 0 << 4 << 1 << 3;
        QTest::newRow("security entry") << "setIndex:3" << 1 << 0 << 3 << 5;
        QTest::newRow("openWallet") << "openWallet" << 0 << 4 << 1 << 3;
        QTest::newRow("openHistory") << "openHistory" << 2 << 0 << 2 << 4;
        QTest::newRow("openSecurity") << "openSecurity" << 2 << 0 << 3 << 5;
        QTest::newRow("openVerification") << "openVerification" << 2 << 0 << 4 << 6;
        QTest::newRow("openSettings") << "openSettings" << 2 << 0 << 5 << 7;
        QTest::newRow("openAssetInfo") << "openAssetInfo" << 0 << 1 << -1 << -1;
        QTest::newRow("openAccount") << "openAccount" << 2 << 0 << 0 << 0;
        QTest::newRow("openCoinInfo") << "openCoinInfo" << 2 << 1 << -1 << -1;
        QTest::newRow("openBalance") << "openBalance" << 2 << 4 << 1 << 3;
        QTest::newRow("openWithdrawScreen") << "openWithdrawScreen" << 2 << 4 << 1 << 3;
        QTest::newRow("openAddressesScreen") << "openAddressesScreen" << 0 << 4 << 1 << 3;
        QTest::newRow("openDepositHistory") << "openDepositHistory" << 3 << 0 << 2 << 4;
    }
    void navigation()
    {
        QFETCH(QString, op);
        QFETCH(int, startTab);
        QFETCH(int, tab);
        QFETCH(int, drawer);
        QFETCH(int, popup);
        m_vm->attachTabController(0);
        m_vm->setTabBar(startTab);
        // A chosen pair is part of the start state, so that the last checks can show it was
        // dropped.
        m_vm->selectPair(7);
        // Selecting a pair can itself move the tab, so the tab is put back to the row's start
        // before the operation runs.
        m_vm->animateTab(startTab, false);
        // "setIndex:none" splits into the name and its argument. An operation without a colon gets
        // an empty argument.
        const QStringList parts = op.split(QLatin1Char(':'));
        const QString name = parts.first();
        const QString arg = parts.value(1);
        if (name == QLatin1String("setIndex"))
            m_vm->setIndex(arg == QLatin1String("none") ? std::nullopt : std::optional<int>(arg.toInt()));
        else if (name == QLatin1String("setTabBar"))
            m_vm->setTabBar(arg.toInt());
        else if (name == QLatin1String("openWallet"))
            m_vm->openWallet(true);
        else if (name == QLatin1String("openHistory"))
            m_vm->openHistory(true);
        else if (name == QLatin1String("openSecurity"))
            m_vm->openSecurity(true);
        else if (name == QLatin1String("openVerification"))
            m_vm->openVerification(true);
        else if (name == QLatin1String("openSettings"))
            m_vm->openSettings(true);
        else if (name == QLatin1String("openAssetInfo"))
            m_vm->openAssetInfo(true);
        else if (name == QLatin1String("openAccount"))
            m_vm->openAccount(true);
        else if (name == QLatin1String("openCoinInfo"))
            m_vm->openCoinInfo(QStringLiteral("btc"), true);
        else if (name == QLatin1String("openBalance"))
            m_vm->openBalance(true);
        else if (name == QLatin1String("openWithdrawScreen"))
            m_vm->openWithdrawScreen({}, true);
        else if (name == QLatin1String("openAddressesScreen"))
            m_vm->openAddressesScreen(true);
        else if (name == QLatin1String("openDepositHistory"))
            m_vm->openDepositHistory(true);
        else
            QFAIL("unknown operation");
        QCOMPARE(m_vm->topTabIndex(), tab);
        QCOMPARE(m_vm->drawerIndexValue(), drawer);
        QCOMPARE(m_vm->popupMenuIndexValue(), popup);
        // The pair is checked only where the operation leaves the trade view. The tab bar rows are
        // left out, and so is setIndex from tab 0 to tab 0, which does not switch tabs. An id of
        // -1 means that no pair is selected.
        if (!name.startsWith(QLatin1String("setTabBar")) &&
            !(name == QLatin1String("setIndex") && startTab == 0 && tab == 0)) {
            QCOMPARE(m_vm->selectedPairId(), -1);
            QVERIFY(!m_vm->isPairSelected());
        }
    }

    // The wallet, history and assets pages are asked for their page as the home view switches to them.
    void openOperationsAskForTheirPage_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<bool>("desktop");
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<QString>("request"); // what the page was asked for, "" for nothing
        QTest::addColumn<int>("tab");         // top tab, or the mobile bottom bar's position
        // The request reads as page, operation and coin. Only the deposit needs the account data
        // to be loaded first; the other operations run with loaded set to false.
        QTest::newRow("deposit, desktop") << "deposit" << true << true << "wallet deposit btc" << 4;
        QTest::newRow("deposit, mobile") << "deposit" << false << true << "wallet deposit btc" << 3;
        QTest::newRow("deposit before the data") << "deposit" << true << false << "" << 2;
        QTest::newRow("withdraw, mobile") << "withdraw" << false << false << "wallet withdraw btc" << 3;
        // The text ends in a blank because the request names no coin.
        QTest::newRow("addresses, desktop") << "addresses" << true << false << "wallet addresses " << 4;
        // On the desktop balance only switches to the wallet tab, while on mobile it also asks the
        // wallet for its balancePerformance page.
        QTest::newRow("balance, desktop: the wallet only") << "balance" << true << false << "" << 4;
        QTest::newRow("balance, mobile") << "balance" << false << false << "wallet balancePerformance " << 3;
        QTest::newRow("deposit history, desktop") << "depositHistory" << true << false << "history 2" << 0;
        QTest::newRow("deposit history, mobile") << "depositHistory" << false << false << "history 2" << 1;
        QTest::newRow("coin info, desktop") << "coinInfo" << true << false << "coin btc" << 1;
        QTest::newRow("coin info, mobile") << "coinInfo" << false << false << "coin btc" << 0;
    }
    void openOperationsAskForTheirPage()
    {
        QFETCH(QString, op);
        QFETCH(bool, desktop);
        QFETCH(bool, loaded);
        QFETCH(QString, request);
        QFETCH(int, tab);
        if (loaded) {
            m_account->setLoggedIn(false);
            MIRVEX_AWAIT(r, m_vm->getInitialData(false));
            QVERIFY(m_vm->isDataLoaded());
        }
        m_vm->attachTabController(0);
        // Top tab 2 and the markets tab are where no successful row ends, so the expected position
        // shows a real move.
        m_vm->setTabBar(2);
        m_vm->setBottomNavIndex(HomeBottomBar::markets, 1);
        m_vm->selectPair(7, desktop);
        // All three signals write into one list. Comparing the whole list therefore also catches a
        // second request or one sent to the wrong page.
        QStringList requests;
        connect(m_vm.get(), &HomeViewModel::walletOperationRequested, this,
                [&requests](HomeViewModel::WalletOperation operation, const QString& coin) {
                    // The operation is recorded by its enum key, so the rows can name it as a word
                    // and do not depend on the enum's numbers.
                    requests << QStringLiteral("wallet ") +
                                    QString::fromLatin1(
                                        QMetaEnum::fromType<HomeViewModel::WalletOperation>().valueToKey(
                                            static_cast<int>(operation))) +
                                    QLatin1Char(' ') + coin;
                });
        connect(m_vm.get(), &HomeViewModel::historyTabRequested, this,
                [&requests](int index) { requests << QStringLiteral("history %1").arg(index); });
        connect(m_vm.get(), &HomeViewModel::coinInfoRequested, this,
                [&requests](const QString& coin) { requests << QStringLiteral("coin ") + coin; });
        const QString btc = QStringLiteral("btc");
        if (op == QLatin1String("deposit"))
            m_vm->openDepositScreen(btc, desktop);
        else if (op == QLatin1String("withdraw"))
            m_vm->openWithdrawScreen(btc, desktop);
        else if (op == QLatin1String("addresses"))
            m_vm->openAddressesScreen(desktop);
        else if (op == QLatin1String("balance"))
            m_vm->openBalance(desktop);
        else if (op == QLatin1String("depositHistory"))
            m_vm->openDepositHistory(desktop);
        else if (op == QLatin1String("coinInfo"))
            m_vm->openCoinInfo(btc, desktop);
        QCOMPARE(requests, request.isEmpty() ? QStringList{} : QStringList{request});
        if (request.isEmpty() && op == QLatin1String("deposit")) {
            // Nothing moved before the account data had loaded.
            QCOMPARE(m_vm->topTabIndex(), 2);
            QVERIFY(m_vm->isPairSelected());
            return;
        }
        // One column serves both layouts: the desktop is read from the top tab, mobile from the
        // bottom bar.
        QCOMPARE(desktop ? m_vm->topTabIndex() : m_vm->bottomBarPosition(), tab);
        QVERIFY(!m_vm->isPairSelected());
        if (!desktop && op == QLatin1String("depositHistory"))
            QCOMPARE(m_vm->topTabIndex(), 1); // the controller moves to the history's sub-tab
        // Balance and deposit belong to the wallet's first sub-tab, so mobile must open the wallet
        // there and not where it was last.
        if (!desktop && (op == QLatin1String("balance") || op == QLatin1String("deposit")))
            QCOMPARE(m_vm->walletTabIndex(), 0);
    }

    void drawerEntriesOpenHelpAndPages()
    {
        auto help = std::make_shared<CountingHelp>();
        // The model was already built in init(), so it has to look the dialog up when the entry is
        // pressed, not when it is made.
        DI::locator().registerInstance<IHelpDialog>(help);
        m_vm->attachTabController(0);
        // Entry 3 is chosen first so that help leaving the selection alone can be told from help
        // resetting it to 0.
        m_vm->setIndex(3);
        // Without card purchase the help entry is 6: it opens help and leaves the selection alone.
        m_vm->drawerOnPressed(6);
        QCOMPARE(help->opened, 1);
        QCOMPARE(m_vm->drawerIndexValue(), 3);
        // Entry 1 is an ordinary page: it switches to the wallet tab and the help count stays at
        // one.
        m_vm->drawerOnPressed(1);
        QCOMPARE(help->opened, 1);
        QCOMPARE(m_vm->topTabIndex(), 4);
    }

    void settingsListenersFollowThemeAndLanguage()
    {
        // The storage has to be open before the model starts, as the test is about changes written
        // to it afterwards.
        MIRVEX_AWAIT(o, SettingsLocalManager::instance().initStorage());
        m_vm->start();
        QTRY_VERIFY(m_vm->isInitialized());
        // The spies are made once the start is over, so a signal sent during it does not count as
        // a change of setting.
        QSignalSpy theme(m_vm.get(), &HomeViewModel::appThemeSettingChanged);
        QSignalSpy language(m_vm.get(), &HomeViewModel::languageSettingChanged);
        MIRVEX_AWAIT(
            t, SettingsLocalManager::instance().addOrUpdate(SettingsStorageKeys::appTheme, QStringLiteral("white")));
        QTRY_COMPARE(theme.count(), 1);
        // Each setting has its own signal: writing the theme must not make the language reload,
        // nor the other way round.
        QCOMPARE(language.count(), 0);
        MIRVEX_AWAIT(l,
                     SettingsLocalManager::instance().addOrUpdate(SettingsStorageKeys::language, QStringLiteral("de")));
        QTRY_COMPARE(language.count(), 1);
        QCOMPARE(theme.count(), 1);
    }

    void pairSelectionByCodeAndByCoins()
    {
        // Two pairs and no coins are enough here, since the lookups below go by the pairs' id,
        // code and coin names.
        m_catalogue->setCatalogue({pair(1, "btc-usdt"), pair(2, "eth-usdt")}, {});
        m_vm->attachTabController(0);
        // Unknown code: nothing is selected.
        m_vm->selectPairHelper(-1, QStringLiteral("nope-usdt"), true);
        QVERIFY(!m_vm->isPairSelected());
        // With an id of -1 the pair is looked up by its code, without regard to case: "ETH-usdt"
        // finds "eth-usdt", id 2. The desktop then goes to the pro trade tab.
        m_vm->selectPairHelper(-1, QStringLiteral("ETH-usdt"), true);
        QCOMPARE(m_vm->selectedPairId(), 2);
        QCOMPARE(m_vm->topTabIndex(), 2);
        // On mobile from the quick-trade sub-tab the controller moves to 0 and the pair stays chosen.
        m_vm->setMobileTabBarIndex(3);
        // Here the id alone is enough and the code is left empty.
        m_vm->selectPairHelper(1, {}, false);
        QCOMPARE(m_vm->selectedPairId(), 1);
        QCOMPARE(m_vm->bottomBarPosition(), 1);
        QCOMPARE(m_vm->topTabIndex(), 0);
        QVERIFY(m_vm->isPairSelected());

        ConstantCoin eth;
        eth.symbol = QStringLiteral("eth");
        eth.code = eth.symbol;
        ConstantCoin usdt;
        usdt.symbol = QStringLiteral("usdt");
        usdt.code = usdt.symbol;
        // The coins are given in the reverse order of the pair's code, usdt before eth, and still
        // find eth-usdt; a caller need not know which one is the base.
        m_vm->selectPairByCoins(usdt, eth);
        QCOMPARE(m_vm->selectedPairId(), 2);

        // The mobile sub-tab controller's move becomes the sub-tab and asks the wallet, quietly, for its overview.
        QSignalSpy walletReset(m_vm.get(), &HomeViewModel::walletSelectionResetRequested);
        m_vm->mobileTabAction(2);
        QCOMPARE(m_vm->mobileTabBarIndex(), 2);
        QCOMPARE(walletReset.size(), 1);
        QCOMPARE(walletReset.first().first().toBool(), false);
        // The same index again is no move, so the wallet is not asked a second time.
        m_vm->mobileTabAction(2);
        QCOMPARE(walletReset.size(), 1);
    }

    void mobileBackAndBottomBar()
    {
        // Nothing to go back to on the account tab's first sub-tab.
        QVERIFY(!m_vm->loadDefaultScreen());
        // Going back takes one step at a time: a later sub-tab of the account tab returns to its
        // first one, and another bottom tab returns to the account tab. False means there was no
        // step left to take.
        m_vm->setBottomNavIndex(HomeBottomBar::account, 2);
        QVERIFY(m_vm->loadDefaultScreen());
        QCOMPARE(m_vm->mobileTabBarIndex(), 0);
        m_vm->setBottomNavIndex(HomeBottomBar::markets);
        QVERIFY(m_vm->loadDefaultScreen());
        QCOMPARE(m_vm->bottomBarPosition(), 0);

        // History on mobile: from the wallet tab only the sub-tab moves; from elsewhere the wallet opens on it.
        m_vm->setBottomNavIndex(HomeBottomBar::wallet);
        m_vm->openHistory(false);
        QCOMPARE(m_vm->bottomBarPosition(), 3);
        QCOMPARE(m_vm->mobileTabBarIndex(), 1);
        m_vm->setBottomNavIndex(HomeBottomBar::account);
        m_vm->openHistory(false);
        QCOMPARE(m_vm->bottomBarPosition(), 3);
        QCOMPARE(m_vm->walletTabIndex(), 1);
    }

    void favouritesToggleAndStore()
    {
        MIRVEX_AWAIT(o, SettingsLocalManager::instance().initStorage());
        // Codes are kept in upper case however they are passed in, so one pair cannot be stored
        // twice under different spellings.
        m_vm->switchPairFav(QStringLiteral("btc-usdt"));
        m_vm->switchPairFav(QStringLiteral("eth-usdt"));
        QCOMPARE(m_vm->favedPairs(), (QStringList{"BTC-USDT", "ETH-USDT"}));
        // The mixed-case code finds the stored "BTC-USDT" and removes it, which leaves the other
        // favourite in place.
        m_vm->switchPairFav(QStringLiteral("BTC-usdt"));
        QCOMPARE(m_vm->favedPairs(), QStringList{"ETH-USDT"});
        // The list is stored as the text of a JSON array. It is polled because the model's list
        // changes at once while the write may finish later.
        QTRY_COMPARE(SettingsLocalManager::instance().get(SettingsStorageKeys::favPairs).value_or(QString()),
                     QStringLiteral("[\"ETH-USDT\"]"));
        // An empty code is ignored; added as a favourite it would make an entry that belongs to no
        // pair.
        m_vm->switchPairFav(QString());
        QCOMPARE(m_vm->favedPairs(), QStringList{"ETH-USDT"});
    }

    void findPairFromIdGivesAnEmptyPairWhenUnknown()
    {
        m_catalogue->setCatalogue({pair(1, "btc-usdt"), pair(2, "eth-usdt")}, {});
        QCOMPARE(*m_vm->findPairFromId(2).code, QStringLiteral("eth-usdt"));
        // An unknown id gives a default-built pair, not an error, so a caller has to look at the
        // content before using it.
        QCOMPARE(m_vm->findPairFromId(9), ConstantPair{});
    }
};

// As the class declares Q_OBJECT in a .cpp, its .moc include has to follow the definition.
MIRVEX_TEST(TestHomeViewModel)
#include "tst_home_view_model.moc"
