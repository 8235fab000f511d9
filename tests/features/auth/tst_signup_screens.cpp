/*
 * Loads the sign-up form and three confirmation pages through their routes, plus the recovery and
 * request-e-mail forms for the keyboard walk, and works them by key presses, invoked QML functions
 * and properties. Before each row init rebuilds the environment, locator, provider list and
 * branding; the screens take their view models from that list and change pages through
 * StackNavigation, whose stack the move tests compare. The exchange is started once and not reset
 * between rows, so request counts are compared before and after a press. A small local class
 * replaces the recovery view model.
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
#include "features/auth/view_model/login_view_model.h"
#include "features/auth/view_model/signup_view_model.h"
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
#include "qml_checks/focus_walk.h"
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

namespace mirvex::test {

// Stands in for the recovery screen's view model, which the reset-sent screen reads by name.
class AccountRecoveryViewModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString email READ email CONSTANT)
public:
    // This class has the same name as the application's own view model. Both namespaces are opened
    // by using directives above, so including that model's header here would make the plain name
    // in init ambiguous.
    explicit AccountRecoveryViewModel(QObject* parent = nullptr) : QObject(parent) {}
    // The "reset sent" row expects the shown text to end with this address, so the two have to
    // change together.
    [[nodiscard]] QString email() const { return QStringLiteral("reset.me@mirvex.example"); }
};

// The page stack with the real "back to that page, else make it the root" rule.
class StackNavigation : public FakeNavigation
{
public:
    // With "/login", "/signup", "/email-sent" and a target of "/login", the index is 0, the stack
    // is cut to one entry and the result is true. With "/signup", "/email-sent" the index is -1,
    // so the target becomes the root and the result is false.
    bool popUntil(const ScreenConfig& config) override
    {
        const qsizetype at = stack.indexOf(config.path);
        if (at < 0) {
            setInitialRoutePath(config);
            return false;
        }
        // The index is that of the page to return to, so one more entry than the index is kept,
        // which leaves that page on top.
        stack.resize(at + 1);
        return true;
    }
};

} // namespace mirvex::test

namespace {

// Some QML items hold their action as a function in a property, which reaches C++ as a QJSValue
// that has to be called by hand. A QVERIFY that fails in here returns from this helper alone; the
// test is marked failed but its caller goes on.
void callProperty(QQuickItem* item, const char* property)
{
    QVERIFY(item);
    QJSValue action = item->property(property).value<QJSValue>();
    QVERIFY(action.isCallable());
    action.call();
}

// The null check turns a name that was not found into a test failure where the property write
// would otherwise crash. As above, it leaves the helper and not the calling test.
void typeInto(QQuickItem* field, const QString& text)
{
    QVERIFY(field);
    field->setProperty("text", text);
    QMetaObject::invokeMethod(field, "_applyEdit");
}

} // namespace

// The sign-up screen and the confirmation screens as their routes build them, with the simulated exchange's kit.
class TestSignupScreens : public TestBase
{
    Q_OBJECT
private Q_SLOTS:
    // The routes registered here serve every row, as init does not touch the route table itself.
    void initTestCase()
    {
        TestBase::initTestCase();
        registerAuthRoutes();
        QVERIFY(m_sim.start());
    }

    // Runs before each data row. The exchange's record of calls is left as it is, unlike the
    // locator, the providers and the fakes, which are made anew.
    void init()
    {
        TestBase::init();
        // The address is read from the running exchange, so initTestCase must have started it. The
        // closing newline ends the last setting's line.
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
        // A new navigation starts without the pages of the previous row; confirmationMoves puts
        // its own stack in before it loads a screen.
        m_navigation = std::make_shared<StackNavigation>();
        DI::locator().registerInstance<INavigationManager>(m_navigation);
        m_network = std::make_shared<NetworkManager>(m_log, std::make_shared<FakeConnectivity>());
        DI::locator().registerInstance<ISplashService>(std::make_shared<SplashService>(m_network));
        // Clearing first drops the previous row's view models, so a form filled there does not
        // show up in this one.
        ProviderList::instance().clear();
        ProviderList::instance().declare<HomeViewModel>(
            [] { return new HomeViewModel(std::make_shared<AccountStore>(), std::make_shared<CatalogueStore>()); });
        ProviderList::instance().declare<LoginViewModel>(
            [] { return new LoginViewModel(std::make_shared<AccountStore>(), std::make_shared<CatalogueStore>()); });
        ProviderList::instance().declare<SignupViewModel>([] { return new SignupViewModel(nullptr); });
        ProviderList::instance().declare<SplashViewModel>([] { return new SplashViewModel(nullptr); });
        ProviderList::instance().declare<AccountRecoveryViewModel>([] { return new AccountRecoveryViewModel(); });

        // Needs the environment, the services and the providers from above. If it fails, Qt Test
        // skips the test function for this row.
        QVERIFY(m_branding.apply());
    }

    // The branding is released while the network manager and locator it was applied with still
    // exist; the base class is cleaned up last.
    void cleanup()
    {
        m_branding.release();
        m_network.reset();
        DI::locator().reset();
        TestBase::cleanup();
    }

    // The same steps run on a wide and a narrow window, since the layout checks on the box and the
    // eye have to hold for both. The file name keeps their pictures apart.
    void signupScreen_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("file");
        QTest::newRow("desktop") << QSize(1280, 860) << "signup_desktop";
        QTest::newRow("mobile") << QSize(412, 900) << "signup_mobile";
    }
    void signupScreen()
    {
        QFETCH(QSize, size);
        QFETCH(QString, file);
        Responsive::instance()->setWindowSize(QSizeF(size));
        const ScreenRoute route = RouteTable::screenFor(ScreenConfig{QStringLiteral("/signup")});
        QCOMPARE(route.screenName, QStringLiteral("SignupScreen"));
        ScreenGrabber grabber;
        // The factory has to be on the engine before the first QML is loaded, or requests made
        // during loading would go through the default one.
        TlsNetworkAccessManagerFactory::install(grabber.engine());
        QQuickItem* root = grabber.loadUrl(route.url, size, route.properties);
        QVERIFY2(root, qPrintable(grabber.lastError()));

        QQuickItem* button = findItem(root, QStringLiteral("actionButton"));
        QVERIFY(button && button->isVisible());
        QVERIFY(!button->isEnabled());
        const QString terms = findItem(root, QStringLiteral("termsText"))->property("text").toString();
        QVERIFY(terms.contains(QStringLiteral("href=\"terms\"")));
        QVERIFY(terms.contains(QStringLiteral("href=\"privacy\"")));
        // The sentence is a translation with two slots for the links. A slot left in the text
        // would mean that its link was not filled in.
        QVERIFY(!terms.contains(QStringLiteral("{0}")) && !terms.contains(QStringLiteral("{1}")));

        typeInto(findItem(root, QStringLiteral("emailField")), QStringLiteral("new.user@mirvex.example"));
        typeInto(findItem(root, QStringLiteral("passwordField")), QStringLiteral("Passw0rd-new"));
        // A repeat that differs is refused on the repeat field.
        typeInto(findItem(root, QStringLiteral("confirmPasswordField")), QStringLiteral("Passw0rd-nex"));
        QJSValue repeat =
            findItem(root, QStringLiteral("confirmPasswordField"))->property("validator").value<QJSValue>();
        // The validator is a JavaScript function, called here with a text of its own choice. It
        // compares that text with what the password field holds, so "Passw0rd-nex" against
        // "Passw0rd-new" gives the message.
        QCOMPARE(repeat.call({QJSValue(QStringLiteral("Passw0rd-nex"))}).toString(),
                 QStringLiteral("Passwords do not match"));
        // A text without fault may come back as null or as undefined, depending on how the QML
        // function returns, and both mean that there is no message.
        const QJSValue same = repeat.call({QJSValue(QStringLiteral("Passw0rd-new"))});
        QVERIFY(same.isNull() || same.isUndefined());
        // Completes the fields with a matching repeat, so the terms are the one thing that still
        // holds the button back.
        typeInto(findItem(root, QStringLiteral("confirmPasswordField")), QStringLiteral("Passw0rd-new"));
        QVERIFY(!button->isEnabled()); // the terms are not accepted yet
        // The terms box is a Tab stop that Space ticks.
        QQuickItem* termsBox = findItem(root, QStringLiteral("termsBox"));
        const QList<QQuickItem*> stops = tabCycle(grabber.window());
        QVERIFY(stops.contains(termsBox));
        const QStringList order = tabOrderFaults(grabber.window(), stops);
        QVERIFY2(order.isEmpty(), qPrintable(order.join(QLatin1Char('\n'))));
        // The key event goes to whichever item has active focus, so the box must have it before
        // Space is sent.
        termsBox->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(grabber.window(), Qt::Key_Space);
        QTRY_VERIFY(button->isEnabled());
        // Reads the state from the view model, which shows that the tick reached it and was not
        // merely drawn.
        QVERIFY(ProviderList::instance().get<SignupViewModel>()->readAgree());

        // The box, drawn scaled, lines up with the fields' left edge and stays clear of its sentence.
        const QRectF box = termsBox->mapRectToScene(termsBox->boundingRect());
        // The edges are compared in scene coordinates because the items may sit in different
        // parents and the box is scaled. mapRectToScene applies the scale, while the plain width
        // would ignore it.
        QQuickItem* email = findItem(root, QStringLiteral("emailField"));
        const QRectF field = email->mapRectToScene(email->boundingRect());
        QQuickItem* sentence = findItem(root, QStringLiteral("termsText"));
        // One pixel of play allows for fractional positions in a scaled layout: left edges at 40.0
        // and 40.6 pass, 40.0 and 41.5 do not. Both values are printed on failure.
        QVERIFY2(qAbs(box.left() - field.left()) <= 1.0,
                 qPrintable(QStringLiteral("%1 %2").arg(box.left()).arg(field.left())));
        QVERIFY(box.right() <= sentence->mapRectToScene(sentence->boundingRect()).left());
        // The password's eye is drawn big enough to see and hit on either shape.
        QQuickItem* eye = findItem(findItem(root, QStringLiteral("passwordField")), QStringLiteral("eyeIcon"));
        // The icon is searched for inside the password field, so one belonging to another field
        // cannot be taken for it.
        QVERIFY2(eye->width() >= 10 && eye->height() >= 10, qPrintable(QStringLiteral("%1").arg(eye->width())));
        QVERIFY(!grabber.grab(file).isEmpty());
        const QStringList faults = unnamedControls(grabber.window());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        const QStringList links = accessibleNames(grabber.window(), QAccessible::Link);
        // Link names are compared with the translations in use, so the check does not depend on
        // the wording of one language.
        QVERIFY(links.contains(Translations::instance()->tr(QStringLiteral("sign_up_terms_terms"))));
        QVERIFY(links.contains(Translations::instance()->tr(QStringLiteral("sign_up_terms_policy"))));

        // An invalid e-mail stops the press with its message; nothing is sent.
        typeInto(findItem(root, QStringLiteral("emailField")), QStringLiteral("not-an-email"));
        const auto signupCalls = [this] {
            const boost::json::object call = m_sim.lastCall(QStringLiteral("/api/v2/signup"));
            return call.contains("count") ? call.at("count").to_number<int>() : 0;
        };
        // The exchange keeps its counts from row to row, so the press is judged by the difference
        // and not against zero. The lambda gives 0 when the path has no count yet.
        const int before = signupCalls();
        QMetaObject::invokeMethod(findItem(root, QStringLiteral("formBox")), "pressActionButton");
        QTRY_VERIFY(!findItem(root, QStringLiteral("emailField"))->property("validationMessage").toString().isEmpty());
        // The message has appeared by now, so the press has been handled and a count that has not
        // risen means that the form stopped it.
        QCOMPARE(signupCalls(), before);
        QVERIFY(!grabber.grab(file + QStringLiteral("_invalid")).isEmpty());
    }

    // Keyboard alone: Tab reaches every field, box, button and link of the form once, in reading order, each
    // with a visible focus mark, and comes back to the first.
    void tabWalksTheFormInReadingOrder_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("size");
        // Names and texts share one flat list, so the sign-up rows hold six entries for three
        // fields and the other rows hold two for one.
        QTest::addColumn<QStringList>("fill"); // field, text, field, text ...
        QTest::addColumn<bool>("acceptTerms");
        const QStringList signup{QStringLiteral("emailField"),           QStringLiteral("new.user@mirvex.example"),
                                 QStringLiteral("passwordField"),        QStringLiteral("Passw0rd-new"),
                                 QStringLiteral("confirmPasswordField"), QStringLiteral("Passw0rd-new")};
        const QStringList email{QStringLiteral("emailField"), QStringLiteral("new.user@mirvex.example")};
        QTest::newRow("sign-up desktop") << "/signup" << QSize(1280, 860) << signup << true;
        QTest::newRow("sign-up mobile") << "/signup" << QSize(412, 900) << signup << true;
        QTest::newRow("recovery desktop") << "/account-recovery" << QSize(1280, 720) << email << false;
        QTest::newRow("recovery mobile") << "/account-recovery" << QSize(412, 860) << email << false;
        QTest::newRow("request e-mail desktop") << "/request-email" << QSize(1280, 720) << email << false;
    }
    void tabWalksTheFormInReadingOrder()
    {
        QFETCH(QString, path);
        QFETCH(QSize, size);
        QFETCH(QStringList, fill);
        QFETCH(bool, acceptTerms);
        Responsive::instance()->setWindowSize(QSizeF(size));
        const ScreenRoute route = RouteTable::screenFor(ScreenConfig{path});
        ScreenGrabber grabber;
        TlsNetworkAccessManagerFactory::install(grabber.engine());
        QQuickItem* root = grabber.loadUrl(route.url, size, route.properties);
        QVERIFY2(root, qPrintable(grabber.lastError()));
        // Takes the list in pairs: six entries give the steps 0, 2 and 4. The bound on i + 1 keeps
        // a last name without a text from reading past the end.
        for (qsizetype i = 0; i + 1 < fill.size(); i += 2)
            typeInto(findItem(root, fill.at(i)), fill.at(i + 1));
        // The rows without a terms box pass false. The box is switched by its QML function here,
        // as Space on it is covered by signupScreen.
        if (acceptTerms)
            QMetaObject::invokeMethod(findItem(root, QStringLiteral("termsBox")), "switchValue");
        // The button has to be on before the controls are gathered. While disabled it would be
        // left out of the expected list, and the walk would not be checked for it.
        QTRY_VERIFY(findItem(root, QStringLiteral("actionButton"))->isEnabled());

        // The expected stops come from what is visible and enabled, independently of the Tab key,
        // so a control that Tab misses is found by comparing the two.
        QList<QQuickItem*> controls;
        for (QQuickItem* c : visibleControls(grabber.window())) {
            if (c->isEnabled())
                controls << c;
        }
        // Guards the comparison below, which would have nothing to find fault with if hardly a
        // control were gathered.
        QVERIFY(controls.size() >= 4);
        // The walk begins at the control a reader meets first, so its order can be held against
        // the reading order and its return to the start can be seen.
        const FocusWalk walk = walkTabOrder(grabber.window(), firstInReadingOrder(controls));
        const QStringList faults = focusWalkFaults(walk, controls);
        // Built for the failure text alone: beside the faults it lists the stops in the order they
        // were really visited.
        QStringList order;
        for (const QQuickItem* stop : walk.stops)
            order << describe(stop);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n')) + QStringLiteral("\norder: ") +
                                              order.join(QStringLiteral(", "))));
    }

    // The three pages share one test body; its branches on the path cover what differs between
    // them.
    void confirmationScreens_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("file");
        QTest::newRow("email sent") << "/email-sent"
                                    << "EmailSentScreen"
                                    << "email_sent";
        QTest::newRow("reset sent") << "/password-reset-sent"
                                    << "PasswordResetSentScreen"
                                    << "password_reset_sent";
        QTest::newRow("verified") << "/success-verification"
                                  << "SuccessVerificationScreen"
                                  << "success_verification";
    }
    void confirmationScreens()
    {
        QFETCH(QString, path);
        QFETCH(QString, screen);
        QFETCH(QString, file);
        const QSize size(1280, 800);
        Responsive::instance()->setWindowSize(QSizeF(size));
        const ScreenRoute route = RouteTable::screenFor(ScreenConfig{path});
        QCOMPARE(route.screenName, screen);
        ScreenGrabber grabber;
        TlsNetworkAccessManagerFactory::install(grabber.engine());
        QQuickItem* root = grabber.loadUrl(route.url, size, route.properties);
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QQuickItem* image = findItem(root, QStringLiteral("mainImage"));
        // An item can exist and still draw nothing, so the picture's path is checked as well as
        // the item.
        QVERIFY(image && !image->property("path").toString().isEmpty());
        // The button item is present on the three pages but hidden on two of them. Taking it out
        // of the QML of those two would make this line dereference null.
        QCOMPARE(findItem(root, QStringLiteral("actionButton"))->isVisible(), path == "/success-verification");
        if (path == "/password-reset-sent") {
            const QString text = findItem(root, QStringLiteral("resetText"))->property("shownText").toString();
            // The ending alone is compared, which leaves the translated sentence before it free to
            // change.
            QVERIFY2(text.endsWith(QStringLiteral(" - reset.me@mirvex.example")), qPrintable(text));
        }
        QVERIFY(!grabber.grab(file).isEmpty());
        const QStringList faults = unnamedControls(grabber.window());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // Where each confirmation screen's buttons lead.
    void confirmationMoves_data()
    {
        // A row gives the stack before the press, the item to press, the name of the property that
        // holds its action, and the stack expected afterwards.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("stack");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("expected");
        const QStringList signupFlow{"/login", "/signup", "/email-sent"};
        // This button pushes, so the three pages stay and a fourth is added. The rows that lead
        // back shorten the stack instead.
        QTest::newRow("request e-mail") << "/email-sent" << signupFlow << "requestEmailButton"
                                        << "clickAction"
                                        << QStringList{"/login", "/signup", "/email-sent", "/request-email"};
        QTest::newRow("back to sign-in") << "/email-sent" << signupFlow << "firstLine"
                                         << "pressedAction" << QStringList{"/login"};
        // "/signup" is at index 1, so two entries remain and the confirmation page on top is
        // dropped.
        QTest::newRow("back to sign-up") << "/email-sent" << signupFlow << "secondLine"
                                         << "pressedAction" << QStringList{"/login", "/signup"};
        // Covers the other branch of popUntil: "/login" is not on the stack, so it replaces both
        // pages as the root.
        QTest::newRow("sign-in not below") << "/email-sent" << QStringList{"/signup", "/email-sent"} << "firstLine"
                                           << "pressedAction" << QStringList{"/login"};
        QTest::newRow("reset sent to sign-in")
            << "/password-reset-sent" << QStringList{"/login", "/account-recovery", "/password-reset-sent"}
            << "loginButton"
            << "pressedAction" << QStringList{"/login"};
        // The empty action name is a marker: the test then presses the form box's action button
        // instead of calling a property.
        QTest::newRow("verified to sign-in")
            << "/success-verification" << QStringList{"/success-verification"} << "formBox"
            << "" << QStringList{"/login"};
    }
    void confirmationMoves()
    {
        QFETCH(QString, path);
        QFETCH(QStringList, stack);
        QFETCH(QString, item);
        QFETCH(QString, action);
        QFETCH(QStringList, expected);
        // The screen's buttons act on this same object through the locator, so its stack is set
        // before the screen is loaded.
        m_navigation->stack = stack;
        const ScreenRoute route = RouteTable::screenFor(ScreenConfig{path});
        ScreenGrabber grabber;
        QQuickItem* root = grabber.loadUrl(route.url, {1280, 800}, route.properties);
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QQuickItem* target = findItem(root, item);
        QVERIFY(target);
        // There are two ways to press: a method invoked by name on the form box, or a function
        // taken from a property. The text behind qPrintable lives until the call has ended, which
        // is long enough for the property lookup.
        if (action.isEmpty())
            QMetaObject::invokeMethod(target, "pressActionButton");
        else
            callProperty(target, qPrintable(action));
        // Compares repeatedly until the stack matches or the default time runs out, so a move made
        // in a later turn of the event loop still counts.
        QTRY_COMPARE(m_navigation->stack, expected);
    }

private:
    // Lives as long as the test object, so its recorded calls and its accounts carry over between
    // rows.
    SimExchange m_sim;
    std::shared_ptr<FakeLog> m_log;
    // Held by its concrete type because the tests read and write the stack, while the screens get
    // the same object as INavigationManager.
    std::shared_ptr<StackNavigation> m_navigation;
    std::shared_ptr<NetworkManager> m_network;
    test::KitBranding m_branding;
};

MIRVEX_TEST(TestSignupScreens)
#include "tst_signup_screens.moc"
