/*
 * Drives the two e-mail entry screens from route to result: a path is turned into a QML URL with
 * properties, ScreenGrabber loads it, and the test works the items it finds by name. Before each
 * data row init rebuilds the shared singletons, so view models come from ProviderList, services
 * from the locator, and opened pages land in the fake navigation's stack. Requests go to one
 * simulated exchange, started once and reset per row, whose call record shows whether a press sent
 * something. Environment, locator and providers are set up before the branding is applied.
 */
#include "core/managers/di/di.h"
#include "core/managers/env/env.h"
#include "core/managers/localisation/language_file_manager.h"
#include "core/managers/localisation/translations.h"
#include "core/managers/navigation/route_table.h"
#include "core/managers/network/network_manager.h"
#include "core/managers/storage/local_file_manager.h"
#include "core/network/fakes.h"
#include "core/providers/language_provider.h"
#include "core/providers/provider_list.h"
#include "core/providers/theme_provider.h"
#include "core/responsiveness/responsive.h"
#include "core/widgets/images/tls_network_factory.h"
#include "features/auth/auth_registration.h"
#include "features/auth/kit_branding.h"
#include "features/auth/service/auth_service.h"
#include "features/auth/view_model/account_recovery_view_model.h"
#include "features/auth/view_model/request_email_view_model.h"
#include "features/home/store/account_store.h"
#include "features/home/store/catalogue_store.h"
#include "features/home/view_model/home_view_model.h"
#include "features/splash/service/splash_service.h"
#include "features/splash/view_model/splash_view_model.h"
#include "find_item.h"
#include "memory_settings.h"
#include "product/constants/icon_keys.h"
#include "product/constants/link_keys.h"
#include "product/theme/theme.h"
#include "qml_checks/accessible_tree.h"
#include "run_task.h"
#include "screen_grabber.h"
#include "sim_exchange.h"
#include "test_base.h"
#include "test_registry.h"

#include <QQuickItem>
#include <QTest>

using namespace mirvex;
using namespace mirvex::test;

namespace {

// Stands in for a user's typing: the text is written as a property, then the field's own edit
// handler is run. The handler is looked up by name at run time, so renaming it in QML has to be
// matched here.
void typeInto(QQuickItem* field, const QString& text)
{
    field->setProperty("text", text);
    QMetaObject::invokeMethod(field, "_applyEdit");
}

} // namespace

// The account recovery and request-e-mail screens as their routes build them, with the simulated exchange's kit,
// on a desktop window and a mobile-shaped one.
class TestRecoveryScreens : public TestBase
{
    Q_OBJECT
private Q_SLOTS:
    // Runs once, ahead of the rows. The routes must be registered before screens() asks RouteTable
    // for one, and the exchange must be running before init reads its address.
    void initTestCase()
    {
        TestBase::initTestCase();
        registerAuthRoutes();
        QVERIFY(m_sim.start());
    }

    // Qt Test calls this before each data row, so a row starts with new fakes, an empty provider
    // list and cleared icon and link keys.
    void init()
    {
        TestBase::init();
        // screens() expects a call count of zero after the refused press, so calls sent by an
        // earlier row must not carry over.
        m_sim.reset();
        Env::instance().loadFromText(QStringLiteral("APP_NAME=Mirvex\nPROD_BASE=") + m_sim.prodBase() +
                                     QLatin1Char('\n'));
        LocalFileManager::instance().setAppDirectory(storeDir());
        LanguageFileManager::instance().setPath(storeDir());
        LanguageProvider::resetLanguage();
        ThemeProvider::resetKits();
        IconKeys::setIcons({});
        LinkKeys::setLinks({});
        DI::locator().reset();
        DI::locator().allowReassignment(true);
        m_log = std::make_shared<FakeLog>();
        DI::locator().registerInstance<ILogManager>(m_log);
        m_navigation = std::make_shared<FakeNavigation>();
        // Starting from one known page lets screens() compare the whole stack: unchanged after a
        // refused press, one entry longer after a good one.
        m_navigation->stack = QStringList{QStringLiteral("/login")};
        DI::locator().registerInstance<INavigationManager>(m_navigation);
        // Both services share this one manager, and the fake connectivity keeps the machine's own
        // network state out of the result.
        m_network = std::make_shared<NetworkManager>(m_log, std::make_shared<FakeConnectivity>());
        DI::locator().registerInstance<ISplashService>(std::make_shared<SplashService>(m_network));
        DI::locator().registerInstance<IAuthService>(std::make_shared<AuthService>(m_network));
        ProviderList& list = ProviderList::instance();
        list.clear();
        // The list receives factories, not objects, and they have to be in place before the QML
        // that uses these view models is loaded.
        list.declare<HomeViewModel>(
            [] { return new HomeViewModel(std::make_shared<AccountStore>(), std::make_shared<CatalogueStore>()); });
        list.declare<SplashViewModel>([] { return new SplashViewModel(nullptr); });
        list.declare<AccountRecoveryViewModel>([] { return new AccountRecoveryViewModel(nullptr); });
        list.declare<RequestEmailViewModel>([] { return new RequestEmailViewModel(nullptr); });

        // Comes last because the kit is taken from the simulated exchange through what was set up
        // above. A failure here ends the row before a screen is loaded.
        QVERIFY(m_branding.apply());
    }

