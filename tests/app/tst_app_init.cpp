/*
 * Exercises the app's start: failure and retry, host settings, a settings store that fails while
 * registration runs, title-bar arguments and fallback names, plus the sleep handler's events. The
 * start tests build an AppInit on the fixture's fake services, run initializeAndRun or retry, and
 * compare the resulting state with what the start left in Env, BoxStore and SettingsLocalManager.
 * Those are process-wide singletons, so init and cleanup reset them around every test.
 */
#include "app_fixture.h"

#include "app/app_init.h"
#include "app/startup_sleep_handler.h"
#include "core/managers/env/env.h"
#include "core/managers/log/framework_error_hooks.h"
#include "core/managers/log/logger.h"
#include "product/init/app_version.h"
#include "product/init/service_registration.h"

#include <QFile>
#include <QTest>

#include <QCoro/QCoroSignal>

#include <stdexcept>

using namespace mirvex;

// Holds registrations back until the test opens it.
class RegistrationGate : public QObject
{
    Q_OBJECT
public:
    // Lets the waiting registration continue and lets later ones pass without waiting.
    void open()
    {
        // Set before the signal, so that code resumed by it already finds the gate open.
        isOpen = true;
        Q_EMIT opened();
    }
    bool isOpen = false;
    // Counts the registrations that had to wait, and never goes down. A registration that finds
    // the gate open leaves it unchanged.
    int waiting = 0;

Q_SIGNALS:
    void opened();
};

