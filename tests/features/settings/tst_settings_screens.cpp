/*
 * Loads the settings page from its QML resource into a grabber's window and drives it with keys,
 * clicks and view model calls, at desktop and mobile sizes, signed in and as a guest. Before each
 * test, init prepares stores, services, a token and branding against one simulated exchange,
 * fetches the demo user and declares a view model built from it; cleanup takes this down again.
 * The tests reach that view model through ProviderList, set state on it and look for the result in
 * the item tree, or act on the items and look for the result in the model. What may take several
 * event loop turns is polled with the QTRY macros.
 */
#include "../../core/network/async_result.h"
#include "../../core/network/fakes.h"
#include "../../core/network/key_stores.h"
#include "features/auth/kit_branding.h"
#include "find_item.h"
#include "key_typing.h"
#include "qml_checks/accessible_tree.h"
#include "run_task.h"
#include "screen_grabber.h"
#include "screen_services.h"
#include "sim_exchange.h"
#include "test_base.h"
#include "test_registry.h"

#include "core/managers/auth/token_response.h"
#include "core/managers/storage/auth_local_manager.h"
#include "core/managers/storage/storage_keys.h"
#include "core/managers/storage/string_cache_manager.h"
#include "core/providers/provider_list.h"
#include "core/providers/theme_provider.h"
#include "features/home/service/home_service.h"
#include "features/settings/model/settings_options.h"
#include "features/settings/service/settings_service.h"
#include "features/settings/view_model/settings_view_model.h"

#include "core/responsiveness/responsive.h"
#include "core/widgets/images/tls_network_factory.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTest>

using namespace mirvex;
using namespace mirvex::test;

namespace {

const QUrl kSettingsScreen(QStringLiteral("qrc:/qt/qml/Mirvex/Settings/view/SettingsScreen.qml"));

} // namespace

// The settings page against the simulated exchange's demo user, in both themes.
class TestSettingsScreens : public TestBase
{
    Q_OBJECT

    SimExchange m_sim;
    KitBranding m_branding;
    // The view model factory reads this member when it runs, so it has to be set before the first
    // vm() call of a test.
    std::shared_ptr<NetworkManager> m_network;
    // Read through the signedIn callback at each call. The guest tests clear it before loading the
    // page, and init sets it back because QtTest runs all test functions on one object.
    bool m_signedIn = true;

    // Looked up on each call instead of being kept, since init clears the list and declares a new
    // factory for every test.
    SettingsViewModel* vm() { return ProviderList::instance().get<SettingsViewModel>(); }

private Q_SLOTS:
    void initTestCase()
    {
        // This slot hides the base one of the same name, so the base setup must be called by hand.
        TestBase::initTestCase();
        QVERIFY(m_sim.start());
    }

    void init()
    {
        TestBase::init();
        // The stores are prepared for this test's directory first, then both storages are opened,
        // and only then is the token written and the user requested.
        prepareScreenStores(m_sim, storeDir());
        MIRVEX_AWAIT(opened, StringCacheManager::instance().initStorage());
        m_network = registerScreenServices();
        MIRVEX_AWAIT(r, AuthLocalManager::instance().initStorage());
        MIRVEX_AWAIT(token, AuthLocalManager::instance().addOrUpdate(AuthStorageKeys::tokenRes,
                                                                     TokenResponse{QStringLiteral("t-1"), {}, {}, {}}));
        QVERIFY(m_branding.apply());
        MIRVEX_AWAIT(user, DI::getI<IHomeService>()->getUser());
        // The next line dereferences the data, so a response without any has to stop the test
        // here.
        QVERIFY(user->value->data());
        const GetUserResponse demo = *user->value->data();
        m_signedIn = true;
        ProviderList& list = ProviderList::instance();
        list.clear();
        // The factory can run after init has returned, so it holds its own copy of the demo user.
        list.declare<SettingsViewModel>([this, demo] {
            SettingsViewModel::Dependencies deps;
            deps.service = std::make_shared<SettingsService>(m_network);
            // Without a kit the answer is nullopt, for which offeredLanguages gives an empty list.
            deps.validLanguages = []() -> std::optional<QString> {
                const auto kit = ThemeProvider::kits();
                return kit ? std::optional(kit->validLanguages) : std::nullopt;
            };
            deps.signedIn = [this] { return m_signedIn; };
            return new SettingsViewModel(deps, SettingsViewModel::settingsOf(demo), demo.username.value_or(QString()),
                                         demo);
        });
    }

