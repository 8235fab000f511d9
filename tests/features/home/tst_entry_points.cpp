/*
 * Runs the real home page in a window against a simulated exchange and drives it through the calls
 * that its controls make. Before each test init() sets up storage, services and view models anew,
 * so that loadHome() can sign in, fetch the constants and load the page at a given window size.
 * enter() then turns a row's text into navigation calls, and the test waits first for a new
 * request counted by the simulator, then for the result to reach the page or its view model. The
 * fees test clicks an on-screen link instead.
 */
#include "core/network/async_result.h"
#include "core/network/fakes.h"
#include "core/network/key_stores.h"
#include "features/auth/kit_branding.h"
#include "features/splash/splash_service_setup.h"
#include "find_item.h"
#include "home_test_helpers.h"
#include "run_task.h"
#include "screen_grabber.h"
#include "sim_exchange.h"
#include "test_base.h"
#include "test_registry.h"

#include "core/managers/di/di.h"
#include "core/managers/env/env.h"
#include "core/managers/localisation/language_file_manager.h"
#include "core/managers/navigation/route_table.h"
#include "core/managers/storage/auth_local_manager.h"
#include "core/managers/storage/box_store.h"
#include "core/managers/storage/local_file_manager.h"
#include "core/providers/provider_list.h"
#include "core/responsiveness/responsive.h"
#include "core/widgets/dialog/dialog_registration.h"
#include "core/widgets/images/tls_network_factory.h"
#include "features/history/history_registration.h"
#include "features/home/home_registration.h"
#include "features/home/service/home_service.h"
#include "features/home/store/account_store.h"
#include "features/home/store/catalogue_store.h"
#include "features/home/stream/stream_registration.h"
#include "features/home/view/home_shell.h"
#include "features/home/view_model/home_view_model.h"
#include "features/pro_trade/view/history_row.h"
#include "features/quick_trade/quick_trade_registration.h"
#include "features/security/security_registration.h"
#include "features/security/view_model/security_view_model.h"
#include "features/summary/summary_registration.h"
#include "features/summary/view_model/summary_view_model.h"
#include "features/verification/more_bar/more_bar_view_model.h"
#include "features/wallet/view_model/wallet_page_state.h"
#include "features/wallet/wallet_registration.h"
#include "product/constants/icon_keys.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTest>

using namespace mirvex;
using namespace mirvex::test;

// Every way into the history and security lists (the drawer, the bottom bar, the more menu and the links of other
// pages) on the real home against the simulated exchange: the list's request goes out and the list shows.
class TestEntryPoints : public TestBase
{
    Q_OBJECT

    SimExchange m_sim;
    // Applied at the end of init() and released first in cleanup(); a test picks its theme through
    // it before the page loads.
    KitBranding m_branding;
    // Comes from the splash registration and is shared with HomeService. cleanup() lets go of it
    // before the locator is reset, so that this object doesn't keep it alive.
    std::shared_ptr<NetworkManager> m_network;
    std::shared_ptr<AccountStore> m_account;

    // Looked up on each call, because init() clears the provider list and a pointer kept from an
    // earlier test could be stale.
    static HomeViewModel* home() { return ProviderList::instance().get<HomeViewModel>(); }

    int calls(const QString& path) { return simCalls(m_sim, path.toLatin1().constData()); }

    QQuickItem* loadHome(ScreenGrabber& grabber, QSize size)
    {
        storeDemoToken();
        m_account->setLoggedIn(true);
        if (!runTask(HomeViewModel::getConstants(DI::getI<IHomeService>(), DI::getI<CatalogueStore>())))
            return nullptr;
        // Responsive learns the size before the page is created, so the page starts out in the
        // phone or desktop layout.
        Responsive::instance()->setWindowSize(QSizeF(size));
        const ScreenRoute route = RouteTable::screenFor(ScreenConfig::home());
        // A QML engine needs its network factory before it loads anything, so this stays ahead of
        // loadUrl().
        TlsNetworkAccessManagerFactory::install(grabber.engine());
        return grabber.loadUrl(route.url, size, route.properties);
    }