// Qt Test calls init and cleanup around each test and, for a test with a _data function, around
// each of its rows.
class TestAppInit : public test::AppFixture
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        // The base set-up comes first and its cleanup last, so the stores are set up and torn down
        // within it.
        TestBase::init();
        setUpStores();
        // Values loaded by an earlier test would otherwise hide a file that is missing here.
        Env::instance().clear();
    }
    void cleanup()
    {
        Env::instance().clear();
        tearDownStores();
        TestBase::cleanup();
    }

    void aMissingOrEmptyEnvironmentFileFailsAndRetryRunsEverythingAgain_data()
    {
        // Both rows must fail in the same way: a file that exists but holds nothing counts as no
        // environment.
        QTest::addColumn<bool>("fileExists");
        QTest::newRow("missing") << false;
        QTest::newRow("empty") << true;
    }
    void aMissingOrEmptyEnvironmentFileFailsAndRetryRunsEverythingAgain()
    {
        QFETCH(bool, fileExists);
        if (fileExists) {
            QFile f(envFilePath());
            // Opening for writing creates the file with no content, and f closes it at the end of
            // this block.
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        auto init = makeInit({});
        MIRVEX_AWAIT(first, init->initializeAndRun());
        QCOMPARE(init->state(), AppInit::Failed);
        QVERIFY(!init->errorText().isEmpty());
        QVERIFY(init->stackTrace().contains(QStringLiteral("environment file")));
        // The environment is read before the settings store is opened, so a failure there leaves
        // the store untouched.
        QVERIFY(!SettingsLocalManager::instance().isInitialised());

        // Still missing: a new failure screen, with the progress shown while the retry runs.
        QSignalSpy progress(init.get(), &AppInit::inProgressChanged);
        // Returns before the attempt has ended, hence the polling below.
        init->retry();
        // Two changes make one complete retry: progress goes on, then off.
        QTRY_COMPARE(progress.count(), 2);
        // The first run counts as an attempt too.
        QCOMPARE(init->attempts(), 2);
        QCOMPARE(init->state(), AppInit::Failed);

        // The file is repaired between attempts. Reaching Mounted on the same object shows that a
        // retry reads the file again and keeps nothing of the earlier failure.
        writeEnvFile(withHosts({{QStringLiteral("APP_NAME"), QStringLiteral("Mirvex")}}));
        QSignalSpy state(init.get(), &AppInit::stateChanged);
        init->retry();
        QTRY_VERIFY(!init->inProgress());
        QCOMPARE(init->attempts(), 3);
        QCOMPARE(init->state(), AppInit::Mounted);
        QVERIFY(init->errorText().isEmpty());
        // The whole attempt ran: environment, store root, settings store, registration, version.
        QCOMPARE(Env::instance().get(QStringLiteral("APP_NAME")), QStringLiteral("Mirvex"));
        // The store root is a folder named after APP_NAME inside the app directory.
        QCOMPARE(BoxStore::instance().rootPath(), storeDir() + QStringLiteral("/Mirvex"));
        QVERIFY(SettingsLocalManager::instance().isInitialised());
        QVERIFY(DI::locator().isRegistered<Logger>());
        QCOMPARE(AppVersion::instance()->versionText(), QStringLiteral("v") + AppVersion::buildVersion());
        QCOMPARE(init->appName(), QStringLiteral("Mirvex"));
        QCOMPARE(init->windowTitle(), QStringLiteral("Mirvex"));
    }

    // A host setting that is missing or malformed stops the start with an error naming the file and the key; no
    // request goes to an empty or made-up host.
    void aMissingOrMalformedHostFailsNamingTheFileAndKey_data()
    {
        // Each row is the file's whole text. The fixture's withHosts is not used, because it would
        // fill in the very hosts the rows leave out.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("badKey"); // empty: the start succeeds
        // Complete except for PROD_BASE, so in the rows built on this text alone only that key can
        // be at fault.
        const QString mirvex = QStringLiteral("APP_NAME=Mirvex\nPLUGIN_HOST_MIRVEX=https://127.0.0.1:1\n");
        QTest::newRow("api host missing") << mirvex << "PROD_BASE";
        QTest::newRow("api host empty") << mirvex + "PROD_BASE=\n"
                                        << "PROD_BASE";
        // The two kinds of host have opposite rules: PROD_BASE must come without a scheme, while a
        // plug-in host needs one.
        QTest::newRow("api host with a scheme") << mirvex + "PROD_BASE=https://api.ex.com/api\n"
                                                << "PROD_BASE";
        QTest::newRow("api host with a space") << mirvex + "PROD_BASE=api ex.com/api\n"
                                               << "PROD_BASE";
        QTest::newRow("api host without a host") << mirvex + "PROD_BASE=:8443/api\n"
                                                 << "PROD_BASE";
        // The highest port is 65535, so 99999 cannot be one.
        QTest::newRow("api host port out of range") << mirvex + "PROD_BASE=api.ex.com:99999/api\n"
                                                    << "PROD_BASE";
        QTest::newRow("api host with host, port and path") << mirvex + "PROD_BASE=127.0.0.1:8443/api\n"
                                                           << "";
        // A valid API host, so that the rows below fail on another key or not at all.
        const QString base = QStringLiteral("PROD_BASE=api.ex.com/api\n");
        // The app name decides which plug-in host is required: Orun asks for PLUGIN_HOST_ORUN, and
        // the Mirvex host given here does not satisfy it.
        QTest::newRow("edition's plug-in host missing") << base + "APP_NAME=Orun\nPLUGIN_HOST_MIRVEX=https://p.ex.com\n"
                                                        << "PLUGIN_HOST_ORUN";
        // With no APP_NAME in the file, the key asked for is PLUGIN_HOST_PARLUNE.
        QTest::newRow("platform's plug-in host missing") << base << "PLUGIN_HOST_PARLUNE";
        QTest::newRow("plug-in host without a scheme") << base + "APP_NAME=Mirvex\nPLUGIN_HOST_MIRVEX=plugins.ex.com\n"
                                                       << "PLUGIN_HOST_MIRVEX";
        QTest::newRow("plug-in host of another scheme")
            << base + "APP_NAME=Mirvex\nPLUGIN_HOST_MIRVEX=ftp://plugins.ex.com\n"
            << "PLUGIN_HOST_MIRVEX";
        // The chart address is optional: left out or empty it passes, but a value without a scheme
        // stops the start.
        QTest::newRow("chart address malformed") << mirvex + base + "CHART_URL_BASE=chart.ex.com/c\n"
                                                 << "CHART_URL_BASE";
        QTest::newRow("chart address empty") << mirvex + base + "CHART_URL_BASE=\n"
                                             << "";
        // DASHBOARD_HOST is required only because WALK_5_TITLE is present; the rows without that
        // title mount without it.
        QTest::newRow("fifth page without its dashboard host") << mirvex + base + "WALK_5_TITLE=Web\n"
                                                               << "DASHBOARD_HOST";
        QTest::newRow("fifth page with its dashboard host")
            << mirvex + base + "WALK_5_TITLE=Web\nDASHBOARD_HOST=app.ex.com\n"
            << "";
    }
    void aMissingOrMalformedHostFailsNamingTheFileAndKey()
    {
        QFETCH(QString, text);
        QFETCH(QString, badKey);
        QFile f(envFilePath());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
        // Closed explicitly so that the text is on disk before the start reads it.
        f.close();
        auto init = makeInit({});
        MIRVEX_AWAIT(attempt, init->initializeAndRun());
        if (badKey.isEmpty()) {
            QCOMPARE(init->state(), AppInit::Mounted);
            return;
        }
        QCOMPARE(init->state(), AppInit::Failed);
        QVERIFY2(init->errorText().contains(envFilePath()), qPrintable(init->errorText()));
        // The word "setting" in front ties the key to the message's own wording, so a key that
        // merely appears elsewhere in the text does not pass.
        QVERIFY2(init->errorText().contains(QStringLiteral("setting ") + badKey), qPrintable(init->errorText()));
        // The hosts are checked before the settings store is opened.
        QVERIFY(!SettingsLocalManager::instance().isInitialised());
    }

    // A settings store that fails to open fails the attempt only once the registration has ended, and the retry
    // runs one registration, not a second beside a first still running. The registration waits on a gate, so
    // the attempt is still going when the store fails.
    void aFailedSettingsStoreAwaitsTheRegistration()
    {
        writeEnvFile(withHosts({{QStringLiteral("APP_NAME"), QStringLiteral("Mirvex")}}));
        // Counts log lines equal to the whole text after the "I " prefix, not lines that merely
        // contain it.
        const auto count = [this](const QString& line) { return int(log->lines.count(QStringLiteral("I ") + line)); };
        const QString started = QString::fromUtf8("🕒 Initializing dependencies...");
        const QString ended = QString::fromUtf8("✅ Dependencies initialized");
        // Registrations begun but not finished: 1 while one waits at the gate, 0 when all have
        // ended. A value of 2 would mean that a retry had started beside an old one.
        const auto running = [&] { return count(started) - count(ended); };
        int opened = 0;
        // Declared before the AppInit, so it is destroyed after it; the registration coroutine
        // keeps a pointer to the gate.
        RegistrationGate gate;
        AppInitOptions options = fakeServiceOptions();
        // The counter is raised at each call and passed by value, so opening 1 throws and opening
        // 2, made by the retry, succeeds.
        options.openSettingsStore = [&opened] { return storeThatFailsFirst(++opened); };
        options.registerServices = [&gate](ServiceLocator& locator, RegistrationOptions registration) {
            return registerAfterGate(&gate, locator, std::move(registration));
        };
        AppInit init(QStringList{}, log, std::move(options));

        bool firstEnded = false;
        auto first = init.initializeAndRun();
        // The flag records the end of the attempt without blocking the test, which still has to
        // open the gate.
        auto firstEnd = first.then([&firstEnded] { firstEnded = true; });
        // Waits until the registration is really held; checking earlier could pass simply because
        // nothing had started.
        QTRY_COMPARE(gate.waiting, 1);
        QCOMPARE(running(), 1);
        // The store has failed, but the attempt does not end while its registration runs.
        QVERIFY(!firstEnded);
        // The failure must not show yet either, since a failed state is what offers the retry.
        QVERIFY(init.state() != AppInit::Failed);

        gate.open();
        QTRY_VERIFY(firstEnded);
        QCOMPARE(init.state(), AppInit::Failed);
        // Still one start line, and running() at 0 shows that it has its matching end: the failed
        // attempt finished its registration instead of abandoning it.
        QCOMPARE(count(started), 1);
        QCOMPARE(running(), 0);

        init.retry();
        QTRY_VERIFY(!init.inProgress());
        QCOMPARE(init.state(), AppInit::Mounted);
        // One registration for each attempt, two in all.
        QCOMPARE(count(started), 2);
        QCOMPARE(gate.waiting, 1); // the retry's registration found the gate open
        QCOMPARE(running(), 0);
    }

    void theTitleBarArgumentsSkipTheStart_data()
    {
        // For rows where titleBar is false the two numbers are not compared; their zeros only fill
        // the columns.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("titleBar");
        QTest::addColumn<int>("windowId");
        QTest::addColumn<int>("extra");
        QTest::newRow("window 7") << QStringList{QStringLiteral("web_view_title_bar"), QStringLiteral("7")} << true << 7
                                  << 0;
        QTest::newRow("window 7, extra 3")
            << QStringList{QStringLiteral("web_view_title_bar"), QStringLiteral("7"), QStringLiteral("3")} << true << 7
            << 3;
        // An unreadable extra falls back to 0 and the title bar still runs, whereas an unreadable
        // window id below leads to the normal start.
        QTest::newRow("window 7, extra not a number")
            << QStringList{QStringLiteral("web_view_title_bar"), QStringLiteral("7"), QStringLiteral("x")} << true << 7
            << 0;
        QTest::newRow("not a number") << QStringList{QStringLiteral("web_view_title_bar"), QStringLiteral("seven")}
                                      << false << 0 << 0;
        QTest::newRow("no id") << QStringList{QStringLiteral("web_view_title_bar")} << false << 0 << 0;
    }
    void theTitleBarArgumentsSkipTheStart()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, titleBar);
        QFETCH(int, windowId);
        QFETCH(int, extra);
        // Needed by the rows that fall through to the normal start, which could not mount without
        // the hosts.
        writeEnvFile(withHosts({{QStringLiteral("APP_NAME"), QStringLiteral("Mirvex")}}));
        // Optional, so that a callback that never ran differs from one that received zeros.
        std::optional<std::pair<int, int>> ran;
        // Compared as a difference, because the store is a singleton and files may have been
        // opened before this point.
        const int opensBefore = BoxStore::instance().fileOpenCount();
        auto init = makeInit(arguments, [&ran](int id, int more) { ran = std::make_pair(id, more); });
        MIRVEX_AWAIT(attempt, init->initializeAndRun());
        if (titleBar) {
            QCOMPARE(init->state(), AppInit::TitleBar);
            QVERIFY(ran);
            QCOMPARE(ran->first, windowId);
            QCOMPARE(ran->second, extra);
            // No environment read, no store opened.
            QVERIFY(!Env::instance().isLoaded());
            QVERIFY(!SettingsLocalManager::instance().isInitialised());
            QCOMPARE(BoxStore::instance().fileOpenCount(), opensBefore);
        } else {
            QVERIFY(!ran);
            QCOMPARE(init->state(), AppInit::Mounted);
            QVERIFY(Env::instance().isLoaded());
        }
    }

    void aMissingAppNameGivesTheFallbackTitlesAndATimedStoreFolder()
    {
        // Supplies the hosts but no APP_NAME, so only the name is missing and the start still
        // mounts.
        writeEnvFile(withHosts({}));
        const QDateTime now = QDateTime::fromString(QStringLiteral("2026-03-01T10:00:00Z"), Qt::ISODate);
        // The store folder's name depends on the current time when there is no app name. Fixing
        // the clock lets the expected folder be computed from the same instant as the start's.
        Clock::setNow([now] { return now; });
        auto init = makeInit({});
        MIRVEX_AWAIT(attempt, init->initializeAndRun());
        QCOMPARE(init->state(), AppInit::Mounted);
        QCOMPARE(init->appName(), QStringLiteral("A"));
        // The two fallbacks differ: the app name becomes "A", while the window title stays empty.
        QCOMPARE(init->windowTitle(), QString());
        QCOMPARE(BoxStore::instance().rootPath(), BoxStore::rootFolderFor(storeDir(), std::nullopt, now.toUTC()));
    }

    void theSleepEventStoresTheTimeWhateverItsCase()
    {
        // The handler writes to this store, and the fixture leaves opening it to the test.
        MIRVEX_AWAIT(opened, SettingsLocalManager::instance().initStorage());
        const QDateTime now = QDateTime::fromString(QStringLiteral("2026-03-01T10:00:00Z"), Qt::ISODate);
        Clock::setNow([now] { return now; });
        int terminated = 0;
        StartupSleepHandler handler([&terminated] { ++terminated; });
        MIRVEX_AWAIT(woke, handler.handle(QStringLiteral("woke_up")));
        // Waking stores nothing, so the value read below can only come from the sleep event.
        QVERIFY(!SettingsLocalManager::instance().get(SettingsStorageKeys::sleepTime));
        MIRVEX_AWAIT(slept, handler.handle(QStringLiteral("SLEEP")));
        // The time is stored as ISO text with milliseconds; parsing it back compares instants
        // rather than spellings.
        QCOMPARE(QDateTime::fromString(*SettingsLocalManager::instance().get(SettingsStorageKeys::sleepTime),
                                       Qt::ISODateWithMs),
                 now);
        // Mixed case again, this time for the event that runs the callback given to the handler.
        MIRVEX_AWAIT(ended, handler.handle(QStringLiteral("Terminate_App")));
        QCOMPARE(terminated, 1);
    }

