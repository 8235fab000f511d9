/*
 * Loads the sign-in page in an off-test window object, drives it by properties, keys and
 * view-model calls, and checks layout, focus order, accessibility and branding, saving pictures
 * along the way. The exchange is started once; init then resets the process-wide singletons,
 * registers the fakes and view-model factories, and applies the kit last. Most tests set the
 * window size, ask the route table for the login route, load its URL with its properties and look
 * items up by object name. The page and the tests reach the same login view model through the
 * provider list, so a change made in C++ shows up on screen.
 */
#include "core/extensions/settings_box_provider_settings.h"
#include "core/managers/di/di.h"
#include "core/managers/env/env.h"
#include "core/managers/localisation/language_file_manager.h"
#include "core/managers/localisation/translations.h"
#include "core/managers/navigation/navigation_manager.h"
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
#include "features/auth/view_model/login_view_model.h"
#include "features/home/store/account_store.h"
#include "features/home/store/catalogue_store.h"
#include "features/home/view_model/home_view_model.h"
#include "features/splash/service/splash_service.h"
#include "features/splash/splash_service_setup.h"
#include "features/splash/view_model/splash_view_model.h"
#include "find_item.h"
#include "language_fixture.h"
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

#include <QJSValue>
#include <QQuickItem>
#include <QTest>

using namespace mirvex;
using namespace mirvex::test;

