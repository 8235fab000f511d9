/*
 * Loads the walkthrough screen from its route into a test window and drives it by keys, mouse and
 * direct view model calls. Each test loads the page texts into the environment before the screen
 * is built, because those texts decide how many pages there are. The screen and the test then
 * share one view model from the provider list, so input to the window shows up in its position,
 * and calls on it show up in the items. Fake navigation and in-memory settings record what leaving
 * the screen does. Much of the state lives in singletons, which is why setup and cleanup both
 * reset it.
 */
#include "core/managers/di/di.h"
#include "core/managers/env/env.h"
#include "core/managers/localisation/language_file_manager.h"
#include "core/managers/localisation/translations.h"
#include "core/managers/navigation/route_table.h"
#include "core/managers/storage/local_file_manager.h"
#include "core/network/fakes.h"
#include "core/providers/language_provider.h"
#include "core/providers/provider_list.h"
#include "core/providers/theme_provider.h"
#include "core/responsiveness/responsive.h"
#include "core/widgets/images/tinted_image.h"
#include "features/walkthrough/view_model/walk_through_view_model.h"
#include "features/walkthrough/walkthrough_registration.h"
#include "find_item.h"
#include "memory_settings.h"
#include "product/constants/icon_keys.h"
#include "product/theme/theme.h"
#include "qml_checks/accessible_tree.h"
#include "screen_grabber.h"
#include "test_base.h"
#include "test_registry.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QtMath>

using namespace mirvex;
using namespace mirvex::test;

namespace {

// Holds no WALK_5_TITLE, although the fifth description is here. Loaded as it stands it gives four
// pages; the tests that want five append the title.
const char* kEnv = "APP_NAME=Mirvex\n"
                   "WALK_1_TITLE=Welcome to\n"
                   "WALK_1_DESCRIPTION=Buy, sell and hold digital assets from one place.\n"
                   "WALK_2_TITLE=Your wallet\n"
                   "WALK_2_DESCRIPTION_1=Follow every balance in\n"
                   "WALK_2_DESCRIPTION_2=with clear history.\n"
                   "WALK_3_TITLE=Trade your way\n"
                   "WALK_3_DESCRIPTION=Quick trade or the live order book.\n"
                   "WALK_4_TITLE=Stay secure\n"
                   "WALK_4_DESCRIPTION=Two-factor codes and a PIN on this device.\n"
                   "WALK_5_DESCRIPTION=runs on the web too: open {0} in your browser.\n"
                   "DASHBOARD_HOST=dashboard.mirvex.example\n";

// The source size of the drawing's image below a picture: the pixels it was rendered at.
QSize renderedSize(const QQuickItem* picture)
{
    // The class is matched by name because QQuickImage belongs to Qt's private API. findChildren()
    // searches the whole subtree, and hidden images are passed over.
    for (const QQuickItem* item : picture->findChildren<QQuickItem*>()) {
        if (item->inherits("QQuickImage") && item->isVisible())
            return item->property("sourceSize").toSize();
    }
    // A default QSize is invalid (-1 by -1), so a picture without a visible image fails the size
    // comparisons instead of matching by chance.
    return {};
}

} // namespace

// The walkthrough as the route "/walkthrough" builds it: every page, the controls of the last page, and leaving.
class TestWalkthroughScreen : public TestBase
{
    Q_OBJECT
private Q_SLOTS:
    // Static state is reset first, then the fakes are registered and the view model is declared,
    // so that a screen loaded by a test finds them all in place.
    void init()
    {
        TestBase::init();
        registerWalkthroughRoutes();
        LocalFileManager::instance().setAppDirectory(storeDir());
        LanguageFileManager::instance().setPath(storeDir());
        LanguageProvider::resetLanguage();
        ThemeProvider::resetKits();
        IconKeys::setIcons({});
        WalkThroughViewModel::resetTexts();
        DI::locator().reset();
        DI::locator().allowReassignment(true);
        m_navigation = std::make_shared<FakeNavigation>();
        // The stack starts with the walkthrough alone. Comparing it with just "/login" at the end
        // therefore proves that the route was replaced: a push would leave two entries.
        m_navigation->stack = QStringList{QStringLiteral("/walkthrough")};
        DI::locator().registerInstance<INavigationManager>(m_navigation);
        m_settings = std::make_shared<MemorySettings>();
        ProviderList::instance().clear();
        std::shared_ptr<IProviderSettings> settings = m_settings;
        // The factory holds its own share of the settings, so what the view model stores can be
        // read back through m_settings.
        ProviderList::instance().declare<WalkThroughViewModel>([settings] {
            return new WalkThroughViewModel(
                nullptr, settings, [] { return false; }, 60);
        });
        m_theme = std::make_unique<ThemeProvider>(m_settings);
        m_theme->setTheme(KitsResponse::fromJson({}), QStringLiteral("dark"));
        m_language = std::make_unique<LanguageProvider>(m_settings);
        // The two singletons are given raw pointers while this fixture keeps the ownership, so
        // they have to be detached before the providers are destroyed.
        Theme::instance()->attach(m_theme.get());
        Translations::instance()->attach(m_language.get());
    }

