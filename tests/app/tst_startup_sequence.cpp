/*
 * Drives a StartupSequence from start() to its finished signal and checks which page the
 * navigation manager then holds, whether the splash, the no-connection screen or the navigator is
 * displayed, and how often the counted steps ran. Each test first arranges its input through the
 * stores, the navigation manager or the fixture's members, then builds the sequence and attaches
 * the spy before calling start(), so that no signal is missed. The settings storage is opened anew
 * in init(), and the stores are torn down again after each test.
 */
#include "app_fixture.h"

#include "app/startup_sequence.h"
#include "core/managers/auth/token_response.h"

#include <QTest>

using namespace mirvex;

class TestStartupSequence : public test::AppFixture
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        // The base comes up first, then the stores, then the settings storage; cleanup() undoes
        // the stores before the base.
        TestBase::init();
        setUpStores();
        MIRVEX_AWAIT(opened, SettingsLocalManager::instance().initStorage());
    }
    void cleanup()
    {
        tearDownStores();
        TestBase::cleanup();
    }

    void firstScreenFollowsTheStoredFacts_data()
    {
        QTest::addColumn<bool>("firstOpenStored");
        QTest::addColumn<int>("tokenSecondsAhead"); // -1: no token stored
        QTest::addColumn<QString>("expected");
        QTest::newRow("fresh store") << false << -1 << "/walkthrough";
        QTest::newRow("first open stored") << true << -1 << "/login";
        QTest::newRow("token good for 61 s") << true << 61 << "/";
        // The limit is strict: 61 s of remaining life opens "/", while exactly 60 s already counts
        // as expiring and leads to the login page.
        QTest::newRow("token expiring exactly 60 s ahead") << true << 60 << "/login";
        // The first-open fact outranks the token: without it the walkthrough comes up even though
        // a token is stored.
        QTest::newRow("expiring token, fresh store") << false << 30 << "/walkthrough";
    }
    void firstScreenFollowsTheStoredFacts()
    {
        QFETCH(bool, firstOpenStored);
        QFETCH(int, tokenSecondsAhead);
        QFETCH(QString, expected);
        const QDateTime now = QDateTime::fromString(QStringLiteral("2026-03-01T10:00:00Z"), Qt::ISODate);
        // A fixed clock keeps the 60 and 61 s rows exact; with a running one, the 61 s token could
        // slip to 60 before the sequence reads it.
        Clock::setNow([now] { return now; });
        storeFirstScreenFacts(firstOpenStored, tokenSecondsAhead, now);
        // A failed check inside the helper returns only from the helper, so the test has to stop
        // itself here.
        if (QTest::currentTestFailed())
            return;
        connectivity->publish(true);
        StartupSequence sequence;
        QSignalSpy finished(&sequence, &StartupSequence::finished);
        sequence.start();
        QTRY_COMPARE(finished.count(), 1);
        QVERIFY(!sequence.failed());
        QCOMPARE(NavigationManager::instance()->pagePaths(), QStringList{expected});
        // Polled, because the display may turn to the navigator some time after finished is
        // emitted.
        QTRY_COMPARE(sequence.display(), StartupSequence::Navigator);
        QCOMPARE(steps->kitRuns, 1);
        QCOMPARE(steps->dataRuns, 1);
    }

    void anErrorScreenOnTopIsKept()
    {
        const ScreenConfig error = ScreenConfig::errorScreen(503, ErrorScreenType::maintenance);
        // The error page is in place before the sequence starts. The sequence must neither replace
        // it nor push a first screen over it, hence the same path and a list of one page at the
        // end.
        NavigationManager::instance()->setInitialRoutePath(error);
        connectivity->publish(true);
        StartupSequence sequence;
        QSignalSpy finished(&sequence, &StartupSequence::finished);
        sequence.start();
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(NavigationManager::instance()->currentConfiguration()->path, error.path);
        QCOMPARE(NavigationManager::instance()->pageList().size(), 1);
    }

    void offlineAtStartShowsNoConnectionThenTheFirstScreenAtOnce()
    {
        StartupSequence sequence;
        QSignalSpy finished(&sequence, &StartupSequence::finished);
        sequence.start();
        // Before the monitor's first report: the splash.
        QCOMPARE(sequence.display(), StartupSequence::Splash);
        // The display is compared right after publish() with no event loop in between, so the
        // sequence has to react to a report within the call.
        connectivity->publish(false);
        QCOMPARE(sequence.display(), StartupSequence::NoConnection);
        // The sequence runs on without a connection.
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(sequence.display(), StartupSequence::NoConnection);
        QCOMPARE(NavigationManager::instance()->pagePaths(), QStringList{QStringLiteral("/walkthrough")});
        connectivity->publish(true);
        // Startup has already finished, so the returning connection must reveal the navigator at
        // once; there is no splash left to wait for.
        QCOMPARE(sequence.display(), StartupSequence::Navigator);
        // A later loss shows the no-connection screen again without rerunning anything.
        connectivity->publish(false);
        QCOMPARE(sequence.display(), StartupSequence::NoConnection);
        connectivity->publish(true);
        QTRY_COMPARE(sequence.display(), StartupSequence::Navigator);
        QCOMPARE(steps->kitRuns, 1);
    }

    void aFailedAuthenticationBoxEndsWithoutAFirstScreen()
    {
        steps->failAuth = true;
        connectivity->publish(true);
        StartupSequence sequence;
        QSignalSpy finished(&sequence, &StartupSequence::finished);
        sequence.start();
        QTRY_COMPARE(finished.count(), 1);
        QVERIFY(sequence.failed());
        // The splash ends all the same.
        QTRY_COMPARE(sequence.display(), StartupSequence::Navigator);
        // A fresh store that starts normally gets "/walkthrough"; after this failure the page list
        // holds "/login" instead.
        QCOMPARE(NavigationManager::instance()->pagePaths(), QStringList{QStringLiteral("/login")});
        QVERIFY(log->lines.join(QLatin1Char('\n')).contains(QStringLiteral("authentication box could not be opened")));
        // The data step still runs, and only once: a failed authentication box neither stops it
        // nor makes it repeat.
        QCOMPARE(steps->dataRuns, 1);
    }

    void aFailedSecondStageRunsOnceMore()
    {
        // One failure makes two runs: the first fails, the second succeeds, and the sequence ends
        // as not failed with its usual first screen.
        steps->failDataTimes = 1;
        connectivity->publish(true);
        StartupSequence sequence;
        QSignalSpy finished(&sequence, &StartupSequence::finished);
        sequence.start();
        QTRY_COMPARE(finished.count(), 1);
        QVERIFY(!sequence.failed());
        QCOMPARE(steps->dataRuns, 2);
        QCOMPARE(NavigationManager::instance()->pagePaths(), QStringList{QStringLiteral("/walkthrough")});
    }
};

MIRVEX_TEST(TestStartupSequence)
#include "tst_startup_sequence.moc"
