/*
 * Tests the walkthrough view model on its own, with settings held in memory and a fake page stack
 * in place of real navigation. A test loads its settings text into Env, builds the view model
 * through makeViewModel(), acts on it, and then reads signals, stored values and the stack. The
 * order matters because the texts are static and kept after they are first taken, so they are
 * reset before and after each test.
 */
#include "core/managers/di/di.h"
#include "core/managers/env/env.h"
#include "core/network/fakes.h"
#include "core/providers/provider_list.h"
#include "features/walkthrough/view_model/walk_through_view_model.h"
#include "memory_settings.h"
#include "test_base.h"
#include "test_registry.h"

#include <QCoro/QCoroTimer>
#include <QSignalSpy>
#include <QTest>

using namespace mirvex;
using namespace mirvex::test;

namespace {

// Settings whose writes take a moment, so a second press can arrive while one is pending.
class SlowSettings : public MemorySettings
{
public:
    // The value is recorded only after the 30 ms pause, so the write stays pending while the test
    // makes its next call. The QString is taken by value, which keeps it alive in the coroutine
    // across the suspension.
    QCoro::Task<void> put(SettingsStorageKeys key, QString value) override
    {
        co_await QCoro::sleepFor(std::chrono::milliseconds(30));
        writes.append(settingsStorageKeyName(key));
        values.insert(settingsStorageKeyName(key), value);
    }
};

} // namespace

// The walkthrough's texts, pages and way out, with the settings box in memory and the page stack faked.
class TestWalkthrough : public TestBase
{
    Q_OBJECT
private Q_SLOTS:
    // The texts and the locator outlive a test object, so leftovers are cleared before the fake is
    // registered. The stack starts with "/walkthrough", which lets a test see that leaving
    // replaced it.
    void init()
    {
        TestBase::init();
        WalkThroughViewModel::resetTexts();
        DI::locator().reset();
        DI::locator().allowReassignment(true);
        m_navigation = std::make_shared<FakeNavigation>();
        m_navigation->stack = QStringList{QStringLiteral("/walkthrough")};
        DI::locator().registerInstance<INavigationManager>(m_navigation);
    }

    void cleanup()
    {
        // The view model is destroyed before the locator is cleared, so it never outlives the
        // services registered there.
        m_vm.reset();
        WalkThroughViewModel::resetTexts();
        DI::locator().reset();
        TestBase::cleanup();
    }

    void texts_data()
    {
        QTest::addColumn<QString>("env");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QString>("secondDescription");
        QTest::addColumn<QString>("fifthDescription");
        QTest::addColumn<QString>("dashboardHost"); // empty without the setting: no made-up host

        // The app name is joined with single spaces: "Welcome to" gives "Welcome to Mirvex", and
        // the second description is its first part, the name and its second part. The fifth puts
        // the name in front and leaves "{0}" unfilled.
        QTest::newRow("four pages") << "APP_NAME=Mirvex\nWALK_1_TITLE=Welcome to\nWALK_2_TITLE=Two\n"
                                       "WALK_3_TITLE=Three\nWALK_4_TITLE=Four\nWALK_2_DESCRIPTION_1=Hold in\n"
                                       "WALK_2_DESCRIPTION_2=safely\nWALK_5_DESCRIPTION=is at {0}\n"
                                    << QStringList{"Welcome to Mirvex", "Two", "Three", "Four"}
                                    << "Hold in Mirvex safely"
                                    << "Mirvex is at {0}"
                                    << "";
        // The presence of WALK_5_TITLE makes the fifth page, not its content: an empty value still
        // gives five titles. The spaces around the host are trimmed.
        QTest::newRow("empty fifth title still a page")
            << "APP_NAME=Mirvex\nWALK_1_TITLE=Hi\nWALK_2_TITLE=2\nWALK_3_TITLE=3\nWALK_4_TITLE=4\nWALK_5_TITLE=\n"
               "DASHBOARD_HOST= app.ex.com \n"
            << QStringList{"Hi Mirvex", "2", "3", "4", ""} << " Mirvex "
            << "Mirvex "
            << "app.ex.com";
        // Missing parts become empty strings but their joining spaces stay, hence " Mirvex" as a
        // title and " Mirvex " as a description. There are still four pages.
        QTest::newRow("no first title") << "APP_NAME=Mirvex\n"
                                        << QStringList{" Mirvex", "", "", ""} << " Mirvex "
                                        << "Mirvex "
                                        << "";
        // With no app name both joining spaces remain, so the second description is two spaces and
        // the fifth is one.
        QTest::newRow("no app name") << "WALK_1_TITLE=Welcome\n"
                                     << QStringList{"Welcome ", "", "", ""} << "  "
                                     << " "
                                     << "";
    }
    void texts()
    {
        QFETCH(QString, env);
        QFETCH(QStringList, titles);
        QFETCH(QString, secondDescription);
        QFETCH(QString, fifthDescription);
        QFETCH(QString, dashboardHost);
        // The settings must be loaded before the view model is built, since the texts are not
        // taken again afterwards.
        Env::instance().loadFromText(env);
        makeViewModel();
        QCOMPARE(WalkThroughViewModel::titles(), titles);
        QCOMPARE(m_vm->pageCount(), titles.size());
        // There are five descriptions even when there are only four titles, so the page count must
        // come from the titles.
        QCOMPARE(WalkThroughViewModel::descriptions().size(), 5);
        QCOMPARE(WalkThroughViewModel::descriptions().at(1), secondDescription);
        QCOMPARE(WalkThroughViewModel::descriptions().at(4), fifthDescription);
        QCOMPARE(WalkThroughViewModel::dashboardHost(), dashboardHost);

        // Kept for the life of the process: a changed file takes effect at the next start.
        Env::instance().loadFromText(QStringLiteral("APP_NAME=Other\nWALK_5_TITLE=x\n"));
        QCOMPARE(WalkThroughViewModel::titles(), titles);
    }