    void cleanup()
    {
        // Detaching comes first: resetting m_theme or m_language while still attached would leave
        // the singletons pointing at deleted objects.
        Theme::instance()->attach(nullptr);
        Translations::instance()->attach(nullptr);
        ProviderList::instance().clear();
        // Runs pending deleteLater() calls now, since no event loop is certain to turn before the
        // next test. Objects removed this way still find the theme and language providers alive.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_theme.reset();
        m_language.reset();
        WalkThroughViewModel::resetTexts();
        DI::locator().reset();
        TestBase::cleanup();
    }

    // Five pages turned with "next", each grabbed; the last has no skip link and a get-started button that
    // stores the first open and goes to the sign-in.
    void pagesAndGetStarted_data()
    {
        // Both rows run the same steps. The prefix keeps their grabbed pictures apart, for example
        // walkthrough_desktop_page1 and walkthrough_mobile_page1.
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("prefix");
        QTest::newRow("desktop") << QSize(1280, 720) << "walkthrough_desktop";
        QTest::newRow("mobile") << QSize(412, 860) << "walkthrough_mobile";
    }
    void pagesAndGetStarted()
    {
        QFETCH(QSize, size);
        QFETCH(QString, prefix);
        // The appended title makes the fifth page exist. It has to be loaded before the screen
        // creates its view model.
        Env::instance().loadFromText(QString::fromLatin1(kEnv) + QStringLiteral("WALK_5_TITLE=Also on the web\n"));
        Responsive::instance()->setWindowSize(QSizeF(size));
        const ScreenRoute route = RouteTable::screenFor(ScreenConfig::walkthrough());
        QCOMPARE(route.screenName, QStringLiteral("WalkThroughScreens"));
        ScreenGrabber grabber;
        QQuickItem* root = grabber.loadUrl(route.url, size, route.properties);
        QVERIFY2(root, qPrintable(grabber.lastError()));
        WalkThroughViewModel* vm = ProviderList::instance().get<WalkThroughViewModel>();
        QCOMPARE(vm->pageCount(), 5);
        QCOMPARE(vm->position(), 0.0);
        QCOMPARE(findItem(root, QStringLiteral("pageIndicator"))->property("count").toInt(), 5);

        // Page 0 is checked as the screen opens, and pages 1 to 4 are each reached by one key
        // press from the page before.
        for (int page = 0; page < 5; ++page) {
            if (page > 0) {
                // Enter on the focused "next" link turns the page.
                QQuickItem* nextLink = findItem(root, QStringLiteral("nextLink"));
                // A key press goes to the window's active focus item, so the link must have the
                // focus before Return is sent.
                nextLink->forceActiveFocus(Qt::TabFocusReason);
                QTest::keyClick(grabber.window(), Qt::Key_Return);
                // The position is a fraction while a page is turning. Waiting until it is within
                // 1e-6 of the page number keeps the checks below from seeing a turn that is half
                // done.
                QTRY_VERIFY(qAbs(vm->position() - page) < 1e-6);
            }
            const bool last = page == 4;
            // This check waits for the screen to catch up with the position. The two after it do
            // not, so the line and the button must have switched by the time the skip link has.
            QTRY_COMPARE(findItem(root, QStringLiteral("skipLink"))->isVisible(), !last);
            QCOMPARE(findItem(root, QStringLiteral("nextLine"))->isVisible(), !last);
            QCOMPARE(findItem(root, QStringLiteral("getStartedButton"))->isVisible(), last);
            QVERIFY(!grabber.grab(prefix + QStringLiteral("_page") + QString::number(page + 1)).isEmpty());
            // Each page shows its drawing, sized to the space its texts leave.
            const QQuickItem* picture = findItem(root, QStringLiteral("pagePicture") + QString::number(page));
            QVERIFY(picture);
            QVERIFY(picture->width() > 0 && picture->height() > 0);
            // ... drawn at the pixels it covers; at rest only the page shown holds a drawing.
            const qreal ratio = grabber.window()->effectiveDevicePixelRatio();
            // Sizes are rounded up to whole device pixels: a picture 300.4 wide at a ratio of 2
            // covers 600.8 pixels and must be rendered 601 wide.
            QCOMPARE(renderedSize(picture), QSize(qCeil(picture->width() * ratio), qCeil(picture->height() * ratio)));
            // An untinted drawing keeps no painted layer beside it: a painted item holds a pixmap of its whole size
            // (twice, in the software renderer) even while hidden.
            for (const TintedImage* layer : picture->findChildren<TintedImage*>())
                QVERIFY(!layer->flags().testFlag(QQuickItem::ItemHasContents));
            // Looks up all five pictures by name and expects just the current one to exist. It
            // waits because the drawing of the page left behind may go a little after the turn.
            for (int other = 0; other < 5; ++other)
                QTRY_COMPARE(findItem(root, QStringLiteral("pagePicture") + QString::number(other)) != nullptr,
                             other == page);
            const QStringList faults = unnamedControls(grabber.window());
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
            // The list of stops must not be empty, or the order check would have nothing to judge.
            const QList<QQuickItem*> stops = tabCycle(grabber.window());
            QVERIFY(!stops.isEmpty());
            const QStringList order = tabOrderFaults(grabber.window(), stops);
            QVERIFY2(order.isEmpty(), qPrintable(order.join(QLatin1Char('\n'))));
        }
        // The last description links the dashboard's host.
        QQuickItem* description = findItem(root, QStringLiteral("pageDescription4"));
        // The environment text says only "runs on the web too: open {0}". The shown text must have
        // the app name in front and the host in place of {0}.
        QVERIFY(description);
        QVERIFY(description->property("shownText").toString().contains(QStringLiteral("dashboard.mirvex.example")));
        QVERIFY(description->property("shownText").toString().contains(QStringLiteral("Mirvex runs on the web")));

        // A swipe that starts shows the drawing of the page it reveals, drawn at its size.
        QQuickItem* pageView = findItem(root, QStringLiteral("pageView"));
        // Puts the view a tenth of a page before the last one. In a view 1000 wide contentX is
        // 3900, so the final 100 of page 3 stand beside the first 900 of page 4.
        pageView->setProperty("contentX", 3.9 * pageView->width());
        // Looked up without waiting: the revealed picture must exist as soon as the view has
        // moved. Only its rendered size may arrive later.
        const QQuickItem* revealed = findItem(root, QStringLiteral("pagePicture3"));
        QVERIFY(revealed);
        const qreal ratio = grabber.window()->effectiveDevicePixelRatio();
        QTRY_COMPARE(renderedSize(revealed),
                     QSize(qCeil(revealed->width() * ratio), qCeil(revealed->height() * ratio)));
        QVERIFY(findItem(root, QStringLiteral("pagePicture4")));
        QVERIFY(!grabber.grab(prefix + QStringLiteral("_swipe")).isEmpty());
        // Coming to rest on page 4 again must drop the drawing of page 3.
        pageView->setProperty("contentX", 4 * pageView->width());
        QTRY_VERIFY(!findItem(root, QStringLiteral("pagePicture3")));

        // Back from the last page: the skip link returns.
        vm->onScroll(3.4);
        // Position 3.4 is nearer to page 3 than to page 4, so the screen no longer counts as being
        // on the last page.
        QTRY_VERIFY(findItem(root, QStringLiteral("skipLink"))->isVisible());
        // Returns to the last page, as the click below needs the get-started button to be shown.
        vm->onScroll(4.0);

        // The spy is set up before the click so that it can't miss the signal.
        QSignalSpy done(vm, &WalkThroughViewModel::skipFinished);
        QTest::mouseClick(grabber.window(), Qt::LeftButton, {},
                          findItem(root, QStringLiteral("getStartedButton"))->mapToScene(QPointF(10, 10)).toPoint());
        QTRY_COMPARE(done.size(), 1);
        QCOMPARE(m_navigation->stack, QStringList{QStringLiteral("/login")});
        QCOMPARE(m_settings->values.value(settingsStorageKeyName(SettingsStorageKeys::isFirstOpen)),
                 QStringLiteral("False"));
    }

