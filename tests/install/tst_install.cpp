#include "core/network/async_result.h"
#include "sim_exchange.h"
#include "test_base.h"
#include "test_registry.h"

#include "core/base/app_folders.h"
#include "core/managers/storage/box_store.h"
#include "core/managers/storage/settings_local_manager.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace mirvex;
using namespace mirvex::test;

namespace {

// Runs a program to its end; its output, or why it failed.
bool runToEnd(const QString& program, const QStringList& arguments, const QProcessEnvironment& env, QByteArray* output)
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForStarted() || !process.waitForFinished(300000)) {
        *output = program.toUtf8() + " did not run to its end: " + process.errorString().toUtf8();
        process.kill();
        process.waitForFinished();
        return false;
    }
    *output = process.readAll();
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

} // namespace

// The program as cmake --install lays it out, staged under a DESTDIR, with the build tree out of its reach: it
// starts from there, reads the environment file MIRVEX_ENV_FILE names and reaches the sign-in screen of the
// exchange that file points at.
class TestInstall : public TestBase
{
    Q_OBJECT
private Q_SLOTS:
    // Libraries that serve one page are modules loaded on that page's first use: the app library, which every start
    // loads, must not need them.
    void theAppLibraryLeavesPageLibrariesToTheirModules()
    {
        QByteArray output;
        QVERIFY2(runToEnd(QStringLiteral("readelf"),
                          {QStringLiteral("-d"), QStringLiteral(MIRVEX_BUILD_DIR "/src/libapp.so")},
                          QProcessEnvironment::systemEnvironment(), &output),
                 output.constData());
        QVERIFY2(output.contains("libQt6Core.so"), output.constData());
        for (const char* library : {"libQt6Multimedia", "libZXing", "libphonenumber", "libprotobuf"})
            QVERIFY2(!output.contains(library), library);
    }

    void theInstalledProgramReachesTheSignInScreen()
    {
        QTemporaryDir stage;
        QVERIFY(stage.isValid());
        QProcessEnvironment installEnv = QProcessEnvironment::systemEnvironment();
        installEnv.insert(QStringLiteral("DESTDIR"), stage.path());
        QByteArray output;
        QVERIFY2(runToEnd(QStringLiteral(MIRVEX_CMAKE),
                          {QStringLiteral("--install"), QStringLiteral(MIRVEX_BUILD_DIR), QStringLiteral("--prefix"),
                           QStringLiteral("/opt/mirvex")},
                          installEnv, &output),
                 output.constData());
        const QDir root(stage.path() + QStringLiteral("/opt/mirvex"));
        const QString program = root.filePath(QStringLiteral("bin/mirvex"));
        for (const QString& file :
             {program, root.filePath(QStringLiteral(MIRVEX_INSTALL_LIBDIR "/libapp.so")),
              root.filePath(QStringLiteral(MIRVEX_INSTALL_LIBDIR "/libmirvex_sound_output.so")),
              root.filePath(QStringLiteral(MIRVEX_INSTALL_LIBDIR "/libmirvex_phone_plans.so")),
              root.filePath(QStringLiteral(MIRVEX_INSTALL_LIBDIR "/libmirvex_camera_scan.so")),
              root.filePath(QStringLiteral(MIRVEX_INSTALL_DATADIR "/assets/.env")),
              root.filePath(QStringLiteral("share/applications/example.mirvex.Mirvex.desktop")),
              root.filePath(QStringLiteral("share/metainfo/example.mirvex.Mirvex.metainfo.xml")),
              root.filePath(QStringLiteral("share/icons/hicolor/48x48/apps/example.mirvex.Mirvex.png")),
              root.filePath(QStringLiteral("share/icons/hicolor/scalable/apps/example.mirvex.Mirvex.svg"))})
            QVERIFY2(QFileInfo::exists(file), qPrintable(file));
        // Without MIRVEX_ENV_FILE the installed program reads the installed environment file.
        QCOMPARE(AppFolders::dataFolder(root.filePath(QStringLiteral("bin"))),
                 root.filePath(QStringLiteral(MIRVEX_INSTALL_DATADIR)));
        const QStringList fonts =
            QDir(root.filePath(QStringLiteral(MIRVEX_INSTALL_DATADIR "/fonts"))).entryList({QStringLiteral("*.ttf")});
        QVERIFY2(fonts.contains(QStringLiteral("Raleway-Regular.ttf")) &&
                     fonts.contains(QStringLiteral("OpenSans-Regular.ttf")),
                 qPrintable(fonts.join(QLatin1Char(' '))));

        SimExchange sim;
        QVERIFY(sim.start());
        const QByteArray ports = sim.request("GET", QStringLiteral("/__control/ports"));
        const int pluginPort = boost::json::parse(ports.toStdString()).as_object().at("plugin_port").to_number<int>();
        QVERIFY(pluginPort != 0);
        // A store where the first start has happened, so the start lands on the sign-in screen, not the walkthrough.
        const QString home = storeDir();
        const QString documents = home + QStringLiteral("/Documents");
        BoxStore::instance().init(BoxStore::rootFolderFor(documents, QStringLiteral("Mirvex"), QDateTime()));
        MIRVEX_AWAIT(opened, SettingsLocalManager::instance().initStorage());
        MIRVEX_AWAIT(stored, SettingsLocalManager::instance().addOrUpdate(SettingsStorageKeys::isFirstOpen,
                                                                          QStringLiteral("false")));
        BoxStore::instance().closeAll();
        SettingsLocalManager::resetInstance();

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("MIRVEX_ENV_FILE"),
                   writeEnvFile({{QStringLiteral("APP_NAME"), QStringLiteral("Mirvex")},
                                 {QStringLiteral("PROD_BASE"), sim.prodBase()},
                                 {QStringLiteral("PLUGIN_HOST_MIRVEX"),
                                  QStringLiteral("https://127.0.0.1:%1").arg(pluginPort)}}));
        // The start-up probe prints the router's pages and ends the program once the first one is up.
        env.insert(QStringLiteral("MIRVEX_BENCH_FIRST_FRAME"), QStringLiteral("1"));
        // Its documents folder, where the store lives, is the one under this home.
        env.insert(QStringLiteral("HOME"), home);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
        env.remove(QStringLiteral("MIRVEX_FONTS_DIR"));
        env.remove(QStringLiteral("LD_LIBRARY_PATH"));
        const bool ended = runToEnd(program, {}, env, &output);
        // A test message is cut short: what the program said last (a sanitizer's report at exit) goes to the log.
        if (!ended)
            qWarning().noquote() << output.right(8000);
        QVERIFY2(ended, "the installed program did not end with 0; its last output is above");
        QVERIFY2(output.contains("PAGES /login"), output.right(8000).constData());
        // Nothing of its requests outlives the application object: Qt would print this on the way out.
        QVERIFY2(!output.contains("No TLS backend is available"), output.right(8000).constData());
        // Its fonts came from the install.
        QVERIFY2(!output.contains("not found; using"), output.right(8000).constData());
        // It asked the exchange and the plug-in host the file names.
        const auto called = [&sim](const char* path) {
            const boost::json::object last = sim.lastCall(QString::fromLatin1(path));
            const boost::json::value* found = last.if_contains("found");
            return found && found->is_bool() && found->as_bool();
        };
        QVERIFY(called("/api/v2/kit"));
        QVERIFY(called("/plugins"));
    }
};

MIRVEX_TEST(TestInstall)
#include "tst_install.moc"
