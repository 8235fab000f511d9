/*
 * Loads the app's root view or its main window against a simulated exchange and checks which
 * screen start-up ends on. Before each test the fixture rebuilds stores, settings, service
 * registrations and view-model providers; a test then seeds its own facts, loads the QML into a
 * screen grabber and publishes a connectivity report, which is what moves the start-up sequence
 * off the splash. Outcomes are read from the sequence, the navigation manager, the theme and items
 * found by object name. Much of that state lives in process-wide singletons, so seeding has to
 * come before loading, and changed values are put back or reset.
 */
#include "app_fixture.h"
#include "find_item.h"

#include "app/app_init.h"
#include "app/default_startup_steps.h"
#include "app/feature_services.h"
#include "app/startup_sequence.h"
#include "core/managers/auth/token_response.h"
#include "core/managers/dialog/i_dialog_builder.h"
#include "core/managers/env/env.h"
#include "core/managers/localisation/language_file_manager.h"
#include "core/managers/storage/local_file_manager.h"
#include "core/providers/language_provider.h"
#include "core/providers/theme_provider.h"
#include "core/responsiveness/responsive.h"
#include "core/widgets/dialog/dialog_builder.h"
#include "core/widgets/dialog/dialog_view_model.h"
#include "core/widgets/placeholders/restart_widget.h"
#include "features/auth/view_model/login_view_model.h"
#include "product/init/app_version.h"
#include "product/theme/theme.h"
#include "screen_grabber.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <QCoro/QCoroTimer>

#include <chrono>

using namespace mirvex;

namespace {

// The tree without the app's own window around it. Tests that load it never run
// AppInit::initializeAndRun().
const QUrl kRootView(QStringLiteral("qrc:/qt/qml/Mirvex/App/RootView.qml"));
// The whole window, needed where resizing, the failed start or the question on closing is tested.
const QUrl kMain(QStringLiteral("qrc:/qt/qml/Mirvex/App/Main.qml"));

// Reads the sequence from the wrapper's present content on every call, because a restart swaps
// that content and a kept pointer would belong to the old tree. Gives null when root is no
// RestartWidget or has no content, so code that polls across a restart must test the result before
// using it.
StartupSequence* sequenceOf(QQuickItem* root)
{
    auto* wrapper = qobject_cast<RestartWidget*>(root);
    if (!wrapper || !wrapper->content())
        return nullptr;
    return wrapper->content()->property("sequence").value<StartupSequence*>();
}

// A provided singleton as QML in that engine reads it.
QObject* seenBy(QQmlEngine* engine, const char* module, const char* name)
{
    QQmlComponent component(engine);
    // For "Mirvex.Auth" and "LoginViewModel" this compiles a QtObject whose vm property is bound
    // to LoginViewModel after importing Mirvex.Auth. The lookup thus goes through the engine's own
    // import and singleton handling and not through ProviderList, which lets a test compare the
    // two.
    component.setData(QStringLiteral("import QtQml\nimport %1\nQtObject { property QtObject vm: %2 }")
                          .arg(QLatin1String(module), QLatin1String(name))
                          .toUtf8(),
                      QUrl(QStringLiteral("qrc:/provided_probe.qml")));
    // The probe dies on return, but it only refers to the singleton and does not own it, so the
    // returned pointer outlives it. A failed import or an unknown name makes create() return null,
    // and the caller gets null too.
    std::unique_ptr<QObject> probe(component.create());
    return probe ? probe->property("vm").value<QObject*>() : nullptr;
}

QObject* dialogViewModelSeenBy(QQmlEngine* engine)
{
    return seenBy(engine, "Mirvex.Dialogs", "DialogViewModel");
}

// Decodes the image file anew on each call; x and y count image pixels from the top left. An
// unreadable file or a point outside the image gives an invalid colour, which fails a comparison
// with a real one.
QColor pixel(const QString& png, int x, int y)
{
    return QImage(png).pixelColor(x, y);
}

// Start-up steps whose kit fetch waits until the test lets it go: the first screen stays unchosen meanwhile.
class HeldStartupSteps : public test::FakeStartupSteps
{
public:
    // Sleeps in 10 ms steps so the event loop keeps running and the window stays alive while the
    // fetch is held. Once let go, it hands over to the fake's own fetch, so the rest of the
    // sequence goes on as with plain fake steps.
    QCoro::Task<> fetchKits(ThemeProvider* theme, LanguageProvider* language) override
    {
        while (!released)
            co_await QCoro::sleepFor(std::chrono::milliseconds(10));
        co_await test::FakeStartupSteps::fetchKits(theme, language);
    }
    // Noticed at the next poll, so the sequence moves on a little after the test sets it, not at
    // once. Wait for ended() afterwards.
    bool released = false;
};

} // namespace