    // From the keyboard alone: the focus starts on "next", which shows its focus mark; the right arrow turns to the
    // next page and the left arrow back, never before the first.
    void keyboardStartsOnNextAndArrowsTurn()
    {
        Env::instance().loadFromText(QString::fromLatin1(kEnv) + QStringLiteral("WALK_5_TITLE=Also on the web\n"));
        const QSize size(1280, 720);
        Responsive::instance()->setWindowSize(QSizeF(size));
        const ScreenRoute route = RouteTable::screenFor(ScreenConfig::walkthrough());
        ScreenGrabber grabber;
        QQuickItem* root = grabber.loadUrl(route.url, size, route.properties);
        QVERIFY2(root, qPrintable(grabber.lastError()));
        WalkThroughViewModel* vm = ProviderList::instance().get<WalkThroughViewModel>();
        // The test gives the link no focus itself; it waits for the screen to do so.
        QQuickItem* nextLink = findItem(root, QStringLiteral("nextLink"));
        QVERIFY(nextLink);
        QTRY_COMPARE(grabber.window()->activeFocusItem(), nextLink);
        QQuickItem* nextLine = findItem(root, QStringLiteral("nextLine"));
        bool marked = false;
        // The type is recognised by the start of its name because the QML engine can add a suffix
        // to the class names of QML types.
        for (const QQuickItem* child : nextLine->childItems())
            marked =
                marked || (QByteArray(child->metaObject()->className()).startsWith("FocusMark") && child->isVisible());
        QVERIFY(marked);
        QVERIFY(!grabber.grab(QStringLiteral("walkthrough_keyboard_start")).isEmpty());

        // The position goes 0, 1, 2, 1, 0 and stays at 0. Each turn is waited for before the next
        // key, so no press lands in the middle of one.
        QTest::keyClick(grabber.window(), Qt::Key_Right);
        QTRY_VERIFY(qAbs(vm->position() - 1) < 1e-6);
        QTest::keyClick(grabber.window(), Qt::Key_Right);
        QTRY_VERIFY(qAbs(vm->position() - 2) < 1e-6);
        QTest::keyClick(grabber.window(), Qt::Key_Left);
        QTRY_VERIFY(qAbs(vm->position() - 1) < 1e-6);
        QTest::keyClick(grabber.window(), Qt::Key_Left);
        QTRY_VERIFY(qAbs(vm->position()) < 1e-6);
        QTest::keyClick(grabber.window(), Qt::Key_Left);
        QTRY_VERIFY(qAbs(vm->position()) < 1e-6);
        QCOMPARE(grabber.window()->activeFocusItem(), nextLink);
    }