// The sign-in screen as the route "/login" builds it, with the simulated exchange's kit applied, on a desktop
// window and a mobile-shaped one.
class TestLoginScreen : public TestBase
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        TestBase::initTestCase();
        // The routes are registered before a test asks the route table for the login screen.
        registerAuthRoutes();
        QVERIFY(m_sim.start());
    }

    void init()
    {
        TestBase::init();
        // The base address points at the local simulator, so it must be loaded after the exchange
        // has started and before the network layer is registered below.
        Env::instance().loadFromText(QStringLiteral("APP_NAME=Mirvex\nPROD_BASE=") + m_sim.prodBase() +
                                     QLatin1Char('\n'));
        LocalFileManager::instance().setAppDirectory(storeDir());
        LanguageFileManager::instance().setPath(storeDir());
        // Language, kits, icons and links live in singletons that outlast a test. They are put
        // back here so that one test's theme or language does not leak into the next.
        LanguageProvider::resetLanguage();
        ThemeProvider::resetKits();
        IconKeys::setIcons({});
        LinkKeys::setLinks({});
        m_log = std::make_shared<FakeLog>();
        m_network = registerSplashService(m_log, std::make_shared<FakeConnectivity>());
        m_navigation = std::make_shared<FakeNavigation>();
        // Registered under the interface, the fake records page changes made by the view models
        // instead of carrying them out.
        DI::locator().registerInstance<INavigationManager>(m_navigation);
        ProviderList::instance().clear();
        // The provider list gets factories in place of finished objects. The home and login view
        // models are built with stores of their own, so they share no account or catalogue state
        // through these constructors.
        ProviderList::instance().declare<HomeViewModel>(
            [] { return new HomeViewModel(std::make_shared<AccountStore>(), std::make_shared<CatalogueStore>()); });
        ProviderList::instance().declare<LoginViewModel>(
            [] { return new LoginViewModel(std::make_shared<AccountStore>(), std::make_shared<CatalogueStore>()); });
        ProviderList::instance().declare<SplashViewModel>([] { return new SplashViewModel(nullptr); });

        // The kit comes last: the icon and link resets above would wipe what it sets, and it needs
        // the network and providers to be in place.
        QVERIFY(m_branding.apply());
    }

    void cleanup()
    {
        // The branding is released first, while the network and the locator still exist; the
        // locator is emptied after this class has let go of its network manager.
        m_branding.release();
        m_network.reset();
        DI::locator().reset();
        TestBase::cleanup();
    }

    void brandedLoginCard_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("desktop");
        // The boarding image is expected in the wide window and hidden in the narrow one; the file
        // name keeps the two pictures apart.
        QTest::newRow("desktop") << QSize(1280, 720) << "login_desktop" << true;
        QTest::newRow("mobile") << QSize(412, 860) << "login_mobile" << false;
    }
    void brandedLoginCard()
    {
        QFETCH(QSize, size);
        QFETCH(QString, file);
        QFETCH(bool, desktop);
        // The size is set before the page is loaded, so the layout is built for that shape from
        // the start.
        Responsive::instance()->setWindowSize(QSizeF(size));
        const ScreenRoute route = RouteTable::screenFor(ScreenConfig::login());
        QCOMPARE(route.screenName, QStringLiteral("LoginScreen"));

        ScreenGrabber grabber;
        // The factory has to be installed before the engine loads anything, because the engine
        // creates its network managers from it when images are first requested.
        TlsNetworkAccessManagerFactory::install(grabber.engine());
        QQuickItem* root = grabber.loadUrl(route.url, size, route.properties);
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QQuickItem* boarding = findItem(root, QStringLiteral("boardingImage"));
        QVERIFY(boarding);
        QCOMPARE(boarding->isVisible(), desktop);
        // Status 1 is Image.Ready. The kit's picture loads asynchronously, hence the long wait; on
        // the narrow window the image is hidden and its loading is not checked.
        if (desktop)
            QTRY_COMPARE_WITH_TIMEOUT(boarding->property("status").toInt(), 1, 30000);
        // A failed check inside the helper returns from the helper alone, so the call stands last
        // and nothing here runs on after a failure.
        checkAndGrab(root, grabber, file);
    }

    // The sign-in screen in both right-to-left scripts, German and Japanese, in both themes.
    void everyScript_data() { LanguageFixture::screens_data(); }
    void everyScript()
    {
        QFETCH(QString, language);
        QFETCH(QString, theme);
        // The language and then the theme are switched before the page is loaded, so the first
        // layout already has the right text direction and colours.
        LanguageFixture languages(storeDir());
        QVERIFY(languages.use(*LanguagesHelpers::fromName(language)));
        m_branding.use(theme);
        Responsive::instance()->setWindowSize(QSizeF(1280, 720));
        const ScreenRoute route = RouteTable::screenFor(ScreenConfig::login());
        ScreenGrabber grabber;
        TlsNetworkAccessManagerFactory::install(grabber.engine());
        QQuickItem* root = grabber.loadUrl(route.url, {1280, 720}, route.properties);
        QVERIFY2(root, qPrintable(grabber.lastError()));
        // Waiting for the picture keeps the saved image from showing an unfinished background.
        QTRY_COMPARE_WITH_TIMEOUT(findItem(root, QStringLiteral("boardingImage"))->property("status").toInt(), 1,
                                  30000);
        // The language and theme go into the file name, so one row does not overwrite the picture
        // of another.
        QVERIFY(!grabber.grab(QStringLiteral("script_login_%1_%2").arg(language, theme)).isEmpty());
    }

    // Without the kit's boarding image, the desktop frame shows the one shipped for the current theme.
    void shippedBoardingImage()
    {
        // init has applied the kit's icons already, so they are emptied again to make the frame
        // fall back to the shipped picture.
        IconKeys::setIcons({});
        Responsive::instance()->setWindowSize(QSizeF(1280, 720));
        ScreenGrabber grabber;
        QQuickItem* root = grabber.loadInline(R"(
            import QtQuick
            import Mirvex.Auth
            FormBox { anchors.fill: parent; title: "login_text" })",
                                              {1280, 720});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QQuickItem* boarding = findItem(root, QStringLiteral("boardingImage"));
        QVERIFY(boarding);
        // The expected file follows the current theme rather than being fixed, so the check holds
        // for a light or a dark start.
        QCOMPARE(boarding->property("source").toUrl(),
                 QUrl(Theme::instance()->isLight() ? QStringLiteral("qrc:/assets/static/light-background.png")
                                                   : QStringLiteral("qrc:/assets/static/dark-background.jpg")));
        QTRY_COMPARE_WITH_TIMEOUT(boarding->property("status").toInt(), 1, 30000);
        // Decoded no larger than the window.
        QVERIFY(boarding->property("implicitWidth").toDouble() <= 1280.0);
        QVERIFY(!grabber.grab(QStringLiteral("form_box_shipped_background")).isEmpty());
    }

    // The frame's optional parts: no main button without its text and action, no subtitle line without its
    // three parts, a button without an enabling rule stays enabled, and the back arrow only over a page below.
    void formBoxParts()
    {
        Responsive::instance()->setWindowSize(QSizeF(1280, 720));
        ScreenGrabber grabber;
        // The first box has a subtitle and its button text but no action, which must be enough to
        // hide the whole line. The second has each part and gives no enabling rule.
        QQuickItem* root = grabber.loadInline(R"(
            import QtQuick
            import Mirvex.Auth
            Item {
                FormBox { objectName: "bare"; anchors.fill: parent; title: "bare"; translateTitle: false
                          subtitle: "login_login_to"; subtitleButtonText: "login_cant_login" }
                FormBox { objectName: "full"; anchors.fill: parent; title: "login_text"; buttonText: "login_text"
                          pressAction: () => null; subtitle: "login_login_to"
                          subtitleButtonText: "login_cant_login"; subtitleAction: () => null }
            })",
                                              {1280, 720});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QQuickItem* bare = findItem(root, QStringLiteral("bare"));
        QQuickItem* full = findItem(root, QStringLiteral("full"));
        QVERIFY(bare && full);
        QVERIFY(!findItem(bare, QStringLiteral("actionButton"))->isVisible());
        QVERIFY(!findItem(bare, QStringLiteral("subtitleRow"))->isVisible());
        QVERIFY(findItem(full, QStringLiteral("actionButton"))->isVisible());
        QVERIFY(findItem(full, QStringLiteral("actionButton"))->isEnabled());
        QVERIFY(findItem(full, QStringLiteral("subtitleRow"))->isVisible());

        // The arrow follows the real navigation manager, not the fake registered in init, so the
        // pages are set on the singleton itself.
        NavigationManager* navigation = NavigationManager::instance();
        navigation->setInitialRoutePath(ScreenConfig::login());
        QVERIFY(!findItem(full, QStringLiteral("backButton"))->isVisible());
        // A second page on top of the login page gives the arrow somewhere to go back to.
        navigation->setNewRoutePath(ScreenConfig{QStringLiteral("/signup")});
        QTRY_VERIFY(findItem(full, QStringLiteral("backButton"))->isVisible());
        Responsive::instance()->setWindowSize(QSizeF(412, 860));
        QTRY_VERIFY(!findItem(full, QStringLiteral("backButton"))->isVisible()); // mobile: no arrow
        // The singleton outlives this test, so it is left with the login page as its root and no
        // sign-up page on top.
        navigation->setInitialRoutePath(ScreenConfig::login());
    }

    // Coming back after the page was left (its view model reset the fields): LOGIN is off again, and an empty
    // field reports "required" rather than a length rule.
    void emptyFieldsAfterComingBack()
    {
        Responsive::instance()->setWindowSize(QSizeF(1280, 720));
        const ScreenRoute route = RouteTable::screenFor(ScreenConfig::login());
        ScreenGrabber grabber;
        QQuickItem* root = grabber.loadUrl(route.url, {1280, 720}, route.properties);
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QQuickItem* button = findItem(root, QStringLiteral("actionButton"));
        QQuickItem* email = findItem(root, QStringLiteral("emailField"));
        QQuickItem* password = findItem(root, QStringLiteral("passwordField"));
        // Setting the text from C++ is not a user edit, so the field's own edit handler is invoked
        // afterwards to pass the value on. The button is enabled only once both fields have gone
        // through this.
        email->setProperty("text", QStringLiteral("demo@mirvex.example"));
        QMetaObject::invokeMethod(email, "_applyEdit");
        password->setProperty("text", QStringLiteral("Demo-Passw0rd"));
        QMetaObject::invokeMethod(password, "_applyEdit");
        QTRY_VERIFY(button->isEnabled());

        auto* vm = ProviderList::instance().get<LoginViewModel>();
        // Leaving and returning are played on the same view model while the page stays loaded, so
        // the fields must follow the reset through their bindings.
        vm->disposeView();
        vm->initView();
        QTRY_COMPARE(email->property("text").toString(), QString());
        QTRY_VERIFY(!button->isEnabled());

        // The rule is a JavaScript function held in a property. It is called directly with an
        // empty string, and its answer is compared with the translated text, so the check does not
        // depend on the language.
        QJSValue validator = password->property("validator").value<QJSValue>();
        QVERIFY(validator.isCallable());
        QCOMPARE(validator.call({QJSValue(QString())}).toString(),
                 Translations::instance()->tr(QStringLiteral("VALIDATIONS_REQUIRED")));
    }

    // Keyboard alone: Tab walks the links, fields and buttons in reading order and wraps without a hidden stop;
    // Enter presses; a screen reader finds a role and a name on every control.
    void keyboardAndScreenReader()
    {
        Responsive::instance()->setWindowSize(QSizeF(1280, 720));
        const ScreenRoute route = RouteTable::screenFor(ScreenConfig::login());
        ScreenGrabber grabber;
        QQuickItem* root = grabber.loadUrl(route.url, {1280, 720}, route.properties);
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QQuickWindow* window = grabber.window();
        QQuickItem* email = findItem(root, QStringLiteral("emailField"));
        QQuickItem* password = findItem(root, QStringLiteral("passwordField"));
        // Both fields are filled first because a disabled button takes no focus and would be
        // missing from the Tab chain tested below.
        email->setProperty("text", QStringLiteral("demo@mirvex.example"));
        QMetaObject::invokeMethod(email, "_applyEdit");
        password->setProperty("text", QStringLiteral("Demo-Passw0rd"));
        QMetaObject::invokeMethod(password, "_applyEdit");
        QQuickItem* button = findItem(root, QStringLiteral("actionButton"));
        QTRY_VERIFY(button->isEnabled());

        // The faults come back as a list and are printed together, so one run names each control
        // that lacks a role or a name.
        const QStringList faults = unnamedControls(window);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        const QStringList links = accessibleNames(window, QAccessible::Link);
        QVERIFY2(links.size() >= 3, qPrintable(links.join(QLatin1Char(','))));

        // For the links, focus sits on the inner press area and not on the text item, so that is
        // the item to compare.
        const auto area = [](QQuickItem* text) { return findItem(text, QStringLiteral("pressArea")); };
        // The expected reading order, starting from the recovery link under the title. The tests
        // below use positions in it, so adding a control shifts them.
        const QList<QQuickItem*> order{
            area(findItem(root, QStringLiteral("subtitleButton"))),
            email->property("input").value<QQuickItem*>(),
            password->property("input").value<QQuickItem*>(),
            findItem(root, QStringLiteral("visibilityButton")),
            button,
            area(findItem(findItem(root, QStringLiteral("signupLink")), QStringLiteral("button"))),
            area(findItem(findItem(root, QStringLiteral("guestLink")), QStringLiteral("button")))};
        // A missing item would otherwise crash at the first focus call; here it ends the test with
        // a failed check.
        for (QQuickItem* item : order)
            QVERIFY(item);
        // Focus is placed on the first stop by hand, since the walk needs a known start.
        order.first()->forceActiveFocus(Qt::TabFocusReason);
        // The loop presses Tab once per stop, and the modulo closes the circle: with 7 stops, i =
        // 7 gives index 0, so the last press must return to the first link. A hidden extra stop
        // would put the focus out of step.
        for (int i = 1; i <= order.size(); ++i) {
            QTest::keyClick(window, Qt::Key_Tab);
            QTRY_VERIFY2(order.at(i % order.size())->hasActiveFocus(),
                         qPrintable(QStringLiteral("stop %1: %2")
                                        .arg(i)
                                        .arg(window->activeFocusItem() ? window->activeFocusItem()->objectName()
                                                                       : QStringLiteral("none"))));
            // The picture is taken while the button holds the focus, so its focus mark can be
            // seen.
            if (order.at(i % order.size()) == button)
                QVERIFY(!grabber.grab(QStringLiteral("login_focus_sign_in")).isEmpty());
        }

        // Enter on the sign-up link follows it.
        order.at(5)->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(window, Qt::Key_Return);
        QTRY_VERIFY(!m_navigation->stack.isEmpty() && m_navigation->stack.last() == QStringLiteral("/signup"));
    }

    // What a screen reader finds on the sign-in screen: LOGIN switched off until both fields are filled, labels as
    // static texts that take no focus, each link once, and the password field as a password field that never
    // gives out what was typed.
    void readerTreeOfTheSignInScreen()
    {
        Responsive::instance()->setWindowSize(QSizeF(1280, 720));
        const ScreenRoute route = RouteTable::screenFor(ScreenConfig::login());
        ScreenGrabber grabber;
        QQuickItem* root = grabber.loadUrl(route.url, {1280, 720}, route.properties);
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QQuickWindow* window = grabber.window();
        QQuickItem* button = findItem(root, QStringLiteral("actionButton"));
        // The interface is kept and asked for its state again after typing, which shows that the
        // accessible state follows the button while the page is open.
        QAccessibleInterface* login = QAccessible::queryAccessibleInterface(button);
        QVERIFY(login);
        QVERIFY(login->state().disabled);
        QVERIFY(!login->state().focusable);

        QQuickItem* email = findItem(root, QStringLiteral("emailField"));
        QQuickItem* password = findItem(root, QStringLiteral("passwordField"));
        email->setProperty("text", QStringLiteral("demo@mirvex.example"));
        QMetaObject::invokeMethod(email, "_applyEdit");
        auto* passwordInput = password->property("input").value<QQuickItem*>();
        // The password is typed with real key events, unlike the e-mail, so the accessible text is
        // tested against input that went through the control itself.
        passwordInput->forceActiveFocus();
        for (const char c : QByteArrayLiteral("Demo-Passw0rd"))
            QTest::keyClick(window, c);
        QTRY_VERIFY(button->isEnabled());
        QVERIFY(!login->state().disabled);

        // The tree is read after typing, when a leak of the password could show. Faults are
        // collected rather than stopping at the first one, and the full dump is kept for the
        // failure message.
        const QList<ReaderNode> nodes = readerNodes(window);
        QStringList dump;
        QStringList faults;
        QStringList links;
        QStringList labels;
        for (const ReaderNode& node : nodes) {
            dump << describeNode(node);
            if (node.role == QAccessible::StaticText) {
                labels << node.name;
                // A label that can take focus would be an extra Tab stop with nothing to do on it.
                if (node.state.focusable)
                    faults << QStringLiteral("focusable label: ") + describeNode(node);
            }
            if (node.role == QAccessible::Link)
                links << node.name;
            for (const QString& text : node.texts) {
                // Searching for the tail of the password also catches a text that holds just part
                // of what was typed.
                if (text.contains(QLatin1String("Passw0rd")))
                    faults << QStringLiteral("typed password read out: ") + describeNode(node);
            }
        }
        for (const QString& link : std::as_const(links)) {
            // A link counts as read twice if its name occurs on two link nodes, or if a static
            // text beside it carries the same name.
            if (links.count(link) > 1 || labels.contains(link))
                faults << QStringLiteral("link read twice: ") + link;
        }
        QAccessibleInterface* field = QAccessible::queryAccessibleInterface(passwordInput);
        QVERIFY(field);
        QCOMPARE(field->role(), QAccessible::EditableText);
        // This state tells a screen reader to treat the input as hidden text; the role alone is
        // the same as for the e-mail field.
        QVERIFY(field->state().passwordEdit);
        // Each field is read by its label.
        QCOMPARE(field->text(QAccessible::Name), QStringLiteral("Password"));
        QAccessibleInterface* emailNode =
            QAccessible::queryAccessibleInterface(email->property("input").value<QQuickItem*>());
        QVERIFY(emailNode);
        QCOMPARE(emailNode->text(QAccessible::Name), QStringLiteral("Email"));
        QVERIFY2(faults.isEmpty(),
                 qPrintable(faults.join(QLatin1Char('\n')) + QStringLiteral("\n--\n") + dump.join(QLatin1Char('\n'))));
        QVERIFY(!grabber.grab(QStringLiteral("login_reader_tree")).isEmpty());
    }

