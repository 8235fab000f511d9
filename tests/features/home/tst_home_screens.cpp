#include "core/network/async_result.h"
#include "core/network/fakes.h"
#include "core/network/key_stores.h"
#include "features/auth/kit_branding.h"
#include "features/splash/splash_service_setup.h"
#include "find_item.h"
#include "home_test_helpers.h"
#include "qml_checks/accessible_tree.h"
#include "qml_checks/focus_walk.h"
#include "rest_checks.h"
#include "run_task.h"
#include "screen_grabber.h"
#include "sim_exchange.h"
#include "test_base.h"
#include "test_registry.h"

#include "core/extensions/settings_box_provider_settings.h"
#include "core/managers/auth/auth_interceptor.h"
#include "core/managers/auth/authentication_service.h"
#include "core/managers/auth/token_response.h"
#include "core/managers/di/di.h"
#include "core/managers/env/env.h"
#include "core/managers/localisation/language_file_manager.h"
#include "core/managers/localisation/translations.h"
#include "core/managers/navigation/route_table.h"
#include "core/managers/storage/auth_local_manager.h"
#include "core/managers/storage/box_store.h"
#include "core/managers/storage/local_file_manager.h"
#include "core/managers/storage/settings_local_manager.h"
#include "core/providers/i_price_cache_state.h"
#include "core/providers/provider_list.h"
#include "core/responsiveness/responsive.h"
#include "core/widgets/dialog/dialog_builder.h"
#include "core/widgets/dialog/dialog_registration.h"
#include "core/widgets/dialog/i_local_pin_check.h"
#include "core/widgets/images/tls_network_factory.h"
#include "features/history/history_registration.h"
#include "features/home/home_registration.h"
#include "features/home/service/home_service.h"
#include "features/home/store/account_store.h"
#include "features/home/store/catalogue_store.h"
#include "features/home/stream/stream_registration.h"
#include "features/home/view/app_bar_settings.h"
#include "features/home/view/desktop_home_keyboard_listener.h"
#include "features/home/view/home_screen_loader_state.h"
#include "features/home/view/home_shell.h"
#include "features/home/view/market_board.h"
#include "features/home/view_model/home_view_model.h"
#include "features/pro_trade/service/pro_trade_service.h"
#include "features/pro_trade/view_model/pro_trade_view_model.h"
#include "features/quick_trade/quick_trade_registration.h"
#include "features/security/security_registration.h"
#include "features/security/view_model/security_view_model.h"
#include "features/settings/settings_registration.h"
#include "features/summary/summary_registration.h"
#include "features/summary/view_model/summary_view_model.h"
#include "features/verification/verification_registration.h"
#include "features/wallet/view_model/wallet_view_model.h"
#include "features/wallet/wallet_registration.h"
#include "product/constants/icon_keys.h"
#include "product/theme/theme.h"

#include <QJSValue>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <functional>

using namespace mirvex;
using namespace mirvex::test;

namespace {

// A connectivity monitor the test switches: every switch is published as the platform would.
class SwitchedConnectivity : public FakeConnectivity
{
public:
    void publish(bool online)
    {
        connected = online;
        Q_EMIT connectionChanged({online ? ConnectivityResultType::wifi : ConnectivityResultType::none});
    }
    QList<ConnectivityResultType> lastKinds() const override
    {
        return {connected ? ConnectivityResultType::wifi : ConnectivityResultType::none};
    }
};

class FakePriceCacheState : public IPriceCacheState
{
public:
    [[nodiscard]] bool everFetched() const override { return fetched; }
    bool fetched = false;
};

// The stored PIN is 0000.
class FixedPinCheck : public ILocalPinCheck
{
public:
    QCoro::Task<bool> checkPin(QString text) override { co_return text == QLatin1String("0000"); }
};

QCoro::Task<> countUnlock(std::shared_ptr<int> unlocks)
{
    ++*unlocks;
    co_return;
}

void typeDigits(QWindow* window, const QString& text)
{
    for (const QChar c : text)
        QTest::keyClick(window, c.toLatin1());
}

// The loading marks shown below the item (placeholders and spinners still waiting for their data), named by type.
QStringList loadingMarks(QQuickItem* item)
{
    QStringList out;
    if (!item->isVisible())
        return out;
    const QByteArray type = item->metaObject()->className();
    for (const char* mark : {"ShimmeredWidget", "ImagePlaceholder", "LoadingIndicator", "QQuickBusyIndicator"}) {
        if (type.startsWith(mark) && (!type.startsWith("QQuickBusy") || item->property("running").toBool()))
            out << QString::fromLatin1(type) + QLatin1Char(' ') + item->objectName();
    }
    for (QQuickItem* child : item->childItems())
        out << loadingMarks(child);
    return out;
}

} // namespace

// The home route against the simulated exchange: the loader's error pages and reloads, the desktop shell for a
// signed-in user and a guest, the mobile shape, the invite overlay over the home, and the app bar's settings.
class TestHomeScreens : public TestBase
{
    Q_OBJECT
private:
    SimExchange m_sim;
    std::shared_ptr<FakeLog> m_log;
    std::shared_ptr<NetworkManager> m_network;
    std::shared_ptr<SwitchedConnectivity> m_connectivity;
    std::shared_ptr<FakeNavigation> m_navigation;
    std::shared_ptr<AccountStore> m_account;
    KitBranding m_branding;
    // A view model the home reads that the set-up left out, or a part QML refused to build: the page runs on
    // half-built.
    std::unique_ptr<MessageTrap> m_missingSingletons;

    HomeViewModel* home() { return ProviderList::instance().get<HomeViewModel>(); }

    int calls(const char* path) { return simCalls(m_sim, path); }

    void signIn() { storeDemoToken(); }

    // The home route as the navigation shows it, once the catalogue has loaded.
    // The desktop home of a signed-in user.
    QQuickItem* signedInHome(ScreenGrabber& grabber)
    {
        signIn();
        m_account->setLoggedIn(true);
        return loadHome(grabber, {1280, 720});
    }

    // The home of a guest.
    QQuickItem* guestHome(ScreenGrabber& grabber, QSize size = {1280, 720})
    {
        m_account->setLoggedIn(false);
        return loadHome(grabber, size);
    }

    // A guest's home, settled, and its top bar's market selector; null if either is missing.
    QQuickItem* guestMarketSelector(ScreenGrabber& grabber, QSize size = {1280, 720})
    {
        QQuickItem* root = guestHome(grabber, size);
        if (!root || !QTest::qWaitFor([this] { return home()->isBottomReady(); }, 30000))
            return nullptr;
        return findItem(root, QStringLiteral("marketSelector"));
    }

    QQuickItem* loadHome(ScreenGrabber& grabber, QSize size)
    {
        if (!runTask(HomeViewModel::getConstants(DI::getI<IHomeService>(), DI::getI<CatalogueStore>())))
            return nullptr;
        Responsive::instance()->setWindowSize(QSizeF(size));
        const ScreenRoute route = RouteTable::screenFor(ScreenConfig::home());
        TlsNetworkAccessManagerFactory::install(grabber.engine());
        QQuickItem* root = grabber.loadUrl(route.url, size, route.properties);
        return root;
    }

    // The open focused menu has ended its opening: it has faded and grown in, and its rows have unfolded.
    static bool menuOpened(ScreenGrabber& grabber)
    {
        QQuickItem* box = grabber.findInWindow(QStringLiteral("focusedMenuBox"));
        QQuickItem* popup = box ? box->parentItem() : nullptr;
        if (!popup || !qFuzzyCompare(popup->opacity(), 1.0))
            return false;
        // Grown: the box, which fills the menu, reaches the menu's far corner.
        const QPointF corner = box->mapToScene(QPointF(box->width(), box->height()));
        const QPointF menuCorner = popup->mapToScene(QPointF(popup->width(), popup->height()));
        if ((corner - menuCorner).manhattanLength() > 0.5)
            return false;
        for (int i = 0;; ++i) {
            QQuickItem* row = grabber.findInWindow(QStringLiteral("menuRow%1").arg(i));
            if (!row)
                return true;
            if (row->isVisible() && !row->property("unfolded").toBool())
                return false;
        }
    }
    // The market menu's search box starts with a search picture in the theme's text colour, beside the text and
    // inside the box. Only a picture: neither a Tab stop nor a node of its own for a reader, while the field keeps
    // its role and name.
    static void checkSearchIcon(ScreenGrabber& grabber)
    {
        QQuickItem* field = grabber.findInWindow(QStringLiteral("marketSearch"));
        QVERIFY(field);
        auto* input = field->property("input").value<QQuickItem*>();
        QVERIFY(input);
        QQuickItem* icon = findItem(field, QStringLiteral("marketSearchIcon"));
        QVERIFY(icon);
        QVERIFY(icon->isVisible());
        const qreal unit = Responsive::instance()->responsiveSize();
        QQuickItem* picture = icon->childItems().value(0);
        QVERIFY(picture);
        QCOMPARE(picture->width(), 2.8 * unit);
        QCOMPARE(picture->property("effectiveColor").value<QColor>(), Theme::instance()->textColor().value<QColor>());
        const QRectF box = input->mapRectToScene(QRectF(0, 0, input->width(), input->height()));
        const QRectF drawn = picture->mapRectToScene(QRectF(0, 0, picture->width(), picture->height()));
        QVERIFY2(box.contains(drawn), "the picture stands outside the box");
        QVERIFY(qAbs(drawn.center().y() - box.center().y()) < 1);
        QCOMPARE(drawn.left() - box.left(), 2 * unit);
        QVERIFY(drawn.right() + unit <= box.left() + input->property("leftPadding").toReal() + 0.5);

        const auto within = [icon](QQuickItem* item) {
            for (QQuickItem* it = item; it; it = it->parentItem())
                if (it == icon)
                    return true;
            return false;
        };
        input->forceActiveFocus();
        const QList<QQuickItem*> stops = tabCycle(grabber.window());
        QVERIFY(stops.contains(input));
        for (QQuickItem* stop : stops)
            QVERIFY2(!within(stop), "Tab stops on the search picture");
        for (const ReaderControl& control : readerControls(grabber.window()))
            QVERIFY2(!within(control.item), qPrintable(control.name));
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(input);
        QVERIFY(node);
        QCOMPARE(node->role(), QAccessible::EditableText);
        QCOMPARE(node->text(QAccessible::Name), Translations::instance()->tr(QStringLiteral("search_txt")));
    }

    // The PIN lock is on the screen.
    static bool lockShown(ScreenGrabber& grabber)
    {
        QQuickItem* lock = grabber.findInWindow(QStringLiteral("pinLock"));
        return lock && lock->isVisible();
    }
    // A dialog action's button has grown to its share of the row.
    static bool grownToWidth(QQuickItem* action)
    {
        QQuickItem* button = action ? findItem(action, QStringLiteral("actionButton")) : nullptr;
        QQuickItem* box = button ? findItem(button, QStringLiteral("actionBox")) : nullptr;
        return box && box->width() > 0 && qFuzzyCompare(box->width(), button->property("targetWidth").toReal());
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestBase::initTestCase();
        registerHomeRoutes();
        QVERIFY(m_sim.start());
        m_missingSingletons =
            std::make_unique<MessageTrap>(QRegularExpression(QStringLiteral("is not available|Cannot instantiate")));
    }
    void cleanupTestCase() { m_missingSingletons.reset(); }