    // Without a fifth title there are four pages and four dots, and the fourth page is the last.
    void fourPages()
    {
        // WALK_5_DESCRIPTION is still in this text, so it is the missing title alone that leaves
        // out the fifth page.
        Env::instance().loadFromText(QString::fromLatin1(kEnv));
        Responsive::instance()->setWindowSize(QSizeF(1280, 720));
        const ScreenRoute route = RouteTable::screenFor(ScreenConfig::walkthrough());
        ScreenGrabber grabber;
        QQuickItem* root = grabber.loadUrl(route.url, {1280, 720}, route.properties);
        QVERIFY2(root, qPrintable(grabber.lastError()));
        WalkThroughViewModel* vm = ProviderList::instance().get<WalkThroughViewModel>();
        QCOMPARE(vm->pageCount(), 4);
        // The dots and the page view must both agree with the view model's count.
        QCOMPARE(findItem(root, QStringLiteral("pageIndicator"))->property("count").toInt(), 4);
        QCOMPARE(findItem(root, QStringLiteral("pageView"))->property("count").toInt(), 4);
        for (int page = 1; page < 4; ++page) {
            vm->next();
            QTRY_VERIFY(qAbs(vm->position() - page) < 1e-6);
        }
        QTRY_VERIFY(findItem(root, QStringLiteral("getStartedButton"))->isVisible());
        QVERIFY(!findItem(root, QStringLiteral("skipLink"))->isVisible());
        vm->next(); // stays on the last page
        QCoreApplication::processEvents();
        // Positions count from 0, so 3 is the fourth page. Pending events have been handled by
        // now, and a turn begun by the extra next() would show as a different position.
        QVERIFY(qAbs(vm->position() - 3.0) < 1e-6);
    }

private:
    // The fakes are shared with the code under test; the fixture keeps its own pointers to read
    // the route stack and the stored values afterwards.
    std::shared_ptr<FakeNavigation> m_navigation;
    std::shared_ptr<MemorySettings> m_settings;
    std::unique_ptr<ThemeProvider> m_theme;
    std::unique_ptr<LanguageProvider> m_language;
};

MIRVEX_TEST(TestWalkthroughScreen)
#include "tst_walkthrough_screen.moc"