private:
    // Shared checks for both window shapes: the empty form, the filled form and the session-ended
    // notice, with a picture of the last two. It expects a freshly loaded page, since it starts by
    // requiring the button to be off.
    static void checkAndGrab(QQuickItem* root, ScreenGrabber& grabber, const QString& file)
    {
        QVERIFY(findItem(root, QStringLiteral("formCard")));
        QQuickItem* button = findItem(root, QStringLiteral("actionButton"));
        QVERIFY(button);
        QVERIFY(!button->isEnabled()); // nothing typed yet
        QVERIFY(!findItem(root, QStringLiteral("localAuthLink"))->isVisible());
        QVERIFY(!findItem(root, QStringLiteral("loggedOutNotice"))->isVisible());
        QVERIFY(findItem(root, QStringLiteral("emailIcon"))->isVisible());
        QVERIFY(findItem(root, QStringLiteral("passwordIcon"))->isVisible());

        // Typing both fields enables the button.
        QQuickItem* email = findItem(root, QStringLiteral("emailField"));
        QQuickItem* password = findItem(root, QStringLiteral("passwordField"));
        QVERIFY(email && password);
        // Each value is set and then applied, because the view model learns of it through the edit
        // handler and the button depends on the view model.
        email->setProperty("text", QStringLiteral("demo@mirvex.example"));
        QMetaObject::invokeMethod(email, "_applyEdit");
        password->setProperty("text", QStringLiteral("Demo-Passw0rd"));
        QMetaObject::invokeMethod(password, "_applyEdit");
        QTRY_VERIFY(button->isEnabled());

        const QString path = grabber.grab(file);
        QVERIFY(!path.isEmpty());
        qInfo() << "saved" << path;

        // The session-ended notice lies over the form.
        ProviderList::instance().get<LoginViewModel>()->setLoggedOut(true);
        QTRY_VERIFY(findItem(root, QStringLiteral("loggedOutNotice"))->isVisible());
        // Disabling the whole form keeps its fields and buttons from being used underneath the
        // notice.
        QVERIFY(!findItem(root, QStringLiteral("formBox"))->isEnabled());
        // Drawn in the dialog frame, without its close mark.
        QQuickItem* frame = findItem(root, QStringLiteral("loggedOutFrame"));
        QVERIFY(frame);
        QVERIFY(!findItem(frame, QStringLiteral("closeRow"))->isVisible());
        // The frame's usual close row is hidden, so the notice needs this button of its own.
        QVERIFY(findItem(frame, QStringLiteral("closeNotice"))->isVisible());
        QVERIFY(!grabber.grab(file + QStringLiteral("_logged_out")).isEmpty());
        // The flag is lowered again, so the view model is left without a pending notice.
        ProviderList::instance().get<LoginViewModel>()->setLoggedOut(false);
    }

    // One exchange serves the whole class; its address is read anew in each init.
    SimExchange m_sim;
    std::shared_ptr<FakeLog> m_log;
    std::shared_ptr<FakeNavigation> m_navigation;
    // Holds the manager returned by the splash registration, from init until cleanup drops it.
    std::shared_ptr<NetworkManager> m_network;
    // Applies the exchange's kit in init, switches it by theme in the script test and gives it up
    // in cleanup.
    test::KitBranding m_branding;
};

MIRVEX_TEST(TestLoginScreen)
#include "tst_login_screen.moc"
