/*
 * Drives the card checkout through a real browser window: a view model gets a quote from the
 * simulated exchange, the quote is confirmed, and the page that opens is read back with scripts.
 * Before each test init() begins a session and makes the window factory and branding, which
 * quotedVm() and the checks share; cleanup() takes them down again. Small helpers reach the Qt
 * Quick window behind the web view to read its address, load state and picture. One further test
 * runs the title bar alone, without a view model.
 */
#include "app/web_engine_start.h"
#include "core/managers/localisation/language_file_manager.h"
#include "core/managers/storage/local_file_manager.h"
#include "core/managers/storage/string_cache_manager.h"
#include "core/managers/web_view/web_view_windows.h"
#include "features/auth/kit_branding.h"
#include "features/credit_card/service/credit_card_service.h"
#include "features/credit_card/view_model/credit_card_view_model.h"
#include "features/pro_trade/view/trading_view_chart.h"
#include "features/splash/service/splash_service.h"
#include "find_item.h"
#include "memory_settings.h"
#include "product/theme/theme.h"
#include "run_task.h"
#include "screen_grabber.h"
#include "sim_test_session.h"
#include "test_base.h"
#include "test_registry.h"

#include <QAccessible>
#include <QDir>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

using namespace mirvex;
using namespace mirvex::test;

namespace {

// Set during static initialisation, before main() runs, so the engine is started ahead of any
// application object made there. initTestCase() reads the result and skips the class when it is
// false.
const bool kCheckoutEngineStarted = [] {
    startWebEngine();
    return TradingViewChartState::engineAvailable();
}();

// Turns the asynchronous script result into a plain return value by running the event loop until
// the callback fires, for at most 20 seconds. A script that yields nothing leaves the QVariant
// invalid, which reads as an empty string in the comparisons.
QVariant checkoutEval(IWebViewWindow& window, const QString& script)
{
    QVariant out;
    auto task = window.runScript(script);
    bool done = false;
    task.then([&](const QVariant& v) {
        out = v;
        done = true;
    });
    (void)QTest::qWaitFor([&] { return done; }, 20000);
    return out;
}

} // namespace

// The checkout window in a real browser against the simulated card plug-in and its checkout pages.
class TestCheckoutWindow : public TestBase
{
    Q_OBJECT

    SimTestSession m_s;
    // Shared with the view models through their dependencies, and made anew for each test so that
    // no window carries over.
    std::shared_ptr<WebViewWindows> m_windows;
    KitBranding m_branding;