    void cleanup()
    {
        // The list goes first, because its factory and view model lead to m_network, which is
        // dropped next along with the services.
        ProviderList::instance().clear();
        m_branding.release();
        m_network.reset();
        closeScreenServices();
        TestBase::cleanup();
    }

    // With "all" off, the cues that show on are dimmed and none of them reacts; "all" still does.
    void audioTabWithAllOff()
    {
        // The init setup is not repeated between the two passes. The tab change at the end drops
        // the edit, so the white pass can start with "all" on again.
        for (const QString& theme : {QStringLiteral("dark"), QStringLiteral("white")}) {
            m_branding.use(theme);
            ScreenGrabber grabber;
            QQuickItem* root = loadOnPageBackground(grabber, kSettingsScreen, {1600, 1200});
            QVERIFY2(root, qPrintable(grabber.lastError()));
            vm()->setTabBar(SettingsOptions::AudioCue);
            QTRY_VERIFY(findItem(root, "audioSwitch0"));
            // The switches are Tab stops with names; Space switches "all" off.
            QQuickItem* all = findItem(root, "audioSwitch0");
            QVERIFY(tabCycle(grabber.window()).contains(all));
            const QStringList unnamed = unnamedControls(grabber.window());
            QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1Char('\n'))));
            // A key click goes to the item with active focus, so the switch must be focused before
            // Space is sent.
            all->forceActiveFocus(Qt::TabFocusReason);
            QTest::keyClick(grabber.window(), Qt::Key_Space);
            QVERIFY(!vm()->allAudioOn());
            QVERIFY(findItem(root, "saveAction")->isEnabled());
            // The demo user's public-trade cue is off, the placed-order cue on.
            QQuickItem* publicTrade = findItem(root, "audioSwitch1");
            // The number in the item name picks the cue: 0 is "all", 1 the public trade and 3 the
            // placed order.
            QQuickItem* placed = findItem(root, "audioSwitch3");
            QVERIFY(!publicTrade->property("checked").toBool() && placed->property("checked").toBool());
            QVERIFY(!publicTrade->property("dimmed").toBool());
            QVERIFY(placed->property("dimmed").toBool());
            // The dimmed value is polled, so a gradual fade would pass too; the undimmed one must
            // be right at once. Comparing doubles is fuzzy here, so 0.4 need not match to the last
            // bit.
            QTRY_COMPARE(placed->opacity(), 0.4);
            QCOMPARE(publicTrade->opacity(), 1.0);
            // Calls the switches' own press function by name, so the gate is tested without
            // depending on where a pointer event would land.
            QMetaObject::invokeMethod(placed, "press");
            QMetaObject::invokeMethod(publicTrade, "press");
            QVERIFY(placed->property("checked").toBool());
            QVERIFY(!publicTrade->property("checked").toBool());
            QVERIFY(!grabber.grab(QStringLiteral("settings_audio_all_off_") + theme).isEmpty());
            // A tab change drops the edit.
            vm()->setTabBar(SettingsOptions::Interface);
            // The edit was never saved, so dropping it brings back the saved state with "all" on
            // and nothing left for the button to save.
            QVERIFY(vm()->allAudioOn());
            QVERIFY(!findItem(root, "saveAction")->isEnabled());
            QTRY_VERIFY(findItem(root, "themeMenu"));
            QVERIFY(!grabber.grab(QStringLiteral("settings_interface_") + theme).isEmpty());
        }
    }

    // The account tab: the demo user has no username set yet, so the field is open with its warning.
    void accountTab()
    {
        m_branding.use(QStringLiteral("dark"));
        ScreenGrabber grabber;
        QQuickItem* root = loadOnPageBackground(grabber, kSettingsScreen, {1600, 1200});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        vm()->setTabBar(SettingsOptions::Chat);
        QTRY_VERIFY(findItem(root, "usernameField"));
        QQuickItem* field = findItem(root, "usernameField");
        QVERIFY(!field->property("readOnly").toBool());
        QVERIFY(findItem(root, "usernameWarning")->isVisible());
        QVERIFY(findItem(root, "proceedLink")->isVisible());

        // A blank is refused as it is typed.
        auto* input = field->property("input").value<QQuickItem*>();
        // The conversion gives null when the property is missing or holds another type, and the
        // next line dereferences the result.
        QVERIFY(input);
        input->forceActiveFocus(Qt::TabFocusReason);
        // Selects what the field holds, so the typed text replaces it instead of being added to
        // it.
        QTest::keyClick(grabber.window(), Qt::Key_A, Qt::ControlModifier);
        typeKeys(grabber.window(), QStringLiteral("r tester"));
        QTRY_VERIFY(field->property("validationMessage")
                        .toString()
                        .contains(QStringLiteral("Must not contain any white space.")));
        QVERIFY(!grabber.grab(QStringLiteral("settings_account_invalid_dark")).isEmpty());

        // The button saves the tab shown: the account tab's username goes first, then it is read-only.
        QTest::keyClick(grabber.window(), Qt::Key_A, Qt::ControlModifier);
        typeKeys(grabber.window(), QStringLiteral("r_tester"));
        QTRY_VERIFY(field->property("validationMessage").toString().isEmpty());
        QQuickItem* save = findItem(root, "saveAction");
        // A disabled item takes no mouse events, so the click has to wait for the button.
        QTRY_VERIFY(save->isEnabled());
        QTest::mouseClick(grabber.window(), Qt::LeftButton, {}, centreOf(save));
        // The saved name changes only after the request has been answered, so it is polled.
        QTRY_COMPARE(vm()->savedUsername(), QStringLiteral("r_tester"));
        QTRY_VERIFY(field->property("readOnly").toBool());
        QVERIFY(!findItem(root, "usernameWarning")->isVisible());
        QTRY_VERIFY(!save->isEnabled());

        // The theme changes on the open page here, without loading it again.
        m_branding.use(QStringLiteral("white"));
        vm()->setShowDangerZone(true);
        QTRY_VERIFY(findItem(root, "dangerZone")->isVisible());
        QVERIFY(!grabber.grab(QStringLiteral("settings_account_danger_white")).isEmpty());
    }

    // A mobile window opened for the language section: that section is open and the notification section closed;
    // each section has its own save button.
    void mobileSections_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::newRow("dark") << QStringLiteral("dark");
        QTest::newRow("white") << QStringLiteral("white");
    }
    void mobileSections()
    {
        QFETCH(QString, theme);
        // QtTest runs the function once for each data row, with init and cleanup around it, so
        // each theme gets a fresh setup.
        m_branding.use(theme);
        // The page settles: the language's flag does not keep the layout busy.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("still loading")));
        vm()->setMobileOptionIndex(SettingsOptions::Language);
        {
            // The block destroys the grabber before the last check, which expects the mobile index
            // to be back at 0 by then.
            ScreenGrabber grabber;
            QQuickItem* root = loadOnPageBackground(grabber, kSettingsScreen, {420, 900});
            QVERIFY2(root, qPrintable(grabber.lastError()));
            QTRY_VERIFY(findItem(root, "mobileSections"));
            // The section may not exist yet while the page builds; the first operand keeps the
            // property call away from a null item.
            QTRY_VERIFY(findItem(root, "section2") && findItem(root, "section2")->property("isExpanded").toBool());
            QVERIFY(!findItem(root, "section0")->property("isExpanded").toBool());
            QVERIFY(!findItem(root, "settingsTabs")->isVisible());
            QTRY_VERIFY(findItem(root, "languageMenu"));
            QTRY_VERIFY(findItem(root, "saveAction2"));
            QVERIFY(!findItem(root, "saveAction2")->isEnabled());
            QVERIFY(findItem(root, "signOutButton"));
            QVERIFY(findItem(root, "deleteAccountText"));
            // The shot once the sections have finished opening and closing.
            QTRY_COMPARE(findItem(root, "section2")->property("progress").toReal(), 1.0);
            // The isExpanded checks above can pass while a section is still moving. Progress is
            // followed to its end, 1.0 for open and 0.0 for closed.
            QTRY_COMPARE(findItem(root, "section0")->property("progress").toReal(), 0.0);
            // The help link and its icon keep to their line, beside the label.
            QQuickItem* help = findItem(root, "needHelp");
            // The line and its parts each have their own coordinate system, so both are mapped to
            // the scene before they are compared.
            const QRectF line = help->parentItem()->mapRectToScene(help->parentItem()->boundingRect());
            for (QQuickItem* part : help->parentItem()->childItems()) {
                const QRectF r = part->mapRectToScene(part->boundingRect());
                // A part with no width or height is refused too, so an icon that takes up no room
                // cannot pass as lying within the line.
                QVERIFY2(!r.isEmpty() && line.contains(r), qPrintable(part->objectName()));
            }
            QVERIFY(!grabber.grab(QStringLiteral("settings_mobile_language_") + theme).isEmpty());
        }
        QCOMPARE(vm()->mobileOptionIndex(), 0);
    }

    // A guest sees the header and the sign-in card, no tabs.
    void guest_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("theme");
        // Each size is paired with one theme, so two rows cover both layouts and both themes,
        // though not all four combinations.
        QTest::newRow("desktop") << QSize(1600, 900) << QStringLiteral("dark");
        QTest::newRow("mobile") << QSize(420, 900) << QStringLiteral("white");
    }

    void guest()
    {
        QFETCH(QSize, size);
        QFETCH(QString, theme);
        m_signedIn = false;
        m_branding.use(theme);
        ScreenGrabber grabber;
        QQuickItem* root = loadOnPageBackground(grabber, kSettingsScreen, size);
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QVERIFY(findItem(root, "versionText")->isVisible());
        QVERIFY(!findItem(root, "settingsTabs")->isVisible());
        QVERIFY(!findItem(root, "saveAction")->isVisible());
        QVERIFY(!findItem(root, "mobileSections")->isVisible());
        QTRY_VERIFY(findItem(root, "signInCard")->isVisible());
        // An item can be visible and still have no height before its layout has run.
        QTRY_VERIFY(findItem(root, "signInCard")->height() > 0);
        QVERIFY(!grabber.grab(QStringLiteral("settings_guest_%1_%2").arg(QLatin1String(QTest::currentDataTag()), theme))
                     .isEmpty());
    }

    // The guest's page keeps its layout settled while the window goes through wide, narrow, tall and short shapes.
    void guestResizes()
    {
        m_signedIn = false;
        ScreenGrabber grabber;
        QQuickItem* root = loadOnPageBackground(grabber, kSettingsScreen, {1600, 900});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QTRY_VERIFY(findItem(root, "signInCard")->height() > 0);
        // Set after the first layout, so only warnings raised by the resizes count.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("[Pp]olish loop|[Bb]inding loop")));
        // The shape 420x900 comes up twice, after 900x700 and after 1024x400, and the last shape
        // is the starting one, so returning to a layout is tested as well as first reaching it.
        const QList<QSize> shapes{{1920, 1000}, {1280, 720}, {900, 700},  {420, 900}, {360, 640},
                                  {320, 300},   {700, 260},  {1024, 400}, {420, 900}, {1600, 900}};
        for (const QSize& shape : shapes) {
            // Responsive, the window and the root item are each given the new size, and the page
            // must settle before the next shape follows.
            Responsive::instance()->setWindowSize(QSizeF(shape));
            grabber.window()->resize(shape);
            root->setSize(QSizeF(shape));
            QTRY_VERIFY(grabber.isSettled());
        }
        QVERIFY(findItem(root, "signInCard")->isVisible());
    }
};

// The moc include below is needed because the Q_OBJECT class is defined in this source file and
// not in a header.
MIRVEX_TEST(TestSettingsScreens)
#include "tst_settings_screens.moc"