    // Runs one entry point the way its control does.
    static void enter(const QString& entry)
    {
        const bool desktop = !entry.startsWith(QLatin1String("phone"));
        // The first word only picks the layout; the rest names the entry. "phone wallet link
        // withdrawals" gives "wallet link withdrawals".
        const QString what = entry.section(QLatin1Char(' '), 1);
        if (what == QLatin1String("drawer history")) {
            home()->drawerOnPressed(2);
        } else if (what == QLatin1String("bottom bar wallet history")) {
            // The wallet tab is selected first, since the action that follows belongs to that tab.
            HomeShell::bottomTapped(static_cast<int>(HomeBottomBar::wallet));
            home()->mobileTabAction(1);
        } else if (what.startsWith(QLatin1String("trading link"))) {
            // The open-orders panel's link names the orders tab, the recent-trades panel's the trades tab.
            HistoryRowActions::openHistory(desktop, what.endsWith(QLatin1String("orders")) ? 1 : 0);
        } else if (what.startsWith(QLatin1String("wallet link"))) {
            // The tab numbers go on from the trading links: 2 for deposits and 3 for withdrawals,
            // after 0 for trades and 1 for orders.
            WalletPageState::openHistory(desktop, what.endsWith(QLatin1String("withdrawals")) ? 3 : 2);
        } else if (what == QLatin1String("deposit history")) {
            home()->openDepositHistory(desktop);
        } else if (what.startsWith(QLatin1String("more "))) {
            // Takes the word "more" off and passes on the option's key, for example
            // MORE_OPTIONS_LABEL_ICONS_API.
            ProviderList::instance().get<MoreBarViewModel>()->activate(what.section(QLatin1Char(' '), 1));
        } else {
            QFAIL(qPrintable(QStringLiteral("unknown entry ") + entry));
        }
    }

private Q_SLOTS:
    // The simulator is started once and serves all tests; init() resets it instead of starting it
    // again.
    void initTestCase()
    {
        TestBase::initTestCase();
        registerHomeRoutes();
        QVERIFY(m_sim.start());
    }

    void init()
    {
        TestBase::init();
        // The simulator's address is known only once it runs, so the environment text is put
        // together here, before the services are made.
        Env::instance().loadFromText(QStringLiteral("APP_NAME=Mirvex\nPROD_BASE=") + m_sim.prodBase() +
                                     QLatin1Char('\n'));
        // The simulator outlives each test, so what an earlier one left there is reset. History
        // and security have control requests of their own, whose answers are not looked at.
        m_sim.reset();
        (void)m_sim.request("POST", QStringLiteral("/__control/history"), "{}");
        (void)m_sim.request("POST", QStringLiteral("/__control/security"), R"({"reset":true})");
        LocalFileManager::instance().setAppDirectory(storeDir());
        LanguageFileManager::instance().setPath(storeDir());
        BoxStore::instance().closeAll();
        BoxStore::instance().init(storeDir());
        // The key store has to be in place before initStorage() is called further down.
        AuthLocalManager::resetInstance(std::make_shared<FixedKeyStore>());
        IconKeys::setIcons({});
        auto log = std::make_shared<FakeLog>();
        auto connectivity = std::make_shared<FakeConnectivity>();
        m_network = registerSplashService(log, connectivity);
        auto navigation = std::make_shared<FakeNavigation>();
        navigation->stack = QStringList{QStringLiteral("/")};
        DI::locator().registerInstance<INavigationManager>(navigation);
        DI::locator().registerInstance<INetworkManager>(m_network);
        DI::locator().registerInstance<IConnectivityManager>(connectivity);
        DI::locator().registerInstance<IHomeService>(std::make_shared<HomeService>(m_network));
        m_account = std::make_shared<AccountStore>();
        DI::locator().registerInstance<AccountStore>(m_account);
        DI::locator().registerInstance<CatalogueStore>(std::make_shared<CatalogueStore>());
        MIRVEX_AWAIT(r, AuthLocalManager::instance().initStorage());
        // View models from the last test hold its stores, so they are dropped before new factories
        // are declared. The factories read the locator, which is why the stores are registered
        // above.
        ProviderList::instance().clear();
        ProviderList::instance().declare<HomeViewModel>(
            [] { return new HomeViewModel(DI::getI<AccountStore>(), DI::getI<CatalogueStore>()); });
        ProviderList::instance().declare<MoreBarViewModel>([] {
            MoreBarViewModel::Dependencies deps;
            // Takes the HomeViewModel from the provider list, so that an entry of the more menu
            // acts on the same home that the page shows.
            deps.home = ProviderList::instance().get<HomeViewModel>();
            return new MoreBarViewModel(std::move(deps));
        });
        registerSummaryFeature(DI::locator());
        registerStreamFeature(DI::locator());
        registerWalletFeature(DI::locator());
        registerQuickTradeFeature(DI::locator());
        registerHistoryFeature(DI::locator());
        registerSecurityFeature(DI::locator());
        registerDialogs(DI::locator());
        QVERIFY(m_branding.apply());
    }