// The root view against the simulated exchange: splash, first screens, kit theme, no connection, restart.
class TestStartupScreens : public test::AppFixture
{
    Q_OBJECT
private Q_SLOTS:
    // Runs once for the class. The simulated exchange starts here and is only reset between tests;
    // if it cannot start, Qt Test runs none of the test functions.
    void initTestCase()
    {
        TestBase::initTestCase();
        test::importQmlModules();
        QVERIFY(m_sim.start());
    }

    // Runs before every test function and again before every data row. The store directories are
    // set before the settings storage opens, and the real DefaultStartupSteps are registered here;
    // a test that wants fake steps registers its own IStartupSteps before it calls load().
    void init()
    {
        TestBase::init();
        setUpStores();
        m_sim.reset();
        // Points the production base address at the simulator, so the env values come from this
        // text and no env file is read here.
        Env::instance().loadFromText(QStringLiteral("APP_NAME=Mirvex\nPROD_BASE=") + m_sim.prodBase() +
                                     QLatin1Char('\n'));
        ThemeProvider::resetKits();
        LocalFileManager::instance().setAppDirectory(storeDir());
        LanguageFileManager::instance().setPath(storeDir());
        LanguageProvider::resetLanguage();
        MIRVEX_AWAIT(opened, SettingsLocalManager::instance().initStorage());
        m_network = std::make_shared<NetworkManager>(log, connectivity);
        DI::locator().registerInstance<INetworkManager>(m_network);
        DI::locator().registerInstance<IStartupSteps>(std::make_shared<DefaultStartupSteps>());
        registerFeatureServices(DI::locator());
        declareAppProviders();
        AppVersion::instance()->fetchVersionNumber();
        // Built with empty options and not run. A test that runs the initialisation first replaces
        // this object with one that has its own options.
        m_init = std::make_unique<AppInit>(QStringList{}, log, AppInitOptions{});
        // Every test starts in the wide shape, whatever size an earlier one left in the
        // process-wide object.
        Responsive::instance()->setWindowSize(QSizeF(1280, 720));
    }

    // Also runs after a failed test. The grabber goes first because it holds the QML tree, whose
    // bindings use the view models, network and stores taken down after it.
    void cleanup()
    {
        m_grabber.reset();
        m_init.reset();
        m_network.reset();
        ThemeProvider::resetKits();
        tearDownStores();
        TestBase::cleanup();
    }