    void init()
    {
        TestBase::init();
        // A binding that reads a missing value logs, and the log goes on to the exception manager.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("Unable to assign \\[undefined\\]")));
        // A picture without a path is a missing picture: nothing is asked for, so nothing fails to decode.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("Error decoding: qrc:/assets/static/: ")));
        // A painted item squeezed under a pixel has no pixmap to paint on (the signed-out card's picture at 960x600).
        QTest::failOnWarning(QRegularExpression(QStringLiteral("QPainter::begin: Paint device returned engine == 0")));
        Env::instance().loadFromText(QStringLiteral("APP_NAME=Mirvex\nREFERRAL_LINK=https://mirvex.example/r/\n"
                                                    "PROD_BASE=") +
                                     m_sim.prodBase() + QLatin1Char('\n'));
        m_sim.reset();
        LocalFileManager::instance().setAppDirectory(storeDir());
        LanguageFileManager::instance().setPath(storeDir());
        BoxStore::instance().closeAll();
        BoxStore::instance().init(storeDir());
        AuthLocalManager::resetInstance(std::make_shared<FixedKeyStore>());
        IconKeys::setIcons({});
        m_log = std::make_shared<FakeLog>();
        m_connectivity = std::make_shared<SwitchedConnectivity>();
        m_network = registerSplashService(m_log, m_connectivity);
        m_navigation = std::make_shared<FakeNavigation>();
        m_navigation->stack = QStringList{QStringLiteral("/")};
        DI::locator().registerInstance<INavigationManager>(m_navigation);
        DI::locator().registerInstance<INetworkManager>(m_network);
        DI::locator().registerInstance<IConnectivityManager>(m_connectivity);
        DI::locator().registerInstance<IHomeService>(std::make_shared<HomeService>(m_network));
        // The summary prices the balances with the exchange's prices, as in the app; each test asks for its own.
        DI::locator().registerInstance<IProTradeService>(std::make_shared<ProTradeService>(m_network));
        ProTradeViewModel::priceCache().reset();
        m_account = std::make_shared<AccountStore>();
        DI::locator().registerInstance<AccountStore>(m_account);
        DI::locator().registerInstance<CatalogueStore>(std::make_shared<CatalogueStore>());
        MIRVEX_AWAIT(r, AuthLocalManager::instance().initStorage());
        ProviderList::instance().clear();
        ProviderList::instance().declare<HomeViewModel>(
            [] { return new HomeViewModel(DI::getI<AccountStore>(), DI::getI<CatalogueStore>()); });
        // The drawer's security page reads its view model.
        ProviderList::instance().declare<SecurityViewModel>([] { return new SecurityViewModel(nullptr); });
        // The home's first page is the summary, as in the app: without its view model that page ran on in a broken
        // state (errors on every binding, and a crash in a transition under the address checker).
        registerSummaryFeature(DI::locator());
        // The home opens the account's socket to the simulated exchange, as the app does to the exchange.
        registerStreamFeature(DI::locator());
        // The wallet and quick-trade pages read their view models (and the wallet's address book), as in the app.
        registerWalletFeature(DI::locator());
        registerQuickTradeFeature(DI::locator());
        registerDialogs(DI::locator());
        QVERIFY(m_branding.apply());
    }

    void cleanup()
    {
        m_branding.release();
        m_network.reset();
        AuthLocalManager::resetInstance();
        BoxStore::instance().closeAll();
        DI::locator().reset();
        TestBase::cleanup();
        const QStringList missing = m_missingSingletons->take();
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
        // The socket went with the registry: none is left to the next test.
        QTRY_COMPARE(m_sim.streamState().at("clients").as_int64(), 0);
    }

