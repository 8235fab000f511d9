/*
 * Tests the page stack of NavigationManager, the parser that turns a URI into a route, the rule
 * that picks the default screen, and the answer to a back request. initTestCase() fills the shared
 * route table first, since screens and parsed paths are looked up there. Each test then builds its
 * own manager, drives it through public calls and compares the resulting paths, in places also the
 * number of pagesChanged signals. The clock and the locator are shared too, so cleanup() resets
 * them after each test.
 */
#include "core/base/clock.h"
#include "core/managers/di/di.h"
#include "core/managers/navigation/navigation_manager.h"
#include "core/network/async_result.h"
#include "fake_dialog_builder.h"
#include "test_registry.h"

#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <QCoro/QCoroTask>

using namespace mirvex;

namespace {

// Builds a stack through the normal push call, so the push rules apply here as well: a path equal
// to the top page or the one below it would not add a page. stackOperations() therefore checks the
// start stack before it acts.
void fill(NavigationManager& nav, const QStringList& paths)
{
    for (const QString& p : paths)
        nav.setNewRoutePath(ScreenConfig{p});
}

// Starts popRoute() and runs the event loop until it ends, for at most 20 seconds. A timeout or an
// exception marks the test as failed and gives false. Since false is also a regular answer, a
// caller expecting it passes its own check, and the failure shows through qFail() alone.
bool runPopRoute(NavigationManager& nav)
{
    auto popped = mirvex::test::startTask(nav.popRoute());
    if (!QTest::qWaitFor([&] { return popped->done; }, 20000) || popped->error) {
        QTest::qFail("popRoute did not end or threw", __FILE__, __LINE__);
        return false;
    }
    return *popped->value;
}

} // namespace