    // The expected path is the only page that may be on the stack in the end. The shot names the
    // saved image and also picks the row that checks the splash, so renaming "startup_walkthrough"
    // here alone would skip those checks without a failure.
    void splashThenTheFirstScreen_data()
    {
        QTest::addColumn<bool>("firstOpenStored");
        QTest::addColumn<int>("tokenSecondsAhead");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("shot");
        QTest::newRow("fresh store") << false << -1 << "/walkthrough"
                                     << "startup_walkthrough";
        QTest::newRow("first open stored") << true << -1 << "/login"
                                           << "startup_login";
        QTest::newRow("token good for 2 minutes") << true << 120 << "/"
                                                  << "startup_home";
    }
    void splashThenTheFirstScreen()
    {
        QFETCH(bool, firstOpenStored);
        QFETCH(int, tokenSecondsAhead);
        QFETCH(QString, expected);
        QFETCH(QString, shot);
        storeFirstScreenFacts(firstOpenStored, tokenSecondsAhead, Clock::now());
        // A failed check inside a helper returns only from the helper, so the test has to look at
        // the flag and stop by itself.
        if (QTest::currentTestFailed())
            return;
        QQuickItem* root = load();
        QVERIFY(root);
        StartupSequence* sequence = sequenceOf(root);
        QVERIFY(sequence);
        // No report from the connectivity monitor yet: the splash.
        QCOMPARE(sequence->display(), StartupSequence::Splash);
        if (shot == QLatin1String("startup_walkthrough")) {
            const QString splash = m_grabber->grab(QStringLiteral("startup_splash"));
            QVERIFY(!splash.isEmpty());
            // The splash shows the version, centred.
            auto* version = root->findChild<QQuickItem*>(QStringLiteral("splashVersion"));
            QVERIFY(version);
            QVERIFY(version->isVisible());
            QVERIFY(!version->property("text").toString().isEmpty());
            // Takes the middle of the text in scene coordinates. With a root 1280 wide the middle
            // is 640, so anything strictly between 639 and 641 passes, which leaves room for
            // half-pixel rounding.
            const QPointF centre = version->mapToScene(QPointF(version->width() / 2, version->height() / 2));
            QVERIFY2(qAbs(centre.x() - root->width() / 2) < 1.0, qPrintable(QString::number(centre.x())));
        }
        connectivity->publish(true);
        // The default steps talk to the simulator over HTTP, so this wait is longer than the usual
        // five seconds.
        QTRY_VERIFY_WITH_TIMEOUT(sequence->ended(), 20000);
        QCOMPARE(sequence->display(), StartupSequence::Navigator);
        QCOMPARE(NavigationManager::instance()->pagePaths(), QStringList{expected});
        // The path list is compared at once, but the visual stack follows in its own time and is
        // polled.
        QTRY_COMPARE(root->findChild<QQuickItem*>(QStringLiteral("pageStack"))->property("depth").toInt(), 1);
        // Once the app is framed its watch of the window's frames lets go of the window: a handler merely disabled
        // stays connected, and where a render thread draws, each frame would wake this thread.
        QObject* frameWatch = root->findChild<QObject*>(QStringLiteral("firstFrameWatch"));
        QVERIFY(frameWatch);
        QCOMPARE(frameWatch->property("target").value<QObject*>(), nullptr);
        // The kit of the exchange was applied: its default theme is the light one.
        QCOMPARE(Theme::instance()->name(), QStringLiteral("light"));
        QVERIFY(!m_grabber->grab(shot).isEmpty());
    }

    // A switch to Arabic mirrors every layout from the root; numbers take the new language's form at once; back in
    // English both return.
    void aRightToLeftLanguageMirrorsAndFormatsAtOnce()
    {
        // The same facts as the "first open stored" row above, so the app ends on the sign-in
        // screen.
        storeFirstScreenFacts(true, -1, Clock::now());
        if (QTest::currentTestFailed())
            return;
        QQuickItem* root = load();
        QVERIFY(root);
        connectivity->publish(true);
        QQuickItem* app = root->findChild<QQuickItem*>(QStringLiteral("initialApp"));
        QVERIFY(app);
        QTRY_VERIFY_WITH_TIMEOUT(sequenceOf(root)->ended(), 20000);
        // LayoutMirroring is an attached property, which QObject::property() cannot reach by this
        // name. QQmlProperty resolves it with the item's QML context, where the attached type is
        // imported.
        const auto mirrored = [app] {
            return QQmlProperty(app, QStringLiteral("LayoutMirroring.enabled"), qmlContext(app)).read().toBool();
        };
        QVERIFY(!mirrored());
        LanguageProvider* language = ProviderList::instance().get<LanguageProvider>();
        QVERIFY(language);

        MIRVEX_AWAIT(arabic, language->setLanguage(Languages::ar));
        QTRY_VERIFY(mirrored());
        QVERIFY(!m_grabber->grab(QStringLiteral("startup_login_arabic")).isEmpty());

        // Persian writes its own digits and separators: a number drawn now shows them.
        MIRVEX_AWAIT(persian, language->setLanguage(Languages::fa));
        // Persian also runs right to left, so the mirroring must simply stay on and no wait is
        // needed.
        QVERIFY(mirrored());
        const QString expected = QLocale(QStringLiteral("fa_IR")).toString(1234567.5, 'f', 2);
        // Guards the check itself: if the locale data gave English forms for fa_IR, the
        // comparisons below would pass without showing that the language had changed.
        QVERIFY(expected != QStringLiteral("1,234,567.50"));
        // QLocale() is the process default, so this proves that the switch replaced the default
        // and not just the app's own texts.
        QCOMPARE(QLocale().toString(1234567.5, 'f', 2), expected);
        // A second grabber creates the Text after the switch, so its binding evaluates Qt.locale()
        // under the new default.
        test::ScreenGrabber number;
        QQuickItem* shown = number.loadInline(R"(
            import QtQuick
            Rectangle { color: "white"
                Text { objectName: "number"; anchors.centerIn: parent; font.pixelSize: 32
                       text: Number(1234567.5).toLocaleString(Qt.locale(), "f", 2) } })",
                                              QSize(400, 120));
        QVERIFY2(shown, qPrintable(number.lastError()));
        QCOMPARE(shown->findChild<QQuickItem*>(QStringLiteral("number"))->property("text").toString(), expected);
        QVERIFY(!number.grab(QStringLiteral("number_after_language_switch")).isEmpty());