    // Takes things down in the opposite order to init: the branding goes while the network manager
    // and the locator are still there, and the base class comes last.
    void cleanup()
    {
        m_branding.release();
        m_network.reset();
        DI::locator().reset();
        TestBase::cleanup();
    }

    // Two paths are crossed with a wide and a narrow window. The last column is the base name of
    // the pictures; screens() adds "_invalid" for the refused state, as in
    // "account_recovery_mobile_invalid".
    void screens_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("apiPath");
        QTest::addColumn<QString>("next");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("file");
        const QString recovery = QStringLiteral("/account-recovery");
        const QString request = QStringLiteral("/request-email");
        QTest::newRow("recovery desktop") << recovery << "AccountRecoveryScreen"
                                          << "/api/v2/reset-password"
                                          << "/password-reset-sent" << QSize(1280, 720) << "account_recovery_desktop";
        QTest::newRow("recovery mobile") << recovery << "AccountRecoveryScreen"
                                         << "/api/v2/reset-password"
                                         << "/password-reset-sent" << QSize(412, 860) << "account_recovery_mobile";
        QTest::newRow("request desktop") << request << "RequestEmailScreen"
                                         << "/api/v2/verify"
                                         << "/email-sent" << QSize(1280, 720) << "request_email_desktop";
        QTest::newRow("request mobile") << request << "RequestEmailScreen"
                                        << "/api/v2/verify"
                                        << "/email-sent" << QSize(412, 860) << "request_email_mobile";
    }
    // The screen shows with its button off; an invalid address shows the field's message and sends nothing;
    // a valid one enables the button and its press opens the next page.
    void screens()
    {
        QFETCH(QString, path);
        QFETCH(QString, screen);
        QFETCH(QString, apiPath);
        QFETCH(QString, next);
        QFETCH(QSize, size);
        QFETCH(QString, file);
        // Set before loading, and to the same size the grabber gets, so the layout has the right
        // shape from its first evaluation.
        Responsive::instance()->setWindowSize(QSizeF(size));
        const ScreenRoute route = RouteTable::screenFor(ScreenConfig{path});
        QCOMPARE(route.screenName, screen);

        ScreenGrabber grabber;
        // A QML engine takes its network factory before it runs QML, so this has to precede
        // loadUrl.
        TlsNetworkAccessManagerFactory::install(grabber.engine());
        QQuickItem* root = grabber.loadUrl(route.url, size, route.properties);
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QVERIFY(findItem(root, QStringLiteral("formCard")));
        QVERIFY(findItem(root, QStringLiteral("firstLine")) && findItem(root, QStringLiteral("secondLine")));
        QQuickItem* button = findItem(root, QStringLiteral("actionButton"));
        QQuickItem* email = findItem(root, QStringLiteral("emailField"));
        QQuickItem* frame = findItem(root, QStringLiteral("formBox"));
        QVERIFY(button && email && frame);
        QVERIFY(!button->isEnabled());

        // Text of whatever form turns the button on; the address is checked at the press. That is
        // why this invalid one has to enable the button first.
        typeInto(email, QStringLiteral("not-an-email"));
        QTRY_VERIFY(button->isEnabled());
        QMetaObject::invokeMethod(frame, "pressActionButton");
        QTRY_VERIFY(!email->property("validationMessage").toString().isEmpty());
        // at() throws on an absent key, so this counts on the exchange reporting a count for a
        // path that was not called.
        QCOMPARE(m_sim.lastCall(apiPath).at("count").to_number<int>(), 0);
        QCOMPARE(m_navigation->stack, QStringList{"/login"});
        QVERIFY(!grabber.grab(file + QStringLiteral("_invalid")).isEmpty());

        // Emptying the field turns the button off again, so the next wait proves that the valid
        // address enabled it and not the text left from before.
        typeInto(email, QString());
        QTRY_VERIFY(!button->isEnabled());
        typeInto(email, QStringLiteral("demo@mirvex.example"));
        QTRY_VERIFY(button->isEnabled());
        const QString saved = grabber.grab(file);
        QVERIFY(!saved.isEmpty());
        qInfo() << "saved" << saved;

        // Keyboard and screen reader: every control is named and is a Tab stop, in reading order; Space presses.
        QQuickWindow* window = grabber.window();
        const QStringList unnamed = unnamedControls(window);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1Char('\n'))));
        const QList<QQuickItem*> stops = tabCycle(window);
        // A lower bound, so that the order check below cannot pass on a nearly empty cycle.
        QVERIFY(stops.size() >= 3);
        const QStringList order = tabOrderFaults(window, stops);
        QVERIFY2(order.isEmpty(), qPrintable(order.join(QLatin1Char('\n'))));
        QVERIFY(stops.contains(button));
        // The key press goes to the item with active focus, and the Tab reason makes the focus
        // count as reached by keyboard.
        button->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(window, Qt::Key_Space);
        // The page opens after the exchange has answered, hence the long wait. The inner
        // parentheses keep the comma in the list from splitting the macro's arguments.
        QTRY_COMPARE_WITH_TIMEOUT(m_navigation->stack, (QStringList{"/login", next}), 20000);
    }

private:
    SimExchange m_sim;
    std::shared_ptr<FakeLog> m_log;
    std::shared_ptr<FakeNavigation> m_navigation;
    std::shared_ptr<NetworkManager> m_network;
    test::KitBranding m_branding;
};

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// below the definition.
MIRVEX_TEST(TestRecoveryScreens)
#include "tst_recovery_screens.moc"