    void failedLoadShowsItsPage_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("page"); // the object shown in the home screen's place
        QTest::addColumn<QString>("text");
        QTest::newRow("503 maintenance") << 503 << QByteArray() << "homeErrorPage"
                                         << "";
        QTest::newRow("502 server") << 502 << QByteArray() << "homeErrorPage"
                                    << "";
        QTest::newRow("404 with a message")
            << 404 << QByteArray(R"({"message":"<i>Tickers moved</i>"})") << "homeErrorTextPage"
            << "Error: <i>Tickers moved</i>";
    }
    void failedLoadShowsItsPage()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, page);
        QFETCH(QString, text);
        m_account->setLoggedIn(false);
        m_sim.failNext(QStringLiteral("/api/v2/ticker/all"), status, body, 10); // retries included
        ScreenGrabber grabber;
        QQuickItem* root = loadHome(grabber, {1280, 720});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QQuickItem* shown = findItem(root, page);
        QTRY_VERIFY(shown->isVisible() && (page != "homeErrorPage" || shown->property("item").value<QObject*>()));
        QVERIFY(!findItem(root, QStringLiteral("homeScreen"))->isVisible());
        if (page == QLatin1String("homeErrorPage")) {
            auto* screen = qobject_cast<QQuickItem*>(shown->property("item").value<QObject*>());
            QCOMPARE(screen->property("code").toInt(), status);
            QCOMPARE(screen->property("type").toString(), status == 503 ? "maintenance" : "server");
        } else {
            QQuickItem* label = findItem(root, QStringLiteral("homeErrorText"));
            QCOMPARE(label->property("text").toString(), text);
            QCOMPARE(label->property("textFormat").toInt(), static_cast<int>(Qt::PlainText));
        }
        QVERIFY(!grabber.grab(QStringLiteral("home_load_error_%1").arg(status)).isEmpty());
    }

    // A reload that fails with another status shows that status's page, never the earlier one.
    void reloadShowsTheLatestStatus_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::newRow("503 then 502") << 503 << 502;
        QTest::newRow("502 then 504") << 502 << 504;
        QTest::newRow("502 then 503") << 502 << 503;
    }
    void reloadShowsTheLatestStatus()
    {
        QFETCH(int, first);
        QFETCH(int, second);
        m_account->setLoggedIn(false);
        m_sim.failNext(QStringLiteral("/api/v2/ticker/all"), first, {}, 10);
        ScreenGrabber grabber;
        QQuickItem* root = loadHome(grabber, {1280, 720});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QQuickItem* page = findItem(root, QStringLiteral("homeErrorPage"));
        auto shownCode = [page] {
            auto* screen = page ? qobject_cast<QQuickItem*>(page->property("item").value<QObject*>()) : nullptr;
            return screen ? screen->property("code").toInt() : 0;
        };
        QTRY_COMPARE(shownCode(), first);
        auto* loader = root->findChild<HomeScreenLoaderState*>();
        m_sim.reset();
        m_sim.failNext(QStringLiteral("/api/v2/ticker/all"), second, {}, 10);
        m_connectivity->publish(false);
        m_connectivity->publish(true);
        QTRY_COMPARE(loader->loadsStarted(), 2);
        QTRY_COMPARE(shownCode(), second);
        auto* screen = qobject_cast<QQuickItem*>(page->property("item").value<QObject*>());
        QCOMPARE(screen->property("type").toString(), second == 503 ? "maintenance" : "server");
    }

    // A drop and return of the connection runs one load, which brings the home back as it was; further
    // "connected" reports load nothing.
    void connectionReturnReloadsOnce()
    {
        m_account->setLoggedIn(false);
        m_sim.failNext(QStringLiteral("/api/v2/ticker/all"), 502, {}, 10);
        ScreenGrabber grabber;
        QQuickItem* root = loadHome(grabber, {1280, 720});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        auto* state = findItem(root, QStringLiteral("homeErrorPage"));
        QTRY_VERIFY(state->isVisible());
        QQuickItem* homeScreen = findItem(root, QStringLiteral("homeScreen"));
        auto* loader = root->findChild<HomeScreenLoaderState*>();
        QVERIFY(loader);
        QCOMPARE(loader->loadsStarted(), 1);
        home()->drawerOnPressed(3); // state the home keeps across the reload
        m_sim.reset();
        m_connectivity->publish(false);
        m_connectivity->publish(true);
        QTRY_VERIFY(homeScreen->isVisible());
        QCOMPARE(loader->loadsStarted(), 2);
        QCOMPARE(findItem(root, QStringLiteral("homeScreen")), homeScreen);
        QCOMPARE(home()->drawerIndexValue(), 3);
        m_connectivity->publish(true);
        m_connectivity->publish(true);
        // A reload would be started from queued work: let every posted event run, then count.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QCOMPARE(loader->loadsStarted(), 2);
    }

    // Each page of the signed-in home, once its data shows and its entrances have ended, draws no frame while
    // nothing changes: no placeholder, spinner or clock keeps the window busy.
    void pagesDrawNothingAtRest_data()
    {
        QTest::addColumn<int>("topTab");
        QTest::addColumn<int>("drawer");
        QTest::addColumn<bool>("pair");
        QTest::newRow("summary") << 0 << 0 << false;
        QTest::newRow("markets") << 1 << -1 << false;
        QTest::newRow("wallet") << 4 << -1 << false;
        QTest::newRow("trading") << -1 << -1 << true;
        QTest::newRow("history") << 0 << 2 << false;
    }
    void pagesDrawNothingAtRest()
    {
        QFETCH(int, topTab);
        QFETCH(int, drawer);
        QFETCH(bool, pair);
        registerAccountPages();
        // The exchange answers each subscription with its current state (the wallet's balances among them).
        int status = 0;
        (void)m_sim.request("POST", QStringLiteral("/__control/stream/partials"), R"({"on":true})", &status);
        QCOMPARE(status, 200);
        ScreenGrabber grabber;
        QQuickItem* root = signedInHome(grabber);
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QTRY_VERIFY_WITH_TIMEOUT(home()->isBottomReady(), 30000);
        if (topTab >= 0)
            QVERIFY(HomeShell::topTabPressed(topTab));
        if (drawer >= 0)
            home()->drawerOnPressed(drawer);
        if (pair)
            home()->selectPair(static_cast<int>(*home()->pairs().first().id), true);
        const char* pageName = pair ? "proTradePage" : "featurePage";
        QTRY_VERIFY_WITH_TIMEOUT(
            findItem(root, QLatin1String(pageName)) && findItem(root, QLatin1String(pageName))->isVisible(), 30000);
        // The page's data shows: no loading mark is left and every picture has come or failed.
        QStringList marks;
        QTRY_VERIFY2_WITH_TIMEOUT((marks = loadingMarks(root)).isEmpty() && grabber.isSettled(),
                                  qPrintable(marks.join(QLatin1Char('\n'))), 30000);
        QTRY_VERIFY2_WITH_TIMEOUT(runningAnimations(grabber.window()).isEmpty(),
                                  qPrintable(runningAnimations(grabber.window()).join(QLatin1Char('\n'))), 30000);
        const FramesOver rest = framesAndChangesOver(grabber.window(), 2000);
        QVERIFY2(rest.frames == 0, qPrintable(QStringLiteral("%1 frames; changed: ").arg(rest.frames) +
                                              rest.changed.join(QStringLiteral("; "))));
    }

    // A home whose load fails stands still under its error: no animation runs and no frame is drawn.
    void failedLoadDrawsNothingAtRest_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("shown"); // what stands once the failure is shown
        QTest::newRow("tickers 404") << "/api/v2/ticker/all"
                                     << "homeErrorTextPage";
        QTest::newRow("user 404") << "/api/v2/user"
                                  << "featurePage";
        // The balances came, their prices did not: the ring's placeholder stays, standing still.
        QTest::newRow("prices 404") << "/api/v2/oracle/prices"
                                    << "ringPlaceholder";
    }
    void failedLoadDrawsNothingAtRest()
    {
        QFETCH(QString, route);
        QFETCH(QString, shown);
        m_sim.failNext(route, 404, R"({"message":"Not here"})", 10);
        ScreenGrabber grabber;
        QQuickItem* root = signedInHome(grabber);
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QTRY_VERIFY_WITH_TIMEOUT(findItem(root, shown) && findItem(root, shown)->isVisible(), 30000);
        QTRY_COMPARE_WITH_TIMEOUT(simCalls(m_sim, qPrintable(route)) > 0, true, 30000);
        QTRY_VERIFY_WITH_TIMEOUT(grabber.isSettled(), 30000);
        QTRY_VERIFY2_WITH_TIMEOUT(runningAnimations(grabber.window()).isEmpty(),
                                  qPrintable(runningAnimations(grabber.window()).join(QLatin1Char('\n'))), 30000);
        const FramesOver rest = framesAndChangesOver(grabber.window(), 2000);
        QVERIFY2(rest.frames == 0, qPrintable(QStringLiteral("%1 frames; changed: ").arg(rest.frames) +
                                              rest.changed.join(QStringLiteral("; "))));
    }

    void desktopShell_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::newRow("signed in") << true;
        QTest::newRow("guest") << false;
    }
    void desktopShell()
    {
        QFETCH(bool, signedIn);
        if (signedIn)
            signIn();
        m_account->setLoggedIn(signedIn);
        ScreenGrabber grabber;
        QQuickItem* root = loadHome(grabber, {1280, 720});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QTRY_VERIFY(home()->isBottomReady());
        if (signedIn)
            QTRY_COMPARE(findItem(root, QStringLiteral("accountEmail"))->property("text").toString(),
                         home()->userEmail());
        QVERIFY(findItem(root, QStringLiteral("tab4")) && !findItem(root, QStringLiteral("tab5")));
        QVERIFY(findItem(root, QStringLiteral("drawerEntry7")));
        QQuickItem* drawer = findItem(root, QStringLiteral("accountDrawer"));
        QCOMPARE(drawer->property("count").toInt(), 8);
        QCOMPARE(findItem(root, QStringLiteral("loginButton"))->isVisible(), !signedIn);
        QCOMPARE(findItem(root, QStringLiteral("accountMenu"))->isVisible(), signedIn);
        QCOMPARE(findItem(root, QStringLiteral("accountIcon"))->isVisible(), signedIn);
        QVERIFY(findItem(root, QStringLiteral("connectionDot"))->isVisible());

        // A favourite and a selected pair fill the top bar; the market menu lists the pairs.
        home()->switchPairFav(QStringLiteral("btc-usdt"));
        home()->switchPairFav(QStringLiteral("eth-usdt"));
        const int pairId = static_cast<int>(*home()->pairs().first().id);
        home()->selectPair(pairId, true);
        QTRY_VERIFY(findItem(root, QStringLiteral("selectorPair"))->isVisible());
        // The arrow keys scroll the page that shows: the trading page now, not the hidden home page.
        auto* keys = root->findChild<DesktopHomeKeyboardListener*>(QStringLiteral("keyboardScroll"));
        QVERIFY(keys);
        QTRY_VERIFY(keys->scrollView() && keys->scrollView()->isVisible());
        QVERIFY(!drawer->isVisible()); // the pair's page has no drawer
        // With a pair open: the order book's refresh and the panels' tools, one check box per panel.
        QTRY_VERIFY(findItem(root, QStringLiteral("topBarRefresh")));
        QQuickItem* tools = findItem(root, QStringLiteral("topBarTools"));
        QVERIFY(tools);
        QMetaObject::invokeMethod(tools, "open");
        QTRY_VERIFY(grabber.findInWindow(QStringLiteral("tool_h24Change")));
        QVERIFY(grabber.findInWindow(QStringLiteral("tool_tradingChart")));
        QVERIFY(grabber.findInWindow(QStringLiteral("resetLayout")));
        if (signedIn) {
            QTRY_VERIFY(menuOpened(grabber));
            QVERIFY(!grabber.grab(QStringLiteral("home_desktop_pair_tools")).isEmpty());
        }
        QMetaObject::invokeMethod(tools, "close");
        home()->drawerOnPressed(0);
        QTRY_VERIFY(drawer->isVisible());
        QCOMPARE(home()->selectedPairId(), -1);
        QMetaObject::invokeMethod(findItem(root, QStringLiteral("marketSelector")), "open");
        QTRY_VERIFY(grabber.findInWindow(QStringLiteral("menuRow3")));
        QTRY_VERIFY(menuOpened(grabber));
        QVERIFY(
            !grabber.grab(signedIn ? QStringLiteral("home_desktop_signed_in") : QStringLiteral("home_desktop_guest"))
                 .isEmpty());
    }

    // Trading tabs stand without the drawer; a top tab press gives the tab and clears the selected pair.
    void tabsAndDrawer()
    {
        ScreenGrabber grabber;
        QQuickItem* root = guestHome(grabber);
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QTRY_VERIFY(home()->isBottomReady());
        QQuickItem* drawer = findItem(root, QStringLiteral("accountDrawer"));
        for (int tab : {2, 3, 4, 1, 0}) {
            QMetaObject::invokeMethod(findItem(root, QStringLiteral("tab%1").arg(tab)), "clicked");
            QTRY_COMPARE(home()->topTabIndex(), tab);
            QCOMPARE(drawer->isVisible(), tab != 2 && tab != 3);
            // A guest's wallet shows the sign-in prompt in place of the balances.
            if (tab == 4) {
                QTRY_VERIFY(findItem(findItem(root, QStringLiteral("walletAssetsCard")), QStringLiteral("loginLink")));
                QVERIFY(!grabber.grab(QStringLiteral("home_guest_wallet")).isEmpty());
            }
        }
        home()->drawerOnPressed(3);
        QTRY_COMPARE(findItem(root, QStringLiteral("shellPageTitle"))->property("text").toString(),
                     QStringLiteral("accounts_TAB_SECURITY"));
    }

    // The top bar's market selector draws the selected pair's day from the summary's charts.
    void marketSelectorDrawsThePairsDay_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::newRow("dark") << QStringLiteral("dark");
        QTest::newRow("light") << QStringLiteral("white");
    }
    void marketSelectorDrawsThePairsDay()
    {
        QFETCH(QString, theme);
        MIRVEX_AWAIT(themed, m_branding.theme()->setTheme(std::nullopt, theme));
        registerSummaryFeature(DI::locator());
        SummaryViewModel* summary = ProviderList::instance().get<SummaryViewModel>();
        MIRVEX_AWAIT(charts, summary->getCharts());
        QVERIFY(!summary->charts().charts.isEmpty());
        ScreenGrabber grabber;
        QQuickItem* root = guestHome(grabber);
        QVERIFY2(root, qPrintable(grabber.lastError()));
        // The page lies on the home's background in the app.
        grabber.window()->setColor(Theme::instance()->scaffoldBackground());
        QTRY_VERIFY(home()->isBottomReady());
        // The selector shows the pair that is open for trading.
        const QList<ConstantPair> pairs = DI::getI<CatalogueStore>()->pairs();
        QVERIFY(!pairs.isEmpty() && pairs.first().id);
        home()->selectPair(static_cast<int>(*pairs.first().id));
        QQuickItem* chart = nullptr;
        QTRY_VERIFY((chart = findItem(root, QStringLiteral("selectorChart"))) && chart->isVisible());
        QQuickItem* drawn = findItem(chart, QStringLiteral("summaryPairChart"));
        QVERIFY(drawn);
        QTRY_VERIFY(drawn->property("entryPoints").toInt() > 0);
        QTRY_VERIFY(drawn->width() > 0 && drawn->height() > 0);
        QVERIFY(!grabber.grab(QStringLiteral("home_market_selector_chart_") + theme).isEmpty());
    }

    // A closed market menu makes no rows and builds no list of them: every trade changes the rows, and rows rebuilt
    // unseen each time kept the screen thread busy and the memory growing.
    void closedMarketMenuMakesNoRows()
    {
        ScreenGrabber grabber;
        QQuickItem* selector = guestMarketSelector(grabber);
        QVERIFY2(selector, qPrintable(grabber.lastError()));
        // A closed pop-up's items stand outside the window's tree.
        auto* rows = selector->findChild<QQuickItem*>(QStringLiteral("focusedMenuRows"));
        QVERIFY(rows);
        home()->updateTickerPair(QStringLiteral("btc-usdt"), 64000.5, 0.1);
        QCOMPARE(rows->property("count").toInt(), 0);
        // Nor does it build the rows' list: the script engine kept each trade's copy until its next collection,
        // megabytes of them between two.
        const auto modelLength = [selector] {
            const QVariant model = selector->property("model");
            return model.metaType() == QMetaType::fromType<QJSValue>()
                       ? model.value<QJSValue>().property(QStringLiteral("length")).toInt()
                       : static_cast<int>(model.toList().size());
        };
        QCOMPARE(modelLength(), 0);
        // The menu is sized for every pair all the same.
        const int pairs = static_cast<int>(home()->selectPairs().size());
        QVERIFY(pairs > 0);
        QCOMPARE(selector->property("rowCount").toInt(), pairs);
        QMetaObject::invokeMethod(selector, "open");
        QTRY_VERIFY(menuOpened(grabber));
        QTRY_COMPARE(rows->property("count").toInt(), pairs);
        QCOMPARE(modelLength(), pairs);
        QMetaObject::invokeMethod(selector, "close");
        QTRY_COMPARE(modelLength(), 0);
    }

    // The market menu opened twice with trades between: the quote chips keep the catalogue's order of quotes (they
    // followed the pairs, which the day's changes reorder), and the rows come in the markets order, pinned pairs
    // first, then the day's change, largest first, pairs of an equal change in the order they had.
    void marketMenuOrdersAcrossOpenings()
    {
        ScreenGrabber grabber;
        QQuickItem* selector = guestMarketSelector(grabber);
        QVERIFY2(selector, qPrintable(grabber.lastError()));
        struct Opening
        {
            QStringList chips;
            QVariantList rows;
        };
        const auto openMenu = [&]() -> Opening {
            Opening seen;
            QMetaObject::invokeMethod(selector, "open");
            if (!QTest::qWaitFor([&] { return menuOpened(grabber); }, 30000))
                return seen;
            QQuickItem* chips = grabber.findInWindow(QStringLiteral("quoteChips"));
            for (int i = 1; chips && i < chips->property("count").toInt(); ++i) {
                QQuickItem* chip = grabber.findInWindow(QStringLiteral("quoteChip%1").arg(i));
                seen.chips << (chip ? chip->property("modelData").toString() : QString());
            }
            const QVariant model = selector->property("model");
            seen.rows = model.metaType() == QMetaType::fromType<QJSValue>()
                            ? model.value<QJSValue>().toVariant().toList()
                            : model.toList();
            // The rows drawn are the model's.
            QQuickItem* first = grabber.findInWindow(QStringLiteral("menuRow0"));
            const auto codeOf = [](const QVariant& row) {
                return row.toMap().value(QStringLiteral("code")).toString();
            };
            if (!first || seen.rows.isEmpty() || codeOf(first->property("modelData")) != codeOf(seen.rows.first()))
                seen.rows.clear();
            QMetaObject::invokeMethod(selector, "close");
            if (!QTest::qWaitFor([&] { return !grabber.findInWindow(QStringLiteral("focusedMenuBox")); }, 30000))
                seen.rows.clear();
            return seen;
        };
        const auto codes = [](const QVariantList& rows) {
            QStringList out;
            for (const QVariant& row : rows)
                out << row.toMap().value(QStringLiteral("code")).toString();
            return out;
        };

        const Opening first = openMenu();
        QCOMPARE(first.chips, (QStringList{"USDT", "BTC", "EUR", "ETH"}));
        QVERIFY(!first.rows.isEmpty());

        // An ETH-quoted pair doubles on the day, a EUR-quoted one halves.
        const auto trade = [this](const char* pair, double factor) {
            const qsizetype at = home()->catalogue().tickerIndex(QString::fromLatin1(pair));
            QVERIFY(at >= 0);
            const std::optional<double> open = home()->catalogue().tickers().at(at).open;
            QVERIFY(open && *open > 0);
            home()->updateTickerPair(QString::fromLatin1(pair), *open * factor, 1.0);
        };
        trade("link-eth", 2.0);
        trade("btc-eur", 0.5);
        trade("eth-usdt", 1.01);

        const Opening second = openMenu();
        QCOMPARE(second.chips, first.chips);
        const QStringList before = codes(first.rows);
        const QStringList after = codes(second.rows);
        QStringList sortedBefore = before;
        QStringList sortedAfter = after;
        sortedBefore.sort();
        sortedAfter.sort();
        QCOMPARE(sortedAfter, sortedBefore);
        const QStringList pinned = home()->catalogue().pinnedMarkets();
        int pinnedRows = 0;
        for (const QString& code : after) {
            if (!pinned.contains(code, Qt::CaseInsensitive))
                break;
            ++pinnedRows;
        }
        QCOMPARE(after.first(pinnedRows), [&] {
            QStringList out;
            for (const QString& code : pinned)
                if (after.contains(code.toUpper()))
                    out << code.toUpper();
            return out;
        }());
        QCOMPARE(after.value(pinnedRows), QStringLiteral("LINK-ETH"));
        QCOMPARE(after.last(), QStringLiteral("BTC-EUR"));
        for (int i = pinnedRows; i + 1 < second.rows.size(); ++i) {
            const QVariantMap a = second.rows.at(i).toMap();
            const QVariantMap b = second.rows.at(i + 1).toMap();
            const double ca = a.value(QStringLiteral("change")).toDouble();
            const double cb = b.value(QStringLiteral("change")).toDouble();
            QVERIFY2(ca >= cb, qPrintable(after.at(i) + QLatin1String(" before ") + after.at(i + 1)));
            if (ca == cb)
                QVERIFY2(
                    before.indexOf(after.at(i)) < before.indexOf(after.at(i + 1)),
                    qPrintable(after.at(i) + QLatin1String(" and ") + after.at(i + 1) + QLatin1String(" swapped")));
        }
    }

    // A trade redraws a favourite's price in the top bar without making its row anew (every trade rebuilt the whole
    // row); the rows are made again only when the favourites or their order change.
    void favouritesRowFollowsTradesInPlace()
    {
        ScreenGrabber grabber;
        QQuickItem* root = guestHome(grabber);
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QTRY_VERIFY(home()->isBottomReady());
        home()->switchPairFav(QStringLiteral("btc-usdt"));
        home()->switchPairFav(QStringLiteral("eth-usdt"));
        auto* board = findItem(root, QStringLiteral("topBar"))->property("board").value<MarketBoard*>();
        QVERIFY(board);
        QTRY_VERIFY(findItem(root, QStringLiteral("favourite1")));
        int rowsGone = 0;
        const auto watch = [&rowsGone](QQuickItem* item) {
            QObject::connect(item, &QObject::destroyed, [&rowsGone] { ++rowsGone; });
            return QPointer<QQuickItem>(item);
        };
        const QPointer<QQuickItem> btc = watch(findItem(root, QStringLiteral("favourite0")));
        const QPointer<QQuickItem> eth = watch(findItem(root, QStringLiteral("favourite1")));
        const QVariant btcBefore = btc->property("entry");

        for (int i = 1; i <= 20; ++i) {
            home()->updateTickerPair(QStringLiteral("btc-usdt"), 64000.0 + i, 0.1);
            home()->updateTickerPair(QStringLiteral("eth-usdt"), 3100.0 + i, 0.2);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        QCOMPARE(rowsGone, 0);
        QVERIFY(btc && eth);
        QCOMPARE(findItem(root, QStringLiteral("favourite0")), btc.data());
        QVERIFY(btc->property("entry") != btcBefore);
        QCOMPARE(btc->property("entry").toMap(), board->favourites().at(0).toMap());
        QCOMPARE(eth->property("entry").toMap(), board->favourites().at(1).toMap());

        // A new order makes the rows again, in that order.
        home()->switchPairFav(QStringLiteral("btc-usdt"));
        home()->switchPairFav(QStringLiteral("btc-usdt"));
        QTRY_COMPARE(findItem(root, QStringLiteral("favourite0"))->property("entry").toMap().value("code"),
                     board->favourites().at(0).toMap().value("code"));
        QVERIFY(board->favourites().at(0).toMap().value("code").toString().startsWith(QStringLiteral("ETH/USDT")));
        QVERIFY(!grabber.grab(QStringLiteral("home_favourites_row")).isEmpty());
    }

    // The top bar's board follows a trade on the pair it shows, and not one on a pair it neither shows nor pins.
    void boardFollowsItsOwnPairOnly()
    {
        ScreenGrabber grabber;
        QQuickItem* root = guestHome(grabber);
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QTRY_VERIFY(home()->isBottomReady());
        auto* board = findItem(root, QStringLiteral("topBar"))->property("board").value<MarketBoard*>();
        QVERIFY(board);
        home()->selectPair(static_cast<int>(*home()->pairs().first().id), true);
        QTRY_VERIFY(board->hasCurrent());
        const QString shown = board->current().value(QStringLiteral("pairCode")).toString();
        QString other;
        for (const ConstantPair& pair : home()->pairs()) {
            const QString code = pair.code.value_or(QString());
            if (!code.isEmpty() && code.compare(shown, Qt::CaseInsensitive) != 0 &&
                !home()->favedPairs().contains(code, Qt::CaseInsensitive))
                other = code;
        }
        QVERIFY(!other.isEmpty());
        const QString priceBefore = board->current().value(QStringLiteral("price")).toString();
        QSignalSpy changed(board, &MarketBoard::changed);
        home()->updateTickerPair(other, 1234.5, 0.3);
        QCOMPARE(changed.count(), 0);
        home()->updateTickerPair(shown, 4321.5, 0.3);
        QCOMPARE(changed.count(), 1);
        QVERIFY(board->current().value(QStringLiteral("price")).toString() != priceBefore);
    }

    // The market menu's header rows (the quote chips, the search box) lie inside the menu above its rows, and each
    // row's parts inside that row: the favourite star stood taller than the row, its lower part and its focus ring
    // under the next row, and the last row's cut by the list's edge.
    void marketMenuRowsFitTheMenu_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("desktop") << QSize(1280, 720);
        QTest::newRow("small desktop") << QSize(960, 600);
        QTest::newRow("phone") << QSize(412, 860);
    }
    void marketMenuRowsFitTheMenu()
    {
        QFETCH(QSize, size);
        ScreenGrabber grabber;
        QQuickItem* selector = guestMarketSelector(grabber, size);
        QVERIFY2(selector, qPrintable(grabber.lastError()));
        QMetaObject::invokeMethod(selector, "open");
        QTRY_VERIFY(menuOpened(grabber));
        // Two rows found, as a search leaves them.
        home()->setSearchText(QStringLiteral("ltc"));
        QTRY_COMPARE(grabber.findInWindow(QStringLiteral("focusedMenuRows"))->property("count").toInt(), 2);
        QTRY_VERIFY(menuOpened(grabber));

        const auto sceneRect = [](const QQuickItem* item) {
            return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        };
        // Within half a pixel, for rounding.
        const auto inside = [](const QRectF& inner, const QRectF& outer) {
            return outer.adjusted(-0.5, -0.5, 0.5, 0.5).contains(inner);
        };
        const auto describe = [](const QRectF& a, const QRectF& b) {
            return QStringLiteral("(%1,%2 %3x%4) not inside (%5,%6 %7x%8)")
                .arg(a.x())
                .arg(a.y())
                .arg(a.width())
                .arg(a.height())
                .arg(b.x())
                .arg(b.y())
                .arg(b.width())
                .arg(b.height());
        };
        const QRectF menu = sceneRect(grabber.findInWindow(QStringLiteral("focusedMenuBox")));
        const QRectF list = sceneRect(grabber.findInWindow(QStringLiteral("focusedMenuRows")));
        // The search box is its line of text with 2 size units above and below it, and 1 before and after it.
        const qreal unit = Responsive::instance()->responsiveSize();
        auto* input = grabber.findInWindow(QStringLiteral("marketSearch"))->property("input").value<QQuickItem*>();
        QVERIFY(input);
        QCOMPARE(input->property("topPadding").toReal(), 2 * unit);
        QCOMPARE(input->property("bottomPadding").toReal(), 2 * unit);
        QCOMPARE(input->property("rightPadding").toReal(), unit);
        QVERIFY2(qAbs(input->height() - (input->property("contentHeight").toReal() + 4 * unit)) <= 1,
                 qPrintable(QString::number(input->height())));
        for (const char* name : {"quoteChips", "marketSearch"}) {
            const QRectF part = sceneRect(grabber.findInWindow(QString::fromLatin1(name)));
            QVERIFY2(inside(part, menu), qPrintable(QLatin1String(name) + QLatin1Char(' ') + describe(part, menu)));
            QVERIFY2(part.bottom() <= list.top() + 0.5, name);
        }
        for (int i = 0; i < 2; ++i) {
            QQuickItem* row = grabber.findInWindow(QStringLiteral("menuRow%1").arg(i));
            QVERIFY(row);
            const QRectF rowRect = sceneRect(row);
            QVERIFY(inside(rowRect, list));
            const std::function<void(QQuickItem*)> check = [&](QQuickItem* item) {
                for (QQuickItem* part : item->childItems()) {
                    if (!part->isVisible() || part->width() <= 0 || part->height() <= 0)
                        continue;
                    QVERIFY2(inside(sceneRect(part), rowRect),
                             qPrintable(QString::fromLatin1(part->metaObject()->className()) + QLatin1Char(' ') +
                                        describe(sceneRect(part), rowRect)));
                    check(part);
                }
            };
            check(row);
            if (QTest::currentTestFailed())
                return;
            // The star's focus ring, 3 px around it, stays inside the row too.
            QQuickItem* star = findItem(row, QStringLiteral("favStar"));
            QVERIFY(star);
            const QRectF ring = sceneRect(star).adjusted(-3, -3, 3, 3);
            QVERIFY2(inside(ring, rowRect), qPrintable(describe(ring, rowRect)));
        }
        QVERIFY(!grabber.grab(QStringLiteral("market_menu_rows_%1x%2").arg(size.width()).arg(size.height())).isEmpty());
    }

    // In the market menu the keyboard starts on the rows: typing goes on in the search box, Down goes back to the
    // rows, and Enter picks the first pair found (before, the keys went nowhere and Enter picked the pair after the
    // current one).
    void marketMenuTypeToSearch()
    {
        ScreenGrabber grabber;
        QQuickItem* selector = guestMarketSelector(grabber);
        QVERIFY2(selector, qPrintable(grabber.lastError()));
        QMetaObject::invokeMethod(selector, "open");
        QTRY_VERIFY(menuOpened(grabber));
        QQuickItem* rows = grabber.findInWindow(QStringLiteral("focusedMenuRows"));
        QVERIFY(rows);
        QTRY_VERIFY(rows->hasActiveFocus());

        for (const char key : std::string_view("lt"))
            QTest::keyClick(grabber.window(), key);
        QTRY_COMPARE(home()->searchText(), QStringLiteral("lt"));
        QQuickItem* search = grabber.findInWindow(QStringLiteral("marketSearch"));
        QVERIFY(search);
        QVERIFY(search->property("input").value<QQuickItem*>()->hasActiveFocus());
        QTest::keyClick(grabber.window(), Qt::Key_C); // once in the box, keys reach it directly
        QTRY_COMPARE(home()->searchText(), QStringLiteral("ltc"));
        QTRY_VERIFY(rows->property("count").toInt() >= 1);
        QVERIFY(!grabber.grab(QStringLiteral("market_menu_search")).isEmpty());

        QTest::keyClick(grabber.window(), Qt::Key_Down);
        QTRY_VERIFY(rows->hasActiveFocus());
        QTest::keyClick(grabber.window(), Qt::Key_Return);
        QTRY_VERIFY(home()->selectedPairId() >= 0);
        const auto& pairs = home()->pairs();
        const auto picked = std::find_if(pairs.begin(), pairs.end(), [&](const ConstantPair& pair) {
            return pair.id && *pair.id == home()->selectedPairId();
        });
        QVERIFY(picked != pairs.end());
        QCOMPARE(picked->pairBase.value_or(QString()), QStringLiteral("ltc"));
    }

    // The focused menu in both themes: the page behind is blurred where the renderer runs shaders (under the
    // software renderer it is only darkened), the menu has grown in and its rows have unfolded.
    void focusedMenuInBothThemes_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void focusedMenuInBothThemes()
    {
        QFETCH(bool, dark);
        ScreenGrabber grabber;
        QQuickItem* root = guestHome(grabber);
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QTRY_VERIFY(home()->isBottomReady());
        // Escape reaches the menu only in an active window (under a real display too, where the blur shows).
        grabber.window()->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(grabber.window(), 30000));
        QQuickItem* pill = findItem(findItem(root, QStringLiteral("themeSwitch")), QStringLiteral("pill"));
        QVERIFY(pill);
        const QPoint pillCentre = pill->mapToScene(QPointF(pill->width() / 2, pill->height() / 2)).toPoint();
        if (Theme::instance()->isLight() == dark) {
            QTest::mouseClick(grabber.window(), Qt::LeftButton, {}, pillCentre);
            QTRY_COMPARE(Theme::instance()->isLight(), !dark);
        }
        QQuickItem* selector = findItem(root, QStringLiteral("marketSelector"));
        QVERIFY(selector);
        QMetaObject::invokeMethod(selector, "open");
        QTRY_VERIFY(menuOpened(grabber));
        QQuickItem* blur = grabber.findInWindow(QStringLiteral("focusedMenuBlur"));
        QVERIFY(blur);
        const bool shaders = grabber.window()->rendererInterface()->graphicsApi() != QSGRendererInterface::Software;
        QCOMPARE(blur->property("active").toBool(), shaders);
        checkSearchIcon(grabber);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(!grabber.grab(QStringLiteral("focused_menu_%1").arg(dark ? "dark" : "light")).isEmpty());
        QTest::keyClick(grabber.window(), Qt::Key_Escape);
        QTRY_VERIFY(!grabber.findInWindow(QStringLiteral("focusedMenuBox")));
        // The next test starts in the light theme.
        if (dark) {
            QTest::mouseClick(grabber.window(), Qt::LeftButton, {}, pillCentre);
            QTRY_VERIFY(Theme::instance()->isLight());
        }
    }

    // The invite overlay comes before the PIN lock; the page under it takes no keys; a scrim tap closes the invite
    // but not the lock.
    void inviteBeforePin()
    {
        ScreenGrabber grabber;
        QQuickItem* root = signedInHome(grabber);
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QTRY_VERIFY(home()->isBottomReady());
        QQuickItem* base = findItem(root, QStringLiteral("homeBase"));
        home()->changeShowInviteDialog(true);
        QTRY_VERIFY(findItem(root, QStringLiteral("inviteOverlay"))->isVisible());
        QTRY_COMPARE(findItem(root, QStringLiteral("referredCount"))->property("text").toString(), "3");
        QVERIFY(!base->isEnabled()); // no pointer, no keys, no focus
        QVERIFY(!findItem(root, QStringLiteral("homeAppBar"))->isEnabled() ||
                findItem(root, QStringLiteral("homeAppBar"))->property("blocked").toBool());
        QTRY_VERIFY(grownToWidth(grabber.findInWindow(QStringLiteral("inviteBack"))));
        QTRY_VERIFY(grownToWidth(grabber.findInWindow(QStringLiteral("inviteCopy"))));
        QVERIFY(!grabber.grab(QStringLiteral("home_invite_overlay")).isEmpty());
        // "view" lists every referred user, without a new request.
        const int affiliationCalls = calls("/api/v2/user/affiliation");
        home()->setInviteDialogType(true);
        QTRY_VERIFY(findItem(root, QStringLiteral("successfulReferralOverlay"))->isVisible());
        QTRY_VERIFY(findItem(root, QStringLiteral("referralRow3")));
        QCOMPARE(calls("/api/v2/user/affiliation"), affiliationCalls);
        home()->setInviteDialogType(false);
        QTRY_VERIFY(findItem(root, QStringLiteral("inviteOverlay"))->isVisible());

        // The PIN lock waits under the invite; a scrim tap reveals it, and taps do not close it.
        home()->requestLocalAuth(false);
        QTest::mouseClick(grabber.window(), Qt::LeftButton, {}, QPoint(20, 300));
        QTRY_VERIFY(!home()->showInviteDialog());
        // Without the lock setting on, the request shows nothing.
        QVERIFY(!grabber.findInWindow(QStringLiteral("pinOverlay"))->isVisible());
        QVERIFY(base->isEnabled());
    }

    // The PIN lock lies above an open dialog: the dialog takes no key and no tap while it shows; each showing of
    // the lock starts without the last one's error; a correct PIN runs the caller's unlock action once.
    void pinLockAboveDialogs_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::newRow("light") << QStringLiteral("white");
        QTest::newRow("dark") << QStringLiteral("dark");
    }
    void pinLockAboveDialogs()
    {
        QFETCH(QString, theme);
        MIRVEX_AWAIT(themed, m_branding.theme()->setTheme(std::nullopt, theme));
        DI::locator().registerInstance<ILocalPinCheck>(std::make_shared<FixedPinCheck>());
        ScreenGrabber grabber;
        QQuickItem* root = signedInHome(grabber);
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QTRY_VERIFY(home()->isBottomReady());
        // The lock is switched on once the home shows: a dialog opened before it stays under it.
        MIRVEX_AWAIT(
            on, AuthLocalManager::instance().setLocalAuthValue(SettingsStorageKeys::localAuth, QStringLiteral("true")));
        grabber.window()->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(grabber.window(), 30000));
        auto builder = std::make_shared<DialogBuilder>([root] { return root; });
        DI::locator().registerInstance<IDialogBuilder>(builder);
        TextDialogOptions options;
        options.title = QStringLiteral("Send the order?");
        options.text = QStringLiteral("The order goes to the exchange.");
        options.translated = false;
        auto dialog = startTask(builder->textDialog(options));
        QTRY_VERIFY(grabber.findInWindow(QStringLiteral("confirmAction")));

        auto unlocks = std::make_shared<int>(0);
        home()->requestLocalAuth(false, {}, [unlocks] { return countUnlock(unlocks); });
        QQuickItem* lock = nullptr;
        QTRY_VERIFY((lock = grabber.findInWindow(QStringLiteral("pinLock"))) && lock->isVisible());
        QQuickItem* field = findItem(lock, QStringLiteral("lockPinField"));
        QTRY_VERIFY(field->property("fieldFocused").toBool());
        QVERIFY(!grabber.grab(QStringLiteral("home_pin_lock_over_dialog_") + theme).isEmpty());
        // A screen reader is given the lock alone: neither the dialog under it nor the page.
        QVERIFY(!accessibleNames(grabber.window(), QAccessible::Dialog).contains(options.title));

        // Neither the keyboard nor a tap reaches the dialog under the lock.
        QTest::keyClick(grabber.window(), Qt::Key_Return);
        QTest::keyClick(grabber.window(), Qt::Key_Escape);
        QQuickItem* confirm = grabber.findInWindow(QStringLiteral("confirmAction"));
        QTest::mouseClick(grabber.window(), Qt::LeftButton, {},
                          confirm->mapToScene(QPointF(confirm->width() / 2, confirm->height() / 2)).toPoint());
        QCoreApplication::processEvents();
        QVERIFY(!dialog->done);
        QCOMPARE(builder->openDialogs(), 1);

        typeDigits(grabber.window(), QStringLiteral("0001"));
        QTRY_VERIFY(findItem(lock, QStringLiteral("lockError"))->isVisible());
        QCOMPARE(*unlocks, 0);

        // Hidden and asked for again, the lock starts clean, and it still holds the keyboard.
        home()->changeShowLocalAuthDialog(false);
        QTRY_VERIFY(!lockShown(grabber));
        home()->requestLocalAuth(false, {}, [unlocks] { return countUnlock(unlocks); });
        QTRY_VERIFY((lock = grabber.findInWindow(QStringLiteral("pinLock"))) && lock->isVisible());
        QVERIFY(!findItem(lock, QStringLiteral("lockError"))->isVisible());
        field = findItem(lock, QStringLiteral("lockPinField"));
        QTRY_VERIFY(field->property("fieldFocused").toBool());

        typeDigits(grabber.window(), QStringLiteral("0000"));
        QTRY_COMPARE(*unlocks, 1);
        QTRY_VERIFY(!lockShown(grabber));
        QVERIFY(!home()->showLocalAuthDialog());
        // The dialog is there as it was, and usable again.
        QVERIFY(!dialog->done);
        QTRY_VERIFY(accessibleNames(grabber.window(), QAccessible::Dialog).contains(options.title));
        builder->closeTopDialog();
        QTRY_VERIFY(dialog->done);
        QCOMPARE(*unlocks, 1);
    }

    // The bottom bar takes taps only once the shared price cache has had its first answer.
    void mobileShape()
    {
        auto prices = std::make_shared<FakePriceCacheState>();
        DI::locator().registerInstance<IPriceCacheState>(prices);
        ScreenGrabber grabber;
        QQuickItem* root = guestHome(grabber, {412, 860});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QTRY_VERIFY(home()->isBottomReady());
        QVERIFY(findItem(root, QStringLiteral("bottomNavBar")));
        QVERIFY(!findItem(root, QStringLiteral("homeAppBar"))->isVisible());
        QQuickItem* wallet = findItem(root, QStringLiteral("bottomItem3"));
        const QPoint walletCentre = wallet->mapToScene(QPointF(wallet->width() / 2, wallet->height() / 2)).toPoint();
        QTest::mouseClick(grabber.window(), Qt::LeftButton, {}, walletCentre);
        QCoreApplication::processEvents();
        QCOMPARE(home()->bottomBarPosition(), 0);
        prices->fetched = true;
        QTest::mouseClick(grabber.window(), Qt::LeftButton, {}, walletCentre);
        QTRY_COMPARE(home()->bottomBarPosition(), 3);
        QTRY_COMPARE(findItem(root, QStringLiteral("subTabs"))->property("count").toInt(), 2);
        QVERIFY(!grabber.grab(QStringLiteral("home_mobile")).isEmpty());
    }

    // A tab change queues the mobile screen's start on the tab's sub-tab; a screen deleted before that start runs
    // leaves nothing running against it, and moves no tab.
    void mobileScreenGoneBeforeItsStart()
    {
        QVERIFY(runTask(HomeViewModel::getConstants(DI::getI<IHomeService>(), DI::getI<CatalogueStore>())));
        Responsive::instance()->setWindowSize(QSizeF(412, 860));
        ScreenGrabber grabber;
        QQuickItem* root = grabber.loadInline(R"(
import QtQuick
import Mirvex.Home
Item {
    MobileHomeScreen {
        objectName: "goneScreen"
        anchors.fill: parent
    }
}
)",
                                              {412, 860});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QQuickItem* screen = findItem(root, QStringLiteral("goneScreen"));
        QVERIFY(screen);
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        home()->setBottomNavIndex(HomeBottomBar::wallet, 1);
        QCOMPARE(home()->mobileTabBarIndex(), 1);
        delete screen;
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(home()->mobileTabBarIndex(), 1);
    }

    // A pair picked in the narrow shape keeps its trading page when the window widens: the trading tab is the
    // highlighted one, and the summary tab brings the summary back.
    void narrowPairThenWide()
    {
        ScreenGrabber grabber;
        QQuickItem* root = guestHome(grabber, {412, 860});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QTRY_VERIFY(home()->isBottomReady());
        const QList<ConstantPair>& pairs = DI::getI<CatalogueStore>()->pairs();
        QVERIFY(!pairs.isEmpty() && pairs.first().id);
        home()->selectPairHelper(static_cast<int>(*pairs.first().id), QString(), false);
        QTRY_VERIFY(home()->selectedPairId() != -1);

        Responsive::instance()->setWindowSize(QSizeF(1280, 720));
        grabber.window()->resize(1280, 720);
        root->setSize(QSizeF(1280, 720));
        const auto selected = [root](const char* tab) {
            QQuickItem* item = findItem(root, QString::fromLatin1(tab));
            return item && item->isVisible() && item->property("selected").toBool();
        };
        QTRY_VERIFY(selected("tab2"));
        QVERIFY(!selected("tab0"));
        QQuickItem* summary = findItem(root, QStringLiteral("tab0"));
        // The bar's row is laid out on the next frame; until then every tab lies at one spot, of no width.
        QTRY_VERIFY(summary->width() > 0);
        QTest::mouseClick(grabber.window(), Qt::LeftButton, {},
                          summary->mapToScene(QPointF(summary->width() / 2, summary->height() / 2)).toPoint());
        QTRY_COMPARE(home()->selectedPairId(), -1);
        QTRY_VERIFY(selected("tab0") && !selected("tab2"));
        QCOMPARE(home()->topTabIndex(), 0);
        QVERIFY(!grabber.grab(QStringLiteral("home_narrow_then_wide_summary")).isEmpty());
    }

    // The lightest grey level drawn inside the item's box.
    static int brightestIn(QQuickWindow* window, QQuickItem* item)
    {
        const QImage shot = window->grabWindow();
        const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        const qreal ratio = shot.width() / qreal(window->width());
        int best = 0;
        for (int y = int(box.top() * ratio); y < int(box.bottom() * ratio); ++y) {
            for (int x = int(box.left() * ratio); x < int(box.right() * ratio); ++x)
                best = std::max(best, qGray(shot.pixel(x, y)));
        }
        return best;
    }

    static int darkestIn(QQuickWindow* window, QQuickItem* item)
    {
        const QImage shot = window->grabWindow();
        const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        const qreal ratio = shot.width() / qreal(window->width());
        int least = 255;
        for (int y = int(box.top() * ratio); y < int(box.bottom() * ratio); ++y) {
            for (int x = int(box.left() * ratio); x < int(box.right() * ratio); ++x)
                least = std::min(least, qGray(shot.pixel(x, y)));
        }
        return least;
    }

    // At first start the page takes the kit's default theme, "light": the switch shows it, and every click turns
    // the page.
    void themeSwitchShowsThePage()
    {
        ScreenGrabber grabber;
        QQuickItem* root = guestHome(grabber);
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QTRY_VERIFY(home()->isBottomReady());
        QCOMPARE(Theme::instance()->name(), QStringLiteral("light"));
        QQuickItem* themeSwitch = findItem(root, QStringLiteral("themeSwitch"));
        QVERIFY(themeSwitch);
        for (const bool dark : {false, true, false}) {
            QTRY_COMPARE(Theme::instance()->isLight(), !dark);
            QCOMPARE(themeSwitch->property("value").toBool(), dark);
            QQuickItem* pill = findItem(themeSwitch, QStringLiteral("pill"));
            QTest::mouseClick(grabber.window(), Qt::LeftButton, {},
                              pill->mapToScene(QPointF(pill->width() / 2, pill->height() / 2)).toPoint());
            QTRY_COMPARE(Theme::instance()->isLight(), dark);
        }
    }

    // The theme switch flips the whole shell, both ways, as a guest (no settings update leaves the machine).
    void themeSwitchRedrawsTheShell()
    {
        m_account->setLoggedIn(false);
        // The theme lands in the settings store the app bar reads, as in the app.
        MIRVEX_AWAIT(opened, SettingsLocalManager::instance().initStorage());
        QVERIFY(m_branding.apply(SettingsBoxProviderSettings::shared()));
        ScreenGrabber grabber;
        QQuickItem* root = loadHome(grabber, {1280, 720});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QTRY_VERIFY(home()->isBottomReady());
        auto* settings = root->findChild<AppBarSettings*>();
        QVERIFY(settings);
        const int before = calls("/api/v2/user/settings");
        for (const bool dark : {false, true, false}) {
            settings->chooseTheme(dark ? QStringLiteral("dark") : QStringLiteral("white"));
            QTRY_COMPARE(Theme::instance()->isLight(), !dark);
            QVERIFY(findItem(root, QStringLiteral("topTabs"))->isVisible());
            // The icon of the current state and the knob stand out from the black bar and the pill in both themes.
            QQuickItem* themeSwitch = findItem(root, QStringLiteral("themeSwitch"));
            QVERIFY(themeSwitch);
            const bool on = themeSwitch->property("value").toBool();
            QTRY_COMPARE(themeSwitch->property("_position").toDouble(), on ? 1.0 : 0.0);
            QQuickItem* lit = findItem(themeSwitch, on ? QStringLiteral("activeIcon") : QStringLiteral("inactiveIcon"));
            QTRY_VERIFY(brightestIn(grabber.window(), lit) > 200);
            QQuickItem* knob = findItem(themeSwitch, QStringLiteral("knob"));
            QQuickItem* pill = findItem(themeSwitch, QStringLiteral("pill"));
            const QImage shot = grabber.window()->grabWindow();
            const QPointF knobCentre = knob->mapToScene(QPointF(knob->width() / 2, knob->height() / 2));
            const QPointF farSide =
                pill->mapToScene(QPointF(on ? pill->width() * 0.2 : pill->width() * 0.8, pill->height() / 2));
            QVERIFY(std::abs(qGray(shot.pixel(knobCentre.toPoint())) - qGray(shot.pixel(farSide.toPoint()))) > 60);
            // The drawer's icons take the new text colour: light on the dark page, dark on the light one.
            QQuickItem* drawer = findItem(root, QStringLiteral("accountDrawer"));
            QVERIFY(drawer && drawer->isVisible());
            QQuickItem* icon = findItem(drawer, QStringLiteral("drawerIcon"));
            QVERIFY(icon);
            if (dark)
                QTRY_VERIFY(brightestIn(grabber.window(), icon) > 200);
            else
                QTRY_VERIFY(darkestIn(grabber.window(), icon) < 60);
        }
        QCOMPARE(calls("/api/v2/user/settings"), before);
        QVERIFY(!grabber.grab(QStringLiteral("home_desktop_guest_light")).isEmpty());

        // From the keyboard: Tab from the language menu reaches the switch, which shows its focus; Space turns it.
        QQuickItem* themeSwitch = findItem(root, QStringLiteral("themeSwitch"));
        findItem(root, QStringLiteral("languageMenu"))->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(grabber.window(), Qt::Key_Tab);
        QTRY_VERIFY(themeSwitch->hasActiveFocus());
        QVERIFY(!grabber.grab(QStringLiteral("home_theme_switch_focus")).isEmpty());
        QTest::keyClick(grabber.window(), Qt::Key_Space);
        QTRY_VERIFY(!Theme::instance()->isLight());
        QTest::keyClick(grabber.window(), Qt::Key_Return);
        QTRY_VERIFY(Theme::instance()->isLight());

        // In the light theme every Tab stop on the black bar, from the logo on, shows a light ring.
        QQuickItem* bar = findItem(root, QStringLiteral("homeAppBar"));
        QVERIFY(bar);
        findItem(root, QStringLiteral("appBarLogoPress"))->forceActiveFocus(Qt::TabFocusReason);
        QStringList stops;
        for (QQuickItem* focused = grabber.window()->activeFocusItem(); focused && bar->isAncestorOf(focused);
             focused = grabber.window()->activeFocusItem()) {
            QList<QQuickItem*> rings;
            const std::function<void(QQuickItem*)> collect = [&rings, &collect](QQuickItem* item) {
                if (item->property("gap").isValid() && item->property("target").isValid() && item->isVisible())
                    rings << item;
                for (QQuickItem* child : item->childItems())
                    collect(child);
            };
            collect(bar);
            QVERIFY2(rings.size() == 1, qPrintable(focused->objectName()));
            const auto* border = rings.first()->property("border").value<QObject*>();
            QVERIFY(border);
            QVERIFY2(border->property("color").value<QColor>().lightnessF() > 0.9, qPrintable(focused->objectName()));
            const QPointF edge = rings.first()->mapToScene(QPointF(1, rings.first()->height() / 2));
            QTRY_VERIFY2(qGray(grabber.window()->grabWindow().pixel(edge.toPoint())) > 200,
                         qPrintable(focused->objectName()));
            stops << focused->objectName();
            if (focused->objectName() == QLatin1String("depositPress"))
                QVERIFY(!grabber.grab(QStringLiteral("home_bar_focus_light")).isEmpty());
            QVERIFY(stops.size() < 20);
            QTest::keyClick(grabber.window(), Qt::Key_Tab);
        }
        QCOMPARE(stops, (QStringList{QStringLiteral("appBarLogoPress"), QStringLiteral("tab0"), QStringLiteral("tab1"),
                                     QStringLiteral("tab2"), QStringLiteral("tab3"), QStringLiteral("tab4"),
                                     QStringLiteral("depositPress"), QStringLiteral("languageMenu"),
                                     QStringLiteral("themeSwitch"), QStringLiteral("loginButton"),
                                     QStringLiteral("connectionIndicator")}));
    }

    // Every page of the signed-in shell as a user reaches it: a top tab, then a drawer entry, then a wallet
    // sub-screen (of a coin where one is named). -1 leaves that step out.
    static void addShellPages()
    {
        QTest::addColumn<int>("topTab");
        QTest::addColumn<int>("drawer");
        QTest::addColumn<int>("walletOperation");
        QTest::addColumn<QString>("coin");
        const int none = -1;
        const auto op = [](CoinOperationType type) { return static_cast<int>(type); };
        QTest::newRow("summary") << 0 << 0 << none << QString();
        QTest::newRow("assets") << 1 << none << none << QString();
        QTest::newRow("quick trade") << 3 << none << none << QString();
        QTest::newRow("wallet") << 4 << none << none << QString();
        QTest::newRow("small balances") << 4 << none << op(CoinOperationType::walletDuster) << QString();
        QTest::newRow("performance") << 4 << none << op(CoinOperationType::balancePerformance) << QString();
        QTest::newRow("coin detail") << 4 << none << op(CoinOperationType::currencyDetail) << QStringLiteral("btc");
        QTest::newRow("deposit") << 4 << none << op(CoinOperationType::deposit) << QStringLiteral("btc");
        QTest::newRow("withdraw") << 4 << none << op(CoinOperationType::withdraw) << QStringLiteral("btc");
        QTest::newRow("history") << 0 << 2 << none << QString();
        QTest::newRow("security") << 0 << 3 << none << QString();
        QTest::newRow("verification") << 0 << 4 << none << QString();
        QTest::newRow("settings") << 0 << 5 << none << QString();
    }

    // The account pages and their dialogs read their own view models, as in the app.
    static void registerAccountPages()
    {
        registerHistoryFeature(DI::locator());
        registerSecurityFeature(DI::locator());
        registerSettingsFeature(DI::locator());
        registerVerificationFeature(DI::locator());
    }

    // The signed-in shell on the row's page, settled; null when it never showed.
    QQuickItem* shellPage(ScreenGrabber& grabber)
    {
        QFETCH(int, topTab);
        QFETCH(int, drawer);
        QFETCH(int, walletOperation);
        QFETCH(QString, coin);
        registerAccountPages();
        QQuickItem* root = signedInHome(grabber);
        if (!root || !QTest::qWaitFor([this] { return home()->isBottomReady(); }, 30000))
            return nullptr;
        if (!QTest::qWaitFor(
                [root, this] {
                    QQuickItem* email = findItem(root, QStringLiteral("accountEmail"));
                    return email && email->property("text").toString() == home()->userEmail();
                },
                30000))
            return nullptr;
        if (topTab >= 0 && !HomeShell::topTabPressed(topTab))
            return nullptr;
        if (drawer >= 0)
            home()->drawerOnPressed(drawer);
        bool shown = QTest::qWaitFor(
            [root] {
                for (const char* name : {"featurePage", "quickTradePage"}) {
                    QQuickItem* page = findItem(root, QLatin1String(name));
                    if (page && page->isVisible() && page->property("status").toInt() == 1 /* Loader.Ready */)
                        return true;
                }
                return false;
            },
            30000);
        // A wallet sub-screen: for a coin once the wallet knows it.
        if (shown && walletOperation >= 0) {
            auto* wallet = ProviderList::instance().get<WalletViewModel>();
            if (coin.isEmpty())
                wallet->setOperationTypeValue(walletOperation);
            else if (!QTest::qWaitFor([&] { return wallet->selectCoinByCode(coin, walletOperation); }, 30000))
                return nullptr;
            shown = QTest::qWaitFor(
                [wallet, walletOperation] { return wallet->operationTypeValue() == walletOperation; }, 30000);
        }
        return shown ? root : nullptr;
    }

    // Keys alone through the signed-in shell, on the home page and with a pair's trading page open: Tab reaches
    // every visible control once (the bar's logo, tabs, deposit, language, theme and account, the page's controls)
    // and comes back to the first; a screen reader finds a name and a control role on each.
    void keyboardReachesEveryControl_data()
    {
        QTest::addColumn<bool>("pairOpen");
        QTest::newRow("home page") << false;
        QTest::newRow("trading page") << true;
    }
    void keyboardReachesEveryControl()
    {
        QFETCH(bool, pairOpen);
        ScreenGrabber grabber;
        QQuickItem* root = signedInHome(grabber);
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QTRY_VERIFY(home()->isBottomReady());
        QTRY_COMPARE(findItem(root, QStringLiteral("accountEmail"))->property("text").toString(), home()->userEmail());
        if (pairOpen) {
            home()->selectPair(static_cast<int>(*home()->pairs().first().id), true);
            QTRY_VERIFY(findItem(root, QStringLiteral("topBarRefresh")) &&
                        findItem(root, QStringLiteral("selectorPair")));
        }
        const QList<ReaderControl> controls = readerControls(grabber.window());
        QStringList names;
        for (const ReaderControl& c : controls)
            names << c.name;
        for (const char* bar : {"logo", "Dark theme"})
            QVERIFY2(names.contains(QLatin1String(bar)), qPrintable(names.join(QLatin1Char(','))));
        QVERIFY2(!names.filter(QRegularExpression(QStringLiteral("^Language .+"))).isEmpty(),
                 qPrintable(names.join(QLatin1Char(','))));
        QVERIFY2(names.contains(QStringLiteral("Account ") + home()->userEmail()),
                 qPrintable(names.join(QLatin1Char(','))));
        const FocusWalk walk = walkTabOrder(grabber.window(), findItem(root, QStringLiteral("appBarLogoPress")), 400);
        const QStringList faults = reachFaults(walk, controls) + unnamedControls(grabber.window());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        QVERIFY(!grabber
                     .grab(pairOpen ? QStringLiteral("home_keyboard_walk_trading")
                                    : QStringLiteral("home_keyboard_walk_home"))
                     .isEmpty());
    }

    // Keys alone through every page of the shell: Tab reaches every visible control once and comes back to the
    // first, each stop shows a focus mark, and a reader finds a control role and a name on each.
    void keyboardReachesEveryPage_data() { addShellPages(); }
    void keyboardReachesEveryPage()
    {
        ScreenGrabber grabber;
        QQuickItem* root = shellPage(grabber);
        QVERIFY2(root, qPrintable(grabber.lastError()));
        // A mark that fades in is walked once it has, so its frames with and without the focus ring compare alike.
        const auto fading = [root] {
            const QQuickItem* mark = findItem(root, QStringLiteral("closeDetail"));
            return mark && mark->opacity() < 1.0;
        };
        QTRY_VERIFY_WITH_TIMEOUT(!fading(), 20000);
        // Controls that come with the page's data come first.
        QList<ReaderControl> controls;
        QStringList faults;
        QTRY_VERIFY2_WITH_TIMEOUT(
            (controls = readerControls(grabber.window()), faults = unnamedControls(grabber.window())).isEmpty(),
            qPrintable(faults.join(QLatin1Char('\n'))), 20000);
        const FocusWalk walk = walkTabOrder(grabber.window(), findItem(root, QStringLiteral("appBarLogoPress")), 700);
        faults = reachFaults(walk, controls);
        for (qsizetype i = 0; i < walk.stops.size(); ++i) {
            // The focus mark: the stop's surroundings differ from both the frame before and the unfocused window.
            const QQuickItem* stop = walk.stops.at(i);
            const QImage& frame = walk.frames.at(i);
            const qreal dpr = frame.devicePixelRatio();
            const QRectF r = walk.places.at(i);
            const QRect around = QRectF(r.topLeft() * dpr, r.size() * dpr)
                                     .toAlignedRect()
                                     .adjusted(-4, -4, 4, 4)
                                     .intersected(frame.rect());
            // A stop a clipping list shows only in part is left to the scrolling checks.
            bool whole = true;
            for (const QQuickItem* it = stop->parentItem(); it; it = it->parentItem()) {
                if (it->clip() && !it->mapRectToScene(it->boundingRect()).contains(r))
                    whole = false;
            }
            if (!whole)
                continue;
            const bool sameAsBefore = i > 0 && walk.frames.at(i - 1).copy(around) == frame.copy(around);
            if (around.isEmpty() || !sameAsBefore || walk.unfocused.copy(around) != frame.copy(around))
                continue;
            // The frames go with the fault, so a mark drawn elsewhere or covered shows itself.
            const QString tag = QStringLiteral("%1/focus_missing_%2_%3_")
                                    .arg(ScreenGrabber::screenshotDir(),
                                         QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_'))
                                    .arg(i);
            frame.save(tag + QStringLiteral("frame.png"));
            walk.unfocused.save(tag + QStringLiteral("unfocused.png"));
            const QString seen = QStringLiteral("%1 at %2,%3 %4x%5 (frames in %6*)")
                                     .arg(describe(stop))
                                     .arg(r.x())
                                     .arg(r.y())
                                     .arg(r.width())
                                     .arg(r.height())
                                     .arg(tag);
            faults << QStringLiteral("no visible focus mark: ") + seen;
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // What a reader gets from every page of the shell: every control with a role and a name, every figure shown,
    // and never a translation key, an unfilled placeholder or markup.
    void readerTreeOfEveryPage_data() { addShellPages(); }
    void readerTreeOfEveryPage()
    {
        ScreenGrabber grabber;
        QQuickItem* root = shellPage(grabber);
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QStringList faults;
        QTRY_VERIFY2_WITH_TIMEOUT((faults = unnamedControls(grabber.window()) + rawTextFaults(grabber.window()) +
                                            unreadFigures(grabber.window()))
                                      .isEmpty(),
                                  qPrintable(faults.join(QLatin1Char('\n'))), 20000);
        QVERIFY(!grabber
                     .grab(QStringLiteral("reader_page_") +
                           QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')))
                     .isEmpty());
    }

    // Every dialog over the signed-in shell, opened from a focused control: the focus starts on its first sensible
    // control; Tab reaches every control of it; a reader finds a name on the dialog and on each control, every
    // figure, and no key, placeholder or markup; closed, it gives the focus back to the control that opened it.
    void everyDialogIsReadAndWalked_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QVariantMap>("properties");
        const QString home = QStringLiteral("qrc:/qt/qml/Mirvex/Home/");
        const QString wallet = QStringLiteral("qrc:/qt/qml/Mirvex/Wallet/view/dialogs/");
        const QString security = QStringLiteral("qrc:/qt/qml/Mirvex/Security/view/dialogs/");
        const QString kit = QStringLiteral("qrc:/qt/qml/Mirvex/Dialogs/");
        QTest::newRow("help") << home + QStringLiteral("view/HelpDialog.qml") << QVariantMap{};
        QTest::newRow("connection info") << home + QStringLiteral("stream/dialogs/CheckConnectionDialog.qml")
                                         << QVariantMap{{QStringLiteral("status"), 2},
                                                        {QStringLiteral("statusText"), QStringLiteral("Connected")},
                                                        {QStringLiteral("ipText"), QStringLiteral("127.0.0.1")},
                                                        {QStringLiteral("loginTime"), QStringLiteral("14:05")}};
        QTest::newRow("generate address") << wallet + QStringLiteral("GenerateWalletDialog.qml")
                                          << QVariantMap{{QStringLiteral("fullName"), QStringLiteral("Bitcoin")}};
        QTest::newRow("convert small balances")
            << wallet + QStringLiteral("ConvertDustDialog.qml")
            << QVariantMap{{QStringLiteral("totalText"), QStringLiteral("0.51 USDT")},
                           {QStringLiteral("feeText"), QStringLiteral("0.01 USDT")},
                           {QStringLiteral("noteValues"),
                            QVariantList{QVariantMap{{QStringLiteral("value"), QStringLiteral("USDT")},
                                                     {QStringLiteral("translate"), false}},
                                         QVariantMap{{QStringLiteral("value"), QStringLiteral("USDT")},
                                                     {QStringLiteral("translate"), false}}}}};
        QTest::newRow("quick trade confirm")
            << QStringLiteral("qrc:/qt/qml/Mirvex/QuickTrade/view/dialogs/QuickTradeConfirmDialog.qml")
            << QVariantMap{{QStringLiteral("spendingCode"), QStringLiteral("usdt")},
                           {QStringLiteral("receivingCode"), QStringLiteral("btc")},
                           {QStringLiteral("spendingText"), QStringLiteral("1,000")},
                           {QStringLiteral("receivingText"), QStringLiteral("0.0125")},
                           {QStringLiteral("remainingMs"), 30000},
                           {QStringLiteral("totalMs"), 30000}};
        QTest::newRow("cancel withdrawal") << QStringLiteral("qrc:/qt/qml/Mirvex/History/view/CancelWithdrawDialog.qml")
                                           << QVariantMap{{QStringLiteral("coinName"), QStringLiteral("Bitcoin")},
                                                          {QStringLiteral("amountText"), QStringLiteral("0.5 BTC")}};
        for (const char* name : {"ApiKeySecurityCodesDialog", "Setup2FADialog", "Enable2FADialog", "Input2FAKeyDialog",
                                 "GenerateApiKeyDialog", "CopyKeysDialog", "RevokeApiKeyDialog", "RevokeSessionDialog"})
            QTest::newRow(name) << security + QLatin1String(name) + QStringLiteral(".qml") << QVariantMap{};
        QTest::newRow("code") << kit + QStringLiteral("OtpDialog.qml") << QVariantMap{};
        QTest::newRow("text") << kit + QStringLiteral("TextDialog.qml")
                              << QVariantMap{{QStringLiteral("title"), QStringLiteral("error_text")},
                                             {QStringLiteral("text"), QStringLiteral("check_ping_desc")}};
    }
    void everyDialogIsReadAndWalked()
    {
        QFETCH(QString, kind);
        QFETCH(QVariantMap, properties);
        registerAccountPages();
        ScreenGrabber grabber;
        QQuickItem* root = signedInHome(grabber);
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QTRY_VERIFY(home()->isBottomReady());
        QPointer<QQuickItem> opener = findItem(root, QStringLiteral("appBarLogoPress"));
        opener->forceActiveFocus(Qt::TabFocusReason);
        auto builder = std::make_shared<DialogBuilder>([root] { return root; });
        DI::locator().registerInstance<IDialogBuilder>(builder);
        auto shown = startTask(builder->platformSpecific(QUrl(kind), properties));
        QTRY_COMPARE(builder->openDialogs(), 1);
        QPointer<DialogRoute> route = builder->topRoute();
        QTRY_VERIFY(findItem(route, QStringLiteral("alertBox")) &&
                    findItem(route, QStringLiteral("alertBox"))->height() > 0);
        QWindow* window = grabber.window();
        const auto inside = [route](const QQuickItem* item) { return item && route && route->isAncestorOf(item); };
        QTRY_VERIFY2(inside(grabber.window()->activeFocusItem()) &&
                         grabber.window()->activeFocusItem()->activeFocusOnTab(),
                     qPrintable(describe(grabber.window()->activeFocusItem())));

        QStringList faults;
        QTRY_VERIFY2_WITH_TIMEOUT((faults = unnamedControls(grabber.window()) + rawTextFaults(grabber.window()) +
                                            unreadFigures(grabber.window(), route))
                                      .isEmpty(),
                                  qPrintable(faults.join(QLatin1Char('\n'))), 20000);
        QList<ReaderControl> controls;
        for (const ReaderControl& c : readerControls(grabber.window())) {
            if (inside(c.item))
                controls << c;
        }
        const FocusWalk walk = walkTabOrder(grabber.window(), grabber.window()->activeFocusItem(), 60);
        faults = reachFaults(walk, controls);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        QVERIFY(
            !grabber.grab(QStringLiteral("reader_dialog_") + QString::fromLatin1(QTest::currentDataTag())).isEmpty());

        builder->closeTopDialog();
        QTRY_VERIFY(shown->done);
        QTRY_COMPARE(window->focusObject(), opener.data());
    }

    // What a screen reader lists in the signed-in shell: the bar's logo, page tabs, deposit, language, theme and
    // account by role and name, every pressable with a control role and a name, and no label offered as a stop.
    void readerTreeOfTheHomeShell()
    {
        ScreenGrabber grabber;
        QQuickItem* root = signedInHome(grabber);
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QTRY_VERIFY(home()->isBottomReady());
        QTRY_COMPARE(findItem(root, QStringLiteral("accountEmail"))->property("text").toString(), home()->userEmail());
        QStringList tree;
        for (const ReaderControl& c : readerControls(grabber.window()))
            tree << QStringLiteral("%1:%2").arg(int(c.role), 0, 16).arg(c.name);
        const QString dump = tree.join(QLatin1Char('\n'));
        const auto has = [&tree](QAccessible::Role role, const QString& name) {
            return tree.contains(QStringLiteral("%1:%2").arg(int(role), 0, 16).arg(name));
        };
        QVERIFY2(has(QAccessible::Button, QStringLiteral("logo")), qPrintable(dump));
        QVERIFY2(has(QAccessible::Button, Translations::instance()->tr(QStringLiteral("WALLET_BUTTON_BASE_DEPOSIT"))),
                 qPrintable(dump));
        QVERIFY2(has(QAccessible::CheckBox, QStringLiteral("Dark theme")), qPrintable(dump));
        QVERIFY2(
            !tree.filter(QRegularExpression(QStringLiteral("^%1:Language .+").arg(int(QAccessible::ButtonMenu), 0, 16)))
                 .isEmpty(),
            qPrintable(dump));
        QVERIFY2(has(QAccessible::ButtonMenu, Translations::instance()->tr(QStringLiteral("account_text")) +
                                                  QLatin1Char(' ') + home()->userEmail()),
                 qPrintable(dump));
        QVERIFY2(
            tree.filter(QRegularExpression(QStringLiteral("^%1:.+").arg(int(QAccessible::PageTab), 0, 16))).size() >= 5,
            qPrintable(dump));
        QStringList faults = unnamedControls(grabber.window());
        for (const ReaderNode& node : readerNodes(grabber.window())) {
            if (node.role == QAccessible::StaticText && node.state.focusable)
                faults << QStringLiteral("focusable label: ") + describeNode(node);
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        QVERIFY(!grabber.grab(QStringLiteral("home_reader_tree")).isEmpty());
    }

    // A language change is one settings update; the current language sends nothing; a guest's stays local.
    void languageChoiceSendsOneUpdate()
    {
        ScreenGrabber grabber;
        QQuickItem* root = signedInHome(grabber);
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QTRY_VERIFY(home()->isBottomReady());
        auto* settings = root->findChild<AppBarSettings*>();
        QVERIFY(settings);
        QSignalSpy sent(settings, &AppBarSettings::settingsSent);
        // The bar shows the current language's flag beside its name.
        // (The picture is built anew when the language changes, so it is looked up each time.)
        const auto flagPath = [root] {
            QQuickItem* flag = findItem(root, QStringLiteral("languageFlag"));
            return flag ? flag->property("path").toString() : QString();
        };
        QVERIFY(!settings->currentFlag().isEmpty());
        QTRY_COMPARE(flagPath(), settings->currentFlag());
        const int before = calls("/api/v2/user/settings");
        QVERIFY(!settings->chooseLanguage(settings->currentLabel()));
        QVERIFY(settings->chooseLanguage(QStringLiteral("Français")));
        QTRY_COMPARE(flagPath(), settings->currentFlag());
        QVERIFY(sent.wait(30000));
        QCOMPARE(sent.first().first().toBool(), true);
        QCOMPARE(calls("/api/v2/user/settings"), before + 1);
        const boost::json::object call = m_sim.lastCall(QStringLiteral("/api/v2/user/settings"));
        QCOMPARE(call.at("method").as_string(), "PUT");
        QVERIFY(home()->account().user()->settings->language == QStringLiteral("fr"));
        QVERIFY(!settings->chooseLanguage(QStringLiteral("Français")));
        QCoreApplication::processEvents();
        QCOMPARE(calls("/api/v2/user/settings"), before + 1);
    }
};

MIRVEX_TEST(TestHomeScreens)
#include "tst_home_screens.moc"