    // The last page is the one the rounded position names; the controls switch halfway through the swipe.
    void lastPageFollowsPosition_data()
    {
        QTest::addColumn<bool>("fifth");
        QTest::addColumn<double>("position");
        QTest::addColumn<bool>("last");
        // With four pages the last index is 3: 2.49 rounds to 2 and 2.5 rounds up to 3. With five
        // pages the last index is 4, so 3.0 is not yet the last.
        QTest::newRow("4 pages, start") << false << 0.0 << false;
        QTest::newRow("4 pages, before half") << false << 2.49 << false;
        QTest::newRow("4 pages, half way onto last") << false << 2.5 << true;
        QTest::newRow("4 pages, on last") << false << 3.0 << true;
        QTest::newRow("5 pages, on fourth") << true << 3.0 << false;
        QTest::newRow("5 pages, on fifth") << true << 4.0 << true;
    }
    void lastPageFollowsPosition()
    {
        QFETCH(bool, fifth);
        QFETCH(double, position);
        QFETCH(bool, last);
        Env::instance().loadFromText(fifth ? QStringLiteral("WALK_5_TITLE=Web\n") : QStringLiteral("APP_NAME=M\n"));
        makeViewModel();
        m_vm->initView();
        m_vm->onScroll(position);
        QCOMPARE(m_vm->isLastPage(), last);
        // Swiping back past the middle brings the skip link back.
        m_vm->onScroll(position - 0.6);
        // Moving back by 0.6 leaves the last page in each row: 2.5 becomes 1.9 and rounds to 2,
        // and 4.0 becomes 3.4 and rounds to 3. The row at 0.0 goes to -0.6, which is not the last
        // page either.
        QVERIFY(!m_vm->isLastPage());
    }

    // "next" asks for the page after the rounded position, over the page-turn time, and never past the last.
    void nextTurnsPage()
    {
        Env::instance().loadFromText(QStringLiteral("APP_NAME=M\n"));
        makeViewModel();
        m_vm->initView();
        QSignalSpy spy(m_vm.get(), &WalkThroughViewModel::animateToPage);
        m_vm->next();
        m_vm->onScroll(0.4); // pressed again before the turn is halfway: the same page
        m_vm->next();
        m_vm->onScroll(0.6); // after halfway: the page after it
        m_vm->next();
        m_vm->onScroll(3.0);
        m_vm->next();
        // Each press emits a request, even on the last page. The targets are 1 from position 0, 1
        // again from 0.4, 2 from 0.6, and 3 from 3.0, where there is no page 4 to ask for.
        QCOMPARE(spy.size(), 4);
        QCOMPARE(spy.at(0).at(0).toInt(), 1);
        QCOMPARE(spy.at(0).at(1).toInt(), 450);
        QCOMPARE(spy.at(1).at(0).toInt(), 1);
        QCOMPARE(spy.at(2).at(0).toInt(), 2);
        QCOMPARE(spy.at(3).at(0).toInt(), 3);
        // A new showing starts at the first page.
        m_vm->disposeView();
        m_vm->initView();
        // The position was 3.0 before the view was disposed, so zero here comes from the new
        // showing.
        QCOMPARE(m_vm->position(), 0.0);
    }