    // The token storage is let go before the boxes are closed, and the locator is emptied before
    // the base class cleans up.
    void cleanup()
    {
        m_branding.release();
        m_network.reset();
        AuthLocalManager::resetInstance();
        BoxStore::instance().closeAll();
        DI::locator().reset();
        TestBase::cleanup();
    }

    // The fees page that the assets tab shows has the summary's back link, which takes the tab back to its own page.
    void feesPageGoesBack_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::newRow("dark") << QStringLiteral("dark");
        QTest::newRow("white") << QStringLiteral("white");
    }
    void feesPageGoesBack()
    {
        QFETCH(QString, theme);
        m_branding.use(theme);
        ScreenGrabber grabber;
        QQuickItem* root = loadHome(grabber, {1280, 800});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        // The page's data may arrive after the page itself has loaded, so the test polls with a
        // long limit instead of going on at once.
        QTRY_VERIFY_WITH_TIMEOUT(home()->isDataLoaded(), 30000);
        home()->openFeesLimits(true, false);
        QQuickItem* pane = nullptr;
        // The pane may not exist yet, so the search is repeated inside the wait. The assignment
        // keeps the last result for the lines below.
        QTRY_VERIFY_WITH_TIMEOUT((pane = findItem(root, QStringLiteral("assetsFeesPane"))) && pane->isVisible(), 30000);
        QQuickItem* link = nullptr;
        // A link without width isn't laid out yet, and its centre would be the wrong place to
        // click.
        QTRY_VERIFY((link = findItem(pane, QStringLiteral("goBackText"))) && link->isVisible() && link->width() > 0);
        QVERIFY(!grabber.grab(QStringLiteral("fees_page_back_link_") + theme).isEmpty());
        grabber.window()->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(grabber.window()));
        // The centre is in the link's own coordinates; mouseClick() wants the window's, which
        // match the scene's.
        QTest::mouseClick(grabber.window(), Qt::LeftButton, {},
                          link->mapToScene(link->boundingRect().center()).toPoint());
        QTRY_VERIFY_WITH_TIMEOUT(!findItem(root, QStringLiteral("assetsFeesPane"))->isVisible(), 30000);
    }

    // The entry column is parsed by enter(), so its wording has to match the names there. The path
    // is given without the /api/v2 in front, and the row's tag becomes part of the saved picture's
    // name.
    void entryLoadsItsList_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("path");  // the list's request
        QTest::addColumn<QString>("frame"); // the frame that shows the list
        QTest::newRow("desktop drawer") << "desktop drawer history"
                                        << "/user/trades"
                                        << "tradesFrame";
        QTest::newRow("desktop trading link, orders") << "desktop trading link orders"
                                                      << "/orders"
                                                      << "ordersFrame";
        QTest::newRow("desktop wallet link, deposits") << "desktop wallet link deposits"
                                                       << "/user/deposits"
                                                       << "depositsFrame";
        QTest::newRow("desktop wallet link, withdrawals") << "desktop wallet link withdrawals"
                                                          << "/user/withdrawals"
                                                          << "withdrawalsFrame";
        QTest::newRow("desktop deposit history") << "desktop deposit history"
                                                 << "/user/deposits"
                                                 << "depositsFrame";
        QTest::newRow("phone bottom bar") << "phone bottom bar wallet history"
                                          << "/user/trades"
                                          << "tradesFrame";
        QTest::newRow("phone trading link, trades") << "phone trading link trades"
                                                    << "/user/trades"
                                                    << "tradesFrame";
        QTest::newRow("phone trading link, orders") << "phone trading link orders"
                                                    << "/orders"
                                                    << "ordersFrame";
        QTest::newRow("phone wallet link, withdrawals") << "phone wallet link withdrawals"
                                                        << "/user/withdrawals"
                                                        << "withdrawalsFrame";
        // apiKeys is no frame name: the test takes it as a sign to ask the view model instead.
        QTest::newRow("phone more, API") << "phone more MORE_OPTIONS_LABEL_ICONS_API"
                                         << "/user/tokens"
                                         << "apiKeys";
        QTest::newRow("phone more, sessions") << "phone more MORE_OPTIONS_LABEL_ICONS_SESSIONS"
                                              << "/user/sessions"
                                              << "sessionsFrame";
        QTest::newRow("phone more, login history") << "phone more MORE_OPTIONS_LABEL_ICONS_LOGINS"
                                                   << "/user/logins"
                                                   << "loginsFrame";
    }
    void entryLoadsItsList()
    {
        QFETCH(QString, entry);
        QFETCH(QString, path);
        QFETCH(QString, frame);
        const bool phone = entry.startsWith(QLatin1String("phone"));
        ScreenGrabber grabber;
        QQuickItem* root = loadHome(grabber, phone ? QSize(400, 860) : QSize(1280, 800));
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QTRY_VERIFY_WITH_TIMEOUT(home()->isDataLoaded(), 30000);
        // The phone's more tab is where its menu's entries are tapped.
        if (entry.contains(QLatin1String(" more ")))
            HomeShell::bottomTapped(static_cast<int>(HomeBottomBar::more));
        const QString request = QStringLiteral("/api/v2") + path;
        // The page may already have asked for the same list on its own, so only a count that grows
        // after enter() is proof.
        const int before = calls(request);
        enter(entry);
        QTRY_VERIFY_WITH_TIMEOUT(calls(request) > before, 30000);
        // This row ends with the view model's flag, so it looks for no frame and takes no picture.
        if (frame == QLatin1String("apiKeys")) {
            QTRY_VERIFY_WITH_TIMEOUT(ProviderList::instance().get<SecurityViewModel>()->fetchedApiKeys(), 30000);
            return;
        }
        QQuickItem* shown = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((shown = findItem(root, frame)) != nullptr && shown->isVisible(), 30000);
        // The frame's list has come in: no loading indicator stands in its place.
        auto* state = shown->property("screenState").value<QObject*>();
        QVERIFY(state);
        const QByteArray list = frame.chopped(5).toLatin1(); // "depositsFrame": the state's "deposits"
        // An invalid value means that nothing has arrived yet. An empty list would be valid, so
        // the content is checked separately.
        QTRY_VERIFY_WITH_TIMEOUT(state->property(list.constData()).isValid(), 30000);
        QVERIFY(!state->property(list.constData()).toList().isEmpty());
        // Runs of blanks and commas become one underscore: "desktop wallet link, deposits" is
        // saved as entry_desktop_wallet_link_deposits.
        QVERIFY(!grabber
                     .grab(QStringLiteral("entry_%1")
                               .arg(QString::fromLatin1(QTest::currentDataTag()))
                               .replace(QRegularExpression(QStringLiteral("[ ,]+")), QStringLiteral("_")))
                     .isEmpty());
    }
};

MIRVEX_TEST(TestEntryPoints)
#include "tst_entry_points.moc"