        MIRVEX_AWAIT(english, language->setLanguage(Languages::en));
        QTRY_VERIFY(!mirrored());
        QCOMPARE(QLocale().toString(1234567.5, 'f', 2), QStringLiteral("1,234,567.50"));
    }

    void theKitsWhiteDefaultShowsTheBuiltInLightBackground()
    {
        // The queued answer is a successful one: status 200 with a kit body that names "white" as
        // the default theme, in place of the simulator's usual kit, whose default is "light". It
        // has to be queued before the load starts the sequence.
        m_sim.failNext(QStringLiteral("/api/v2/kit"), 200, R"({"defaults":{"theme":"white"}})");
        QQuickItem* root = load();
        QVERIFY(root);
        StartupSequence* sequence = sequenceOf(root);
        connectivity->publish(true);
        QTRY_VERIFY_WITH_TIMEOUT(sequence->ended(), 20000);
        QCOMPARE(Theme::instance()->name(), QStringLiteral("white"));
        QCOMPARE(Theme::instance()->baseBackgroundColor().value<QColor>(), QColor(QStringLiteral("#f8f8f8")));
        QQuickItem* app = qobject_cast<RestartWidget*>(root)->content();
        // The content must fill the window for the pixel check below to mean anything: the point
        // (3, 3) has to lie on the app's own background.
        QCOMPARE(app->size(), QSizeF(1280, 720));
        QCOMPARE(Theme::instance()->scaffoldBackground(), QColor(QStringLiteral("#f8f8f8")));
        const QString png = m_grabber->grab(QStringLiteral("startup_white_kit"));
        QVERIFY(!png.isEmpty());
        // The theme values above show what was chosen; the pixel shows what was really drawn.
        QCOMPARE(pixel(png, 3, 3), QColor(QStringLiteral("#f8f8f8")));
    }

    void offlineShowsTheNoConnectionScreen()
    {
        // Offline takes two settings: the flag set in load(), which the HTTP layer asks, and the
        // report published below, which the display waits for. The sequence still ends, only on
        // another display.
        QQuickItem* root = load(false);
        QVERIFY(root);
        StartupSequence* sequence = sequenceOf(root);
        connectivity->publish(false);
        QTRY_VERIFY_WITH_TIMEOUT(sequence->ended(), 20000);
        QCOMPARE(sequence->display(), StartupSequence::NoConnection);
        QTRY_VERIFY(root->findChild<QQuickItem*>(QStringLiteral("reconnectButton")));
        QVERIFY(!m_grabber->grab(QStringLiteral("startup_no_connection")).isEmpty());
        // "reconnect" while still offline: the failure line shows after the check's wait.
        Clock::setIntervalScale(0.01);
        auto* button = root->findChild<QQuickItem*>(QStringLiteral("reconnectButton"));
        QTest::mouseClick(m_grabber->window(), Qt::LeftButton, {},
                          button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint());
        auto* failed = root->findChild<QQuickItem*>(QStringLiteral("failedReconnect"));
        QTRY_VERIFY(failed->isVisible());
        Clock::setIntervalScale(1.0);
        connectivity->publish(true);
        // Compared without waiting: the display has to change within publish() itself. Only the
        // removal of the old screen's button is polled.
        QCOMPARE(sequence->display(), StartupSequence::Navigator);
        QTRY_VERIFY(!root->findChild<QQuickItem*>(QStringLiteral("reconnectButton")));
    }

    void aRestartRebuildsViewModelsAndRerunsTheSequence()
    {
        auto fake = std::make_shared<test::FakeStartupSteps>();
        // Has to be registered before load(), since the sequence starts with the tree. The fake
        // also counts its kit runs, which later shows that the sequence ran twice.
        DI::locator().registerInstance<IStartupSteps>(fake);
        QQuickItem* root = load();
        QVERIFY(root);
        connectivity->publish(true);
        QTRY_VERIFY(sequenceOf(root)->ended());
        // A QPointer turns null when its object is destroyed, so these show later that the old
        // generation was really deleted and not just replaced in the provider list.
        QPointer<test::ProbeViewModel> before = ProviderList::instance().get<test::ProbeViewModel>();
        QPointer<ThemeProvider> themeBefore = ProviderList::instance().get<ThemeProvider>();
        QVERIFY(before && themeBefore);
        QPointer<QQuickItem> oldContent = qobject_cast<RestartWidget*>(root)->content();
        // Stored only after the first run has ended, so the second run finds other facts than the
        // first and must choose "/login". A page list merely kept from the first run would not
        // match.
        MIRVEX_AWAIT(
            w, SettingsLocalManager::instance().addOrUpdate(SettingsStorageKeys::isFirstOpen, QStringLiteral("false")));

        // A dialog opened and closed before the restart took the first generation's dialog view model.
        QCOMPARE(dialogViewModelSeenBy(qmlEngine(root)), ProviderList::instance().get<DialogViewModel>());
        closeATextDialogByItsMark();
        if (QTest::currentTestFailed())
            return;
        // Takes an item inside the content, not the wrapper, since restartApp() looks for the
        // wrapper above the item it is given.
        QVERIFY(RestartWidget::restartApp(oldContent->childItems().constFirst()));
        QTRY_VERIFY(!oldContent);
        QCOMPARE(qobject_cast<RestartWidget*>(root)->key(), 1);
        // Between the old content and the new one there may be no sequence, hence the null test
        // before ended().
        QTRY_VERIFY(sequenceOf(root) && sequenceOf(root)->ended());
        QCOMPARE(fake->kitRuns, 2);
        // The first screen is chosen again, and every provided object is a new one.
        QCOMPARE(NavigationManager::instance()->pagePaths(), QStringList{QStringLiteral("/login")});
        QVERIFY(ProviderList::instance().get<test::ProbeViewModel>());
        QVERIFY(ProviderList::instance().get<ThemeProvider>());
        QTRY_VERIFY(!before && !themeBefore);

        // The engine that built the old tree hands the new tree the new generation's objects.
        QQmlEngine* engine = qmlEngine(root);
        QVERIFY(engine);
        auto* login = qobject_cast<LoginViewModel*>(seenBy(engine, "Mirvex.Auth", "LoginViewModel"));
        QVERIFY(login);
        QCOMPARE(login, ProviderList::instance().get<LoginViewModel>());
        QCOMPARE(dialogViewModelSeenBy(engine), ProviderList::instance().get<DialogViewModel>());
        // The reopened sign-in screen's bindings reach the new view model: typed text lands in it, and its state
        // turns the sign-in button on.
        QQuickItem* emailField = nullptr;
        // The assignment sits inside the polled condition, so each try searches the tree again
        // until the new screen has its field. The doubled parentheses mark the assignment as
        // intended.
        QTRY_VERIFY((emailField = root->findChild<QQuickItem*>(QStringLiteral("emailField"))));
        QQuickItem* passwordField = root->findChild<QQuickItem*>(QStringLiteral("passwordField"));
        QQuickItem* signIn = test::findItem(root, QStringLiteral("actionButton"));
        QVERIFY(passwordField && signIn);
        QTRY_VERIFY(emailField->isVisible() && emailField->width() > 0);
        // The button must start disabled; otherwise its enabled state after typing would prove
        // nothing about the bindings.
        QVERIFY(!signIn->isEnabled());
        typeInto(emailField, QStringLiteral("again@demo.test"));
        typeInto(passwordField, QStringLiteral("Demo-Passw0rd"));
        QTRY_COMPARE(login->email(), QStringLiteral("again@demo.test"));
        QTRY_VERIFY(signIn->isEnabled());
        QVERIFY(!m_grabber->grab(QStringLiteral("startup_login_after_restart")).isEmpty());
        // The engine's own objects outlive the restart: QML still reaches `Qt`.
        QQmlExpression qt(qmlContext(emailField), emailField, QStringLiteral("Qt.point(1, 2).y"));
        QCOMPARE(qt.evaluate().toInt(), 2);
        QVERIFY2(!qt.hasError(), qPrintable(qt.error().toString()));
        // A dialog opened now reads the new dialog view model: its close mark works.
        closeATextDialogByItsMark();
        if (QTest::currentTestFailed())
            return;
        // Without a wrapper above, nothing happens.
        QQuickItem loose;
        QVERIFY(!RestartWidget::restartApp(&loose));
    }

    void aNarrowWindowMakesTheDefaultScreenTheWholeStack()
    {
        DI::locator().registerInstance<IStartupSteps>(std::make_shared<test::FakeStartupSteps>());
        MIRVEX_AWAIT(
            w, SettingsLocalManager::instance().addOrUpdate(SettingsStorageKeys::isFirstOpen, QStringLiteral("false")));
        QQuickItem* root = load();
        QVERIFY(root);
        connectivity->publish(true);
        QTRY_VERIFY(sequenceOf(root)->ended());
        // Puts a second page on the wide layout: "/login" and "/signup". Going from 1280x720 to
        // 400x800 must then leave "/login" alone, taking the list from two pages to one.
        NavigationManager::instance()->setNewRoutePath(ScreenConfig{QStringLiteral("/signup")});
        QCOMPARE(NavigationManager::instance()->pageList().size(), 2);
        Responsive::instance()->setWindowSize(QSizeF(400, 800));
        QCOMPARE(NavigationManager::instance()->pagePaths(), QStringList{QStringLiteral("/login")});
        QTRY_COMPARE(root->findChild<QQuickItem*>(QStringLiteral("pageStack"))->property("depth").toInt(), 1);
        Responsive::instance()->setWindowSize(QSizeF(1280, 720));
    }

    // A shape change while the splash shows (the window taking its size) builds no page: before the first screen
    // is chosen, the default would be the sign-in stand-in, built only to be replaced.
    void aShapeChangeBeforeTheFirstScreenBuildsNoPage()
    {
        auto steps = std::make_shared<HeldStartupSteps>();
        DI::locator().registerInstance<IStartupSteps>(steps);
        // A process starts with no page at all.
        NavigationManager* navigation = NavigationManager::instance();
        // The navigation manager lives as long as the process, so pages of earlier tests may still
        // be listed. Each turn removes the first page by its key until none is left.
        while (!navigation->pageList().isEmpty())
            navigation->removePage(navigation->pageList().constFirst().key);
        QQuickItem* root = load();
        QVERIFY(root);
        connectivity->publish(true);
        QTRY_VERIFY(root->findChild<QQuickItem*>(QStringLiteral("pageStack")));
        // Goes to the narrow shape and back to the wide one while the fetch is held, so the layout
        // changes in both directions before a first screen exists.
        for (const QSizeF size : {QSizeF(400, 800), QSizeF(1280, 720)}) {
            Responsive::instance()->setWindowSize(size);
            QVERIFY2(navigation->pagePaths().isEmpty(), qPrintable(navigation->pagePaths().join(QLatin1Char(','))));
        }
        QCOMPARE(root->findChild<QQuickItem*>(QStringLiteral("pageStack"))->property("depth").toInt(), 0);
        // Let go only after the empty stack has been checked. The store is fresh, so the sequence
        // then picks the walkthrough.
        steps->released = true;
        QTRY_VERIFY(sequenceOf(root)->ended());
        QCOMPARE(navigation->pagePaths(), QStringList{QStringLiteral("/walkthrough")});
    }

    // The window hands both of its sides to the responsive units in one step: a resize in both directions lays the
    // app out once, and the units never see the new width with the old height.
    void aResizeInBothDirectionsReachesTheUnitsOnce()
    {
        m_grabber = std::make_unique<test::ScreenGrabber>();
        QQuickItem* content = m_grabber->loadUrl(kMain, QSize(1280, 720));
        QVERIFY2(content, qPrintable(m_grabber->lastError()));
        QQuickWindow* window = content->window();
        // Waits until the window's first size has arrived, so that it is not counted as a change
        // below.
        QTRY_COMPARE(Responsive::instance()->windowSize(), QSizeF(window->size()));
        QList<QSizeF> seen;
        // Notes the size as it stands when the signal fires. A change made one side at a time
        // would record two entries, such as 700x720 and then 700x500, and fail the comparison
        // below. The lambda refers to the local list, so it is disconnected before the function
        // ends.
        const auto watch = connect(Responsive::instance(), &Responsive::windowSizeChanged, this,
                                   [&seen] { seen << Responsive::instance()->windowSize(); });
        window->resize(700, 500);
        QTRY_COMPARE(Responsive::instance()->windowSize(), QSizeF(700, 500));
        disconnect(watch);
        QCOMPARE(seen, QList<QSizeF>{QSizeF(700, 500)});
    }

    void theFailureScreenShowsTheErrorTraceAndRetry()
    {
        // Dropped explicitly because make_unique would otherwise build the new object while the
        // old one still existed.
        m_init.reset();
        AppInitOptions options;
        options.envFile = envFilePath(); // never written
        options.appDirectory = storeDir();
        m_init = std::make_unique<AppInit>(QStringList{}, log, std::move(options));
        m_grabber = std::make_unique<test::ScreenGrabber>();
        QQuickItem* content = m_grabber->loadUrl(kMain, QSize(1280, 720));
        QVERIFY2(content, qPrintable(m_grabber->lastError()));
        // The attempt finishes even though the env file is missing; the failure is read from the
        // state and from the screen, whose text must name the file's path.
        MIRVEX_AWAIT(attempt, m_init->initializeAndRun());
        QCOMPARE(m_init->state(), AppInit::Failed);
        QTRY_VERIFY(content->window()->findChild<QQuickItem*>(QStringLiteral("retryButton")));
        auto* error = content->window()->findChild<QQuickItem*>(QStringLiteral("initError"));
        QVERIFY(error);
        QVERIFY(error->property("text").toString().contains(envFilePath()));
        QVERIFY(!content->window()
                     ->findChild<QQuickItem*>(QStringLiteral("initStackTrace"))
                     ->property("text")
                     .toString()
                     .isEmpty());
        QVERIFY(!m_grabber->grab(QStringLiteral("startup_init_failed")).isEmpty());
    }

    void closingAsksAndOnlyExitCloses()
    {
        m_init.reset();
        writeEnvFile(withHosts(
            {{QStringLiteral("APP_NAME"), QStringLiteral("Mirvex")}, {QStringLiteral("PROD_BASE"), m_sim.prodBase()}}));
        m_init = std::make_unique<AppInit>(QStringList{}, log, fakeServiceOptions());
        m_grabber = std::make_unique<test::ScreenGrabber>();
        QQuickItem* content = m_grabber->loadUrl(kMain, QSize(1280, 720));
        QVERIFY2(content, qPrintable(m_grabber->lastError()));
        QQuickWindow* window = content->window();
        MIRVEX_AWAIT(attempt, m_init->initializeAndRun());
        QCOMPARE(m_init->state(), AppInit::Mounted);
        QCOMPARE(window->title(), QStringLiteral("Mirvex"));
        QCOMPARE(window->minimumSize(), QSize(600, 450));
        connectivity->publish(true);

        // Waits until the button has been laid out, because with no width its middle would fall on
        // its left edge. A failed check in here leaves only the lambda, and the test goes on to
        // its next check.
        auto press = [window](const char* name) {
            QQuickItem* button = window->findChild<QQuickItem*>(QLatin1String(name));
            QVERIFY(button);
            QTRY_VERIFY(button->isVisible() && button->width() > 0);
            QTest::mouseClick(window, Qt::LeftButton, {},
                              button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint());
        };
        // The window must refuse this close and ask instead, so it is still visible straight
        // afterwards. After a cancel the second close has to ask again.
        window->close();
        QVERIFY(window->isVisible());
        press("exitCancel");
        QTRY_VERIFY(!window->findChild<QQuickItem*>(QStringLiteral("exitCancel"))->isVisible());
        QVERIFY(window->isVisible());
        window->close();
        QVERIFY(window->isVisible());
        // Drawn in the app's dialog frame with the theme's colours.
        QQuickItem* box = window->findChild<QQuickItem*>(QStringLiteral("alertBox"));
        QVERIFY(box);
        QTRY_VERIFY(box->isVisible() && box->height() > 0);
        // The theme may have no value for this colour, in which case the dialog frame is expected
        // to use the fixed fallback.
        const QVariant themed = Theme::instance()->sidebarPopupColor();
        QCOMPARE(box->property("color").value<QColor>(),
                 themed.isValid() ? themed.value<QColor>() : QColor(QStringLiteral("#1d2535")));
        QQuickItem* exitButton = window->findChild<QQuickItem*>(QStringLiteral("exitConfirm"));
        // The button drawn inside must want the same width as the item around it, to within one
        // unit, so the label is neither cut off nor stretched.
        QTRY_VERIFY(qAbs(exitButton->findChild<QQuickItem*>(QStringLiteral("actionButton"))
                             ->property("implicitWidth")
                             .toDouble() -
                         exitButton->width()) < 1);
        QVERIFY(!m_grabber->grab(QStringLiteral("startup_exit_alert")).isEmpty());
        press("exitConfirm");
        QTRY_VERIFY(!window->isVisible());
    }