class TestNavigation : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // The routes features register; the table itself knows none.
        for (const char* path : {"/", "/login", "/walkthrough", "/scan-qr", "/checkout"})
            RouteTable::add({QString::fromLatin1(path), QStringLiteral("Screen"), {}, true, {}});
        // Has a screen name of its own, so a test can tell that the name came from this entry.
        RouteTable::add({QStringLiteral("/signup"), QStringLiteral("SignupScreen"), {}, true, {}});
        // The false flag sets this route apart: it is in the table, yet parse_data() expects a URI
        // naming it to end at the default screen.
        RouteTable::add({QStringLiteral("/password-reset-sent"), QStringLiteral("Screen"), {}, false, {}});
        RouteDefinition error{QStringLiteral("/error-screen"),
                              QStringLiteral("ErrorScreen"),
                              RouteTable::moduleUrl(QStringLiteral("Splash/view/ErrorScreen.qml")),
                              true,
                              {}};
        // Receives the path parts after the route's own: for /error-screen/maintenance/503 these
        // are "maintenance" and "503". A missing part reads as an empty string, and a code that is
        // no number, such as "null", becomes 0.
        error.segmentProperties = [](const QStringList& segments) {
            return QVariantMap{{QStringLiteral("type"), segments.value(0)},
                               {QStringLiteral("code"), segments.value(1).toInt()}};
        };
        RouteTable::add(std::move(error));
    }

    void cleanup()
    {
        // Removes the fixed time that defaultScreenRule() sets.
        Clock::setNow({});
        DI::locator().reset();
    }

    void stackOperations_data()
    {
        QTest::addColumn<QStringList>("start");
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("expected");
        // Counts the pagesChanged signals of the one operation under test. The result column is
        // the return value of popUntil() and stays false for the other operations.
        QTest::addColumn<int>("notifications");
        QTest::addColumn<bool>("result");
        const QStringList ls{"/login", "/signup"};
        QTest::newRow("push the only page") << QStringList{"/login"} << "push"
                                            << "/login" << QStringList{"/login"} << 0 << false;
        // Pushing the page just below the top means going back, so /signup is removed and no
        // second /login appears.
        QTest::newRow("push the page below pops") << ls << "push"
                                                  << "/login" << QStringList{"/login"} << 1 << false;
        QTest::newRow("push the top page") << ls << "push"
                                           << "/signup" << ls << 0 << false;
        QTest::newRow("push a new page") << QStringList{"/login"} << "push"
                                         << "/signup" << ls << 1 << false;
        // Here /login is two below the top, which is too deep to count as going back, so it is
        // added a second time. The path /email-sent is not registered by initTestCase() and still
        // gets a page.
        QTest::newRow("push a page further down")
            << QStringList{"/login", "/signup", "/email-sent"} << "push"
            << "/login" << QStringList{"/login", "/signup", "/email-sent", "/login"} << 1 << false;
        QTest::newRow("popUntil found") << QStringList{"/login", "/signup", "/request-email"} << "popUntil"
                                        << "/login" << QStringList{"/login"} << 1 << true;
        // When the target is not in the stack, it replaces the whole stack. The result is false
        // although the pages did change.
        QTest::newRow("popUntil missing") << QStringList{"/"} << "popUntil"
                                          << "/login" << QStringList{"/login"} << 1 << false;
        QTest::newRow("initial replaces") << ls << "initial"
                                          << "/" << QStringList{"/"} << 1 << false;
        // The top page already matches, but the pages under it must go, hence the one signal.
        QTest::newRow("initial on the top page") << ls << "initial"
                                                 << "/signup" << QStringList{"/signup"} << 1 << false;
        QTest::newRow("initial on empty") << QStringList{} << "initial"
                                          << "/login" << QStringList{"/login"} << 1 << false;
    }
    void stackOperations()
    {
        QFETCH(QStringList, start);
        QFETCH(QString, op);
        QFETCH(QString, path);
        QFETCH(QStringList, expected);
        QFETCH(int, notifications);
        QFETCH(bool, result);
        NavigationManager nav(nullptr);
        fill(nav, start);
        QCOMPARE(nav.pagePaths(), start);
        // Created after fill(), so the pushes that set up the stack are not counted.
        QSignalSpy spy(&nav, &NavigationManager::pagesChanged);
        bool got = false;
        if (op == QLatin1String("push"))
            nav.setNewRoutePath(ScreenConfig{path});
        else if (op == QLatin1String("initial"))
            nav.setInitialRoutePath(ScreenConfig{path});
        else
            got = nav.popUntil(ScreenConfig{path});
        QCOMPARE(nav.pagePaths(), expected);
        QCOMPARE(spy.count(), notifications);
        QCOMPARE(got, result);
        // No row expects an empty stack, so there is a last path and a current configuration to
        // compare.
        QCOMPARE(nav.currentConfiguration()->path, expected.last());
    }

    void pagesCarryKeysAndScreens()
    {
        NavigationManager nav(nullptr);
        QVERIFY(!nav.currentConfiguration());
        fill(nav, {"/login", "/signup"});
        const quint64 firstSignup = nav.pageList().last().key;
        // Login is the page below, so this call pops /signup. The push that follows makes a new
        // page, which must not reuse the old key even though the path is the same.
        nav.setNewRoutePath(ScreenConfig::login());
        nav.setNewRoutePath(ScreenConfig{"/signup"});
        QVERIFY(nav.pageList().last().key != firstSignup);
        QCOMPARE(nav.pageList().last().screen.screenName, QStringLiteral("SignupScreen"));

        nav.setNewRoutePath(ScreenConfig::errorScreen(503, ErrorScreenType::maintenance));
        // This is the form the view receives. The name keeps the full path, while screen name, URL
        // and properties come from the route table entry.
        const QVariantMap page = nav.pagesForQml().last().toMap();
        QCOMPARE(page.value("name").toString(), QStringLiteral("/error-screen/maintenance/503"));
        QCOMPARE(page.value("screenName").toString(), QStringLiteral("ErrorScreen"));
        QCOMPARE(page.value("properties").toMap().value("type").toString(), QStringLiteral("maintenance"));
        QCOMPARE(page.value("properties").toMap().value("code").toInt(), 503);
        QCOMPARE(page.value("url").toUrl(), QUrl(QStringLiteral("qrc:/qt/qml/Mirvex/Splash/view/ErrorScreen.qml")));

        // The view removed a page by itself (a back gesture).
        QSignalSpy spy(&nav, &NavigationManager::pagesChanged);
        // Index 1 is /signup, the middle of three pages, so removal goes by key and is not limited
        // to the top.
        nav.removePage(nav.pageList().at(1).key);
        QCOMPARE(nav.pagePaths(), (QStringList{"/login", "/error-screen/maintenance/503"}));
        QCOMPARE(spy.count(), 1);
        // No page has this key; the call must change nothing and stay silent.
        nav.removePage(987654);
        QCOMPARE(spy.count(), 1);
    }

    void parse_data()
    {
        QTest::addColumn<QString>("uri");
        QTest::addColumn<QString>("expected");
        // The facts given in parse() are default-constructed, which leads to the same screen as
        // the "fresh install" row of defaultScreenRule_data().
        const QString def = QStringLiteral("/walkthrough");
        QTest::newRow("root") << "/" << def;
        QTest::newRow("empty") << "" << def;
        QTest::newRow("login") << "/login"
                               << "/login";
        QTest::newRow("first segment counts") << "/login/more"
                                              << "/login";
        QTest::newRow("query ignored") << "/scan-qr?x=1"
                                       << "/scan-qr";
        QTest::newRow("checkout") << "/checkout"
                                  << "/checkout";
        QTest::newRow("unknown") << "/nowhere" << def;
        QTest::newRow("pushed only") << "/password-reset-sent" << def;
        // The type is matched in any case and written back in its own spelling, so Maintenance
        // becomes maintenance.
        QTest::newRow("error typed") << "/error-screen/Maintenance/503"
                                     << "/error-screen/maintenance/503";
        // A missing or unknown type falls back to server, and a missing code is written as "null".
        QTest::newRow("error bare") << "/error-screen"
                                    << "/error-screen/server/null";
        QTest::newRow("error no code") << "/error-screen/tooManyRequests"
                                       << "/error-screen/tooManyRequests/null";
        QTest::newRow("error bad type and code") << "/error-screen/bogus/abc"
                                                 << "/error-screen/server/null";
        // A code must be a number as a whole: 5x0 is dropped and not cut down to 5.
        QTest::newRow("error bad code") << "/error-screen/server/5x0"
                                        << "/error-screen/server/null";
        QTest::newRow("invalid code") << "/invalid-code/alreadyused"
                                      << "/invalid-code/alreadyUsed";
        // For this route an unknown or missing type falls back to expired.
        QTest::newRow("invalid code bad") << "/invalid-code/nope"
                                          << "/invalid-code/expired";
        QTest::newRow("invalid code bare") << "/invalid-code"
                                           << "/invalid-code/expired";
    }
    void parse()
    {
        QFETCH(QString, uri);
        QFETCH(QString, expected);
        NavigationManager nav(nullptr);
        nav.setDefaultScreenFactsSource([] { return DefaultScreenFacts{}; });
        QCOMPARE(nav.parser().parseRouteInformation(uri).path, expected);
    }

    void restore()
    {
        NavigationManager nav(nullptr);
        // Without readable facts the default is login.
        QVERIFY(!nav.parser().restoreRouteInformation(ScreenConfig::login()));
        // A page other than the default yields its path as a URL, whereas the default page above
        // yields no value.
        QCOMPARE(nav.parser().restoreRouteInformation(ScreenConfig::invalidCode(InvalidCodeType::expired)),
                 std::optional<QUrl>(QUrl("/invalid-code/expired")));
    }

    void defaultScreenRule_data()
    {
        QTest::addColumn<bool>("firstOpenStored");
        QTest::addColumn<bool>("hasToken");
        QTest::addColumn<int>("expiresInSecs"); // -1: no expiry
        QTest::addColumn<QString>("expected");
        QTest::newRow("fresh install") << false << false << -1 << "/walkthrough";
        QTest::newRow("opened before") << true << false << -1 << "/login";
        // This row and the next enclose the limit: with 61 seconds left the token still opens the
        // main page, with 59 it counts as expired. Exactly 60 is not covered.
        QTest::newRow("token 61 s") << true << true << 61 << "/";
        QTest::newRow("token 59 s") << true << true << 59 << "/login";
        QTest::newRow("token 59 s first open") << false << true << 59 << "/walkthrough";
        QTest::newRow("token without expiry") << true << true << -1 << "/login";
        QTest::newRow("expiry without token") << true << false << 3600 << "/login";
    }
    void defaultScreenRule()
    {
        QFETCH(bool, firstOpenStored);
        QFETCH(bool, hasToken);
        QFETCH(int, expiresInSecs);
        QFETCH(QString, expected);
        const QDateTime now = QDateTime::fromString("2024-05-01T12:00:00Z", Qt::ISODate);
        // With time standing still, the remaining seconds are exact however long the test takes.
        Clock::setNow([now] { return now; });
        DefaultScreenFacts facts{firstOpenStored, hasToken, std::nullopt};
        // For -1 the expiry stays unset, which the rule treats differently from an expiry in the
        // past or future.
        if (expiresInSecs >= 0)
            facts.accessExpiry = now.addSecs(expiresInSecs);
        QCOMPARE(defaultScreen(facts).path, expected);
    }

    void popRoute()
    {
        auto dialogs = std::make_shared<test::FakeDialogBuilder>();
        // popRoute() gets its exit question answered by this fake, which replies at once because
        // hold is off.
        DI::locator().registerInstance<IDialogBuilder>(dialogs);
        // The order of these three matters on the way out: nav is destroyed before the navigator
        // it is given, and the navigator before its window.
        QQuickWindow window;
        QQuickItem navigator(window.contentItem());
        NavigationManager nav(nullptr);

        // Not mounted, empty stack.
        QVERIFY(!runPopRoute(nav));
        fill(nav, {"/login", "/signup"});
        // True means the back request was dealt with here. With two pages it pops one, even
        // without a navigator.
        QVERIFY(runPopRoute(nav));
        QCOMPARE(nav.pagePaths(), QStringList{"/login"});
        QVERIFY(!runPopRoute(nav)); // one page, not mounted

        nav.setNavigator(&navigator);
        window.resize(1280, 720);
        QVERIFY(!runPopRoute(nav)); // desktop-shaped: nothing shown
        QVERIFY(dialogs->exitSignouts.isEmpty());

        window.resize(400, 800);
        bool movedTab = true;
        // The handler refers to movedTab, so changing the variable later changes its answer.
        nav.setDefaultTabHandler([&movedTab] { return movedTab; });
        // In the tall window the tab handler is asked first; because it reports a move, no exit
        // question appears.
        QVERIFY(runPopRoute(nav));
        QVERIFY(dialogs->exitSignouts.isEmpty());

        movedTab = false;
        dialogs->exitAnswer = true;
        QVERIFY(!runPopRoute(nav)); // confirmed: the system leaves
        // Exactly one question was asked, with signout false.
        QCOMPARE(dialogs->exitSignouts, QList<bool>{false});
        dialogs->exitAnswer = false;
        // A refusal, and below it a dialog closed without an answer, both count as handled, so the
        // application stays open and the stack is left alone.
        QVERIFY(runPopRoute(nav));
        dialogs->exitAnswer = std::nullopt;
        QVERIFY(runPopRoute(nav));
        QCOMPARE(nav.pagePaths(), QStringList{"/login"});
    }
};

MIRVEX_TEST(TestNavigation)
#include "tst_navigation.moc"