private:
    // Runs the product's registration once the gate is open.
    static QCoro::Task<> registerAfterGate(RegistrationGate* gate, ServiceLocator& locator,
                                           RegistrationOptions registration)
    {
        // Without this check a registration that arrives after open() would wait for a signal
        // already sent, and the retry would never end.
        if (!gate->isOpen) {
            // Raised before suspending, so a test that sees the count knows the registration has
            // reached the gate.
            ++gate->waiting;
            co_await qCoro(gate, &RegistrationGate::opened);
        }
        // The locator is held by reference across the wait, so it must outlive the attempt; the
        // options are the coroutine's own copy.
        co_await ServiceRegistration::init(locator, std::move(registration));
    }

    // The first opening throws before anything else of the start runs on; later ones open the real store.
    static QCoro::Task<> storeThatFailsFirst(int opening)
    {
        // Being a coroutine, it delivers the exception when the task is awaited, not at the call.
        if (opening == 1)
            throw std::runtime_error("settings store unreadable");
        co_await SettingsLocalManager::instance().initStorage();
    }

    // Builds an AppInit that writes to the fixture's log and uses its fakes, so a test can inspect
    // both afterwards. Without a titleBar argument the option stays an empty function.
    std::unique_ptr<AppInit> makeInit(QStringList arguments, std::function<void(int, int)> titleBar = {})
    {
        AppInitOptions options = fakeServiceOptions();
        options.runTitleBar = std::move(titleBar);
        return std::make_unique<AppInit>(std::move(arguments), log, std::move(options));
    }
};

MIRVEX_TEST(TestAppInit)
#include "tst_app_init.moc"