    // Returns a view model that already holds a finished quote for 100, or null when the coins or
    // the quote do not arrive within 20 seconds; callers must check it. The flag picks both the
    // service paths and the view model's mode, so the two cannot disagree.
    std::unique_ptr<CreditCardViewModel> quotedVm(bool banxa)
    {
        CreditCardViewModel::Dependencies deps;
        deps.service = std::make_shared<CreditCardService>(m_s.network, CreditCardPaths::fromEnvironment(banxa));
        deps.banxa = banxa;
        deps.isLoggedIn = [] { return true; };
        deps.userKey = [] { return QStringLiteral("1"); };
        deps.catalogueCoins = [] { return QStringList{QStringLiteral("btc")}; };
        deps.windows = m_windows;
        deps.checkoutPageUrl = m_s.sim.baseUrl() + QStringLiteral("/payments/new");
        auto vm = std::make_unique<CreditCardViewModel>(std::move(deps));
        vm->initView();
        // The amount is set only once the coin list has arrived, so that the quote has a coin to
        // work with.
        if (!QTest::qWaitFor([&] { return !vm->coinCodes().isEmpty(); }, 20000))
            return nullptr;
        // The spy is connected before the amount changes; a run that ended quickly would otherwise
        // be missed.
        QSignalSpy ended(vm.get(), &CreditCardViewModel::quoteRunEnded);
        vm->setAmountText(QStringLiteral("100"));
        if (!ended.wait(20000))
            return nullptr;
        return vm;
    }
    // Only the QML implementation has a Quick window to inspect, so a null pointer or another
    // implementation gives null.
    static QQuickWindow* quick(const std::shared_ptr<IWebViewWindow>& w)
    {
        auto* q = dynamic_cast<QmlWebViewWindow*>(w.get());
        return q ? q->window() : nullptr;
    }
    static QString pageUrl(QQuickWindow* window)
    {
        auto* browser = window->property("browser").value<QObject*>();
        return browser ? browser->property("url").toUrl().toString() : QString();
    }
    // Both conditions are needed: a page that has not begun to load is also not loading, but its
    // progress is not yet 100.
    static bool loaded(QQuickWindow* window)
    {
        auto* browser = window->property("browser").value<QObject*>();
        return browser && !browser->property("loading").toBool() && browser->property("loadProgress").toInt() == 100;
    }
    // A failed check here returns from this helper alone; the test is marked as failed, but its
    // caller goes on.
    void save(QQuickWindow* window, const QString& name)
    {
        const QImage image = window->grabWindow();
        QVERIFY(!image.isNull());
        QDir().mkpath(ScreenGrabber::screenshotDir());
        QVERIFY(image.save(ScreenGrabber::screenshotDir() + QLatin1Char('/') + name + QStringLiteral(".png")));
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestBase::initTestCase();
        // Skipping here, in initTestCase(), skips the tests of the whole class, before the
        // simulated exchange is started.
        if (!kCheckoutEngineStarted)
            QSKIP("no browser engine in this build");
        QVERIFY(m_s.start());
    }
    void init()
    {
        TestBase::init();
        // The session works in the store directory of the current test, so it begins after
        // TestBase::init().
        QVERIFY(m_s.begin(storeDir(), QStringLiteral("APP_NAME=Mirvex\nCREDIT_CARD_PLUGIN=Banxa\n")));
        QVERIFY(m_s.storeToken());
        int status = 0;
        (void)m_s.sim.request("POST", QStringLiteral("/__control/card"), "{}", &status);
        m_windows = std::make_shared<WebViewWindows>();
        // The exchange's kit colours the window's title bar.
        LocalFileManager::instance().setAppDirectory(storeDir());
        LanguageFileManager::instance().setPath(storeDir());
        QVERIFY(runTask(StringCacheManager::instance().initStorage()));
        DI::locator().registerInstance<ISplashService>(std::make_shared<SplashService>(m_s.network));
        QVERIFY(m_branding.apply());
    }
    void cleanup()
    {
        // The factory is let go first, while the branding and the simulated session are still up.
        m_windows.reset();
        m_branding.release();
        StringCacheManager::resetInstance();
        m_s.end();
        TestBase::cleanup();
    }

