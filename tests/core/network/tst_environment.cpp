/*
 * Checks that Env turns key=value text into settings, that NetworkConstants derives its URLs from
 * them, and that reading too early or loading a bad file throws.
 */
#include "test_base.h"
#include "test_registry.h"

#include "core/constants/network_constants.h"
#include "core/managers/env/env.h"

#include <QTest>

using namespace mirvex;

class TestEnvironment : public mirvex::test::TestBase
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup()
    {
        // Env is one shared instance, so values left here would reach the next test.
        Env::instance().clear();
        TestBase::cleanup();
    }

    void readingBeforeLoadFails()
    {
        Env::instance().clear();
        QVERIFY_THROWS_EXCEPTION(EnvNotInitializedError, (void)NetworkConstants::prodBase());
    }

    void loadsKeyValueLines()
    {
        // The second value contains an equals sign: the line is split at the first one and the
        // rest stays in the value.
        const QString path = writeEnvFile({{QStringLiteral("PROD_BASE"), QStringLiteral("ex.example/api")},
                                           {QStringLiteral("APP_NAME"), QStringLiteral("Mirvex Pro=1")}});
        Env::instance().load(path);
        QCOMPARE(Env::instance().maybeGet(QStringLiteral("APP_NAME")), QStringLiteral("Mirvex Pro=1"));
        QVERIFY(!Env::instance().maybeGet(QStringLiteral("MISSING")));
        QCOMPARE(NetworkConstants::prodBase(), QStringLiteral("https://ex.example/api/v2"));
        QCOMPARE(NetworkConstants::prodStreamUrl(), QStringLiteral("wss://ex.example/stream"));
        QCOMPARE(NetworkConstants::contactUs(), QString());
    }

    // For the stream URL, host/api/x/api loses both "/api" parts and becomes host/x, while the
    // flat base keeps them. The text also covers a comment, a blank line and spaces around the
    // equals sign.
    void streamUrlDropsEveryApi()
    {
        Env::instance().loadFromText(QStringLiteral("# comment\n\nPROD_BASE = host/api/x/api\n"));
        QCOMPARE(NetworkConstants::prodFlatBase(), QStringLiteral("host/api/x/api"));
        QCOMPARE(NetworkConstants::prodStreamUrl(), QStringLiteral("wss://host/x/stream"));
    }

    void missingOrEmptyFileFails()
    {
        QVERIFY_THROWS_EXCEPTION(EnvLoadError, Env::instance().load(QStringLiteral("/nonexistent/.env")));
        // A file that exists but has no entries is refused like a missing one.
        const QString path = writeEnvFile({});
        QVERIFY_THROWS_EXCEPTION(EnvLoadError, Env::instance().load(path));
    }
};

MIRVEX_TEST(TestEnvironment)
#include "tst_environment.moc"
