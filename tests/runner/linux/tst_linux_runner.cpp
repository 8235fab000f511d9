#include "test_base.h"
#include "test_registry.h"

#include <QDebug>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

using namespace mirvex::test;

// The Linux program as a user starts it: the window comes up, and the process ends with 0 once its loop ends.
class TestLinuxRunner : public TestBase
{
    Q_OBJECT
private Q_SLOTS:
    void opensTheWindowAndEndsWithZeroAfterTheLoop_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("no arguments") << QStringList{};
        QTest::newRow("non-ASCII argument") << QStringList{QStringLiteral("h\u00e9llo")};
    }
    void opensTheWindowAndEndsWithZeroAfterTheLoop()
    {
        QFETCH(QStringList, arguments);
        const QString program = QStringLiteral(MIRVEX_BUILD_DIR "/src/mirvex");
        QVERIFY2(QFileInfo::exists(program), qPrintable(program));

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The start-up probe ends the loop once the first frame is on screen.
        env.insert(QStringLiteral("MIRVEX_BENCH_FIRST_FRAME"), QStringLiteral("1"));
        env.insert(QStringLiteral("MIRVEX_ENV_FILE"),
                   writeEnvFile({{QStringLiteral("APP_NAME"), QStringLiteral("Mirvex")},
                                 {QStringLiteral("PROD_BASE"), QStringLiteral("127.0.0.1:9/api")},
                                 {QStringLiteral("PLUGIN_HOST_MIRVEX"), QStringLiteral("https://127.0.0.1:9")}}));
        env.insert(QStringLiteral("HOME"), storeDir());
        env.insert(QStringLiteral("XDG_DOCUMENTS_DIR"), storeDir());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(program, arguments);
        QVERIFY(process.waitForStarted());
        QVERIFY2(process.waitForFinished(120000), "the program did not end");
        const QByteArray output = process.readAllStandardOutput();
        QVERIFY2(output.contains("FIRST_FRAME"), output.constData());
        // What the program said on the way out (a sanitizer's report at exit) explains a non-zero code.
        if (process.exitCode() != 0)
            qWarning().noquote() << process.readAllStandardError().right(8000);
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);
    }
};

MIRVEX_TEST(TestLinuxRunner)
#include "tst_linux_runner.moc"