    // The form reaches the provider's page whole; a second confirm closes the first window.
    void simplexPostsTheForm_data()
    {
        QTest::addColumn<QString>("theme");
        // The row's tag and its value differ for the light theme: "light" names the screenshot,
        // "white" is what the branding is given.
        QTest::newRow("dark") << "dark";
        QTest::newRow("light") << "white";
    }
    void simplexPostsTheForm()
    {
        QFETCH(QString, theme);
        m_branding.use(theme);
        auto vm = quotedVm(false);
        QVERIFY(vm);
        QVERIFY(runTask(vm->confirmQuote()));
        QTRY_VERIFY_WITH_TIMEOUT(vm->webView() != nullptr, 20000);
        QQuickWindow* window = quick(vm->webView());
        QVERIFY(window);
        QCOMPARE(window->height(), 720);
        QCOMPARE(window->width(), 1280);
        QVERIFY(window->flags().testFlag(Qt::FramelessWindowHint));
        QTRY_COMPARE_WITH_TIMEOUT(pageUrl(window), m_s.sim.baseUrl() + QStringLiteral("/payments/new"), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(loaded(window), 30000);
        // The expected text holds quotes and a backslash on purpose: it arrives unchanged only if
        // the form's values are escaped correctly on the way to the page.
        QCOMPARE(
            checkoutEval(*vm->webView(), QStringLiteral("document.getElementById('partner').textContent")).toString(),
            QStringLiteral("sim \"partner\" \\ one"));
        QCOMPARE(
            checkoutEval(*vm->webView(), QStringLiteral("document.getElementById('version').textContent")).toString(),
            QStringLiteral("1"));
        // The page sees no object of the app.
        QCOMPARE(checkoutEval(*vm->webView(), QStringLiteral("typeof qt")).toString(), QStringLiteral("undefined"));
        QVERIFY(window->findChild<QObject*>(QStringLiteral("webViewTitleBar")));
        save(window, QStringLiteral("card_checkout_window_") + QTest::currentDataTag());

        // This copy keeps the first window object alive after the view model has replaced it, so
        // that isOpen() can still be asked.
        const std::shared_ptr<IWebViewWindow> first = vm->webView();
        QVERIFY(runTask(vm->confirmQuote()));
        QTRY_VERIFY_WITH_TIMEOUT(vm->webView() != first, 20000);
        QVERIFY(!first->isOpen());
        QVERIFY(vm->isWebViewOpen());
    }

    // The instance started in title-bar mode shows the bar alone, 40 high, with its three named buttons; close
    // closes it.
    void titleBarMode()
    {
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QVERIFY(showWebViewTitleBar(engine, 7, 0));
        QWindow* bar = nullptr;
        // Other top-level windows may exist in the process, so the bar is picked by its object
        // name and must be visible.
        for (QWindow* w : QGuiApplication::topLevelWindows()) {
            if (w->objectName() == QLatin1String("webViewTitleBarWindow") && w->isVisible())
                bar = w;
        }
        QVERIFY(bar);
        QCOMPARE(bar->height(), 40);
        QVERIFY(bar->flags().testFlag(Qt::FramelessWindowHint));
        auto* quickBar = qobject_cast<QQuickWindow*>(bar);
        QVERIFY(quickBar);
        // The 7 passed to showWebViewTitleBar() comes back as the bar's window id.
        QCOMPARE(quickBar->property("windowId").toInt(), 7);
        // Accessibility is switched on by hand, before the buttons are asked for their interfaces,
        // since no assistive tool is there to do it.
        QAccessible::setActive(true);
        QStringList names;
        for (const char* key : {"minimise", "maximise", "close"}) {
            QQuickItem* button = findItem(quickBar->contentItem(), QStringLiteral("titleBar_") + QLatin1String(key));
            QVERIFY(button);
            QVERIFY(button->activeFocusOnTab());
            QAccessibleInterface* node = QAccessible::queryAccessibleInterface(button);
            QVERIFY(node);
            QCOMPARE(node->role(), QAccessible::Button);
            names << node->text(QAccessible::Name);
        }
        QCOMPARE(names, (QStringList{"Minimise", "Maximise", "Close"}));
        QQuickItem* close = findItem(quickBar->contentItem(), QStringLiteral("titleBar_close"));
        QVERIFY(close);
        // Reached by the keyboard, Space closes it.
        quickBar->requestActivate();
        close->forceActiveFocus(Qt::TabFocusReason);
        // The key click goes to the item with active focus, so the test waits for that before it
        // presses Space.
        QTRY_VERIFY(close->hasActiveFocus());
        QTest::keyClick(quickBar, Qt::Key_Space);
        QTRY_VERIFY(!bar->isVisible());
        // The test disposes of the bar itself, before the engine declared above it leaves scope.
        delete bar;
    }

    void banxaOpensTheOrderPage()
    {
        auto vm = quotedVm(true);
        QVERIFY(vm);
        QVERIFY(runTask(vm->confirmQuote()));
        QTRY_VERIFY_WITH_TIMEOUT(vm->webView() != nullptr, 20000);
        QQuickWindow* window = quick(vm->webView());
        QVERIFY(window);
        // The address is checked along with the load state, so a finished load of some other page
        // does not end the wait.
        QTRY_VERIFY_WITH_TIMEOUT(loaded(window) && pageUrl(window).contains(QStringLiteral("/checkout/")), 30000);
        QCOMPARE(pageUrl(window), m_s.sim.baseUrl() + QStringLiteral("/checkout/banxa/ord-102"));
        QCOMPARE(
            checkoutEval(*vm->webView(), QStringLiteral("document.getElementById('order').textContent")).toString(),
            QStringLiteral("ord-102"));
        // The user closes it: the flag follows.
        window->close();
        // Closing the Quick window directly bypasses the view model, which must learn of it by
        // itself; hence the wait.
        QTRY_VERIFY(!vm->isWebViewOpen());
    }
};

MIRVEX_TEST(TestCheckoutWindow)
#include "tst_checkout_window.moc"