private:
    // Opens a text dialog over the window and closes it with a click on its close mark.
    void closeATextDialogByItsMark()
    {
        // The interface pointer is cast to the concrete builder, which the calls below go through
        // to reach the topmost dialog and the count of open ones.
        auto dialogs = std::dynamic_pointer_cast<DialogBuilder>(DI::safeGetI<IDialogBuilder>());
        QVERIFY(dialogs);
        // Started without being awaited, because the task ends only when the dialog closes, and
        // the click that closes it comes further down.
        auto shown = test::startTask(
            dialogs->textDialog({QStringLiteral("Still here?"), QStringLiteral("After the restart"), false}));
        QQuickItem* mark = nullptr;
        // Each part of the condition guards the next: a dialog on top, its mark found, then the
        // mark visible and laid out.
        QTRY_VERIFY(dialogs->topRoute() && (mark = test::findItem(dialogs->topRoute(), QStringLiteral("closeMark"))) &&
                    mark->isVisible() && mark->width() > 0);
        QVERIFY(mark->property("active").toBool());
        QTest::mouseClick(m_grabber->window(), Qt::LeftButton, {},
                          mark->mapToScene(QPointF(mark->width() / 2, mark->height() / 2)).toPoint());
        QTRY_VERIFY(shown->done);
        QVERIFY(!shown->error);
        QCOMPARE(dialogs->openDialogs(), 0);
    }

    // The field is a compound item that hands out its real text input through the "input"
    // property. That input needs active focus first, since key events sent to the window go to the
    // focused item. Characters outside Latin-1 cannot be typed this way.
    void typeInto(QQuickItem* field, const QString& text)
    {
        auto* input = field->property("input").value<QQuickItem*>();
        QVERIFY(input);
        input->forceActiveFocus();
        QTRY_VERIFY(input->hasActiveFocus());
        for (const QChar c : text)
            QTest::keyClick(m_grabber->window(), c.toLatin1());
    }

    // The HTTP layer asks the monitor directly; the display waits for its first report.
    QQuickItem* load(bool online = true)
    {
        connectivity->online = online;
        m_grabber = std::make_unique<test::ScreenGrabber>();
        QQuickItem* root = m_grabber->loadUrl(kRootView, QSize(1280, 720));
        if (!root)
            qWarning() << m_grabber->lastError();
        return root;
    }

    // Members are destroyed in reverse order, so the grabber with its QML tree goes first and the
    // simulator last, the same direction as in cleanup().
    test::SimExchange m_sim;
    std::shared_ptr<NetworkManager> m_network;
    std::unique_ptr<AppInit> m_init;
    std::unique_ptr<test::ScreenGrabber> m_grabber;
};

// The moc include that follows is needed because the Q_OBJECT class is defined in this source file
// and not in a header.
MIRVEX_TEST(TestStartupScreens)
#include "tst_startup_screens.moc"