    void skipStoresAndLeaves_data()
    {
        QTest::addColumn<bool>("firstOpen");
        QTest::addColumn<bool>("token");
        QTest::addColumn<QString>("root");
        // Only a repeated start with a stored token leads to "/". On a first start the token is
        // ignored.
        QTest::newRow("first start") << true << false << "/login";
        QTest::newRow("first start with a token") << true << true << "/login";
        QTest::newRow("again, no token") << false << false << "/login";
        QTest::newRow("again, token stored") << false << true << "/";
    }
    void skipStoresAndLeaves()
    {
        QFETCH(bool, firstOpen);
        QFETCH(bool, token);
        QFETCH(QString, root);
        Env::instance().loadFromText(QStringLiteral("APP_NAME=M\n"));
        auto settings = std::make_shared<MemorySettings>();
        // Empty settings stand for a first start, so the key is written only for the other rows.
        if (!firstOpen)
            settings->values.insert(settingsStorageKeyName(SettingsStorageKeys::isFirstOpen), QStringLiteral("False"));
        makeViewModel(settings, token);
        QSignalSpy done(m_vm.get(), &WalkThroughViewModel::skipFinished);
        m_vm->skip();
        QTRY_COMPARE(done.size(), 1);
        // The flag is written once in all rows, even where it already held "False". The
        // destination follows its value before that write: the first start with a token ends with
        // "False" stored and still goes to "/login".
        QCOMPARE(settings->writes, QStringList{settingsStorageKeyName(SettingsStorageKeys::isFirstOpen)});
        QCOMPARE(settings->values.value(settingsStorageKeyName(SettingsStorageKeys::isFirstOpen)),
                 QStringLiteral("False"));
        // The stack holds the new root alone, so there is no way back to the walkthrough.
        QCOMPARE(m_navigation->stack, QStringList{root});
        QCOMPARE(m_navigation->initialCalls, 1);
    }

    // A second press while the first still waits for its write drops the first: one navigation only.
    void secondPressReplacesFirst()
    {
        Env::instance().loadFromText(QStringLiteral("APP_NAME=M\n"));
        auto settings = std::make_shared<SlowSettings>();
        makeViewModel(settings, false);
        QSignalSpy done(m_vm.get(), &WalkThroughViewModel::skipFinished);
        m_vm->skip();
        m_vm->skip();
        // The replaced press still finishes and emits its signal, so two signals arrive for one
        // navigation. Waiting for both makes sure a late navigation would have been counted.
        QTRY_COMPARE(done.size(), 2);
        QCOMPARE(m_navigation->initialCalls, 1);
        QCOMPARE(m_navigation->stack, QStringList{QStringLiteral("/login")});

        // "next" during a pending skip drops the skip's navigation.
        m_navigation->initialCalls = 0;
        m_vm->skip();
        m_vm->next();
        QTRY_COMPARE(done.size(), 3);
        // The third signal shows that the skip ran to its end, so zero means its navigation was
        // dropped and not merely late.
        QCOMPARE(m_navigation->initialCalls, 0);
    }

private:
    // Load Env before calling this. The default argument creates new settings on each call, so
    // nothing stored carries over. The function must return void because QTRY_VERIFY contains a
    // bare return.
    void makeViewModel(std::shared_ptr<IProviderSettings> settings = std::make_shared<MemorySettings>(),
                       bool token = false)
    {
        m_vm = std::make_unique<WalkThroughViewModel>(nullptr, std::move(settings), [token] { return token; });
        m_vm->start();
        QTRY_VERIFY(m_vm->isInitialized());
    }

    // Also registered in the locator; the test keeps its own pointer to read the stack and the
    // call count afterwards.
    std::shared_ptr<FakeNavigation> m_navigation;
    std::unique_ptr<WalkThroughViewModel> m_vm;
};

MIRVEX_TEST(TestWalkthrough)
#include "tst_walkthrough.moc"
