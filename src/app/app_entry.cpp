#include "app/app_entry.h"

#include "app/app_init.h"
#include "app/feature_services.h"
#include "app/startup_probe.h"
#include "core/managers/connectivity/i_connectivity_manager.h"
#include "core/managers/di/di.h"
#include "core/managers/log/log_manager.h"
#include "core/managers/log/logger.h"

#include "core/widgets/images/tls_network_factory.h"
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>

#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QUrl>

#include <memory>
#include <vector>

namespace mirvex {

QString defaultEnvFile()
{
    const QString configured = qEnvironmentVariable("MIRVEX_ENV_FILE");
    if (!configured.isEmpty())
        return configured;
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("assets/.env"));
}

namespace {

int runWithLogger(int argc, char** argv, const std::shared_ptr<LogManager>& rootLog)
{
    // QGuiApplication wants the program name first; the app's own arguments follow it.
    static char programName[] = "mirvex";
    std::vector<char*> args;
    args.push_back(programName);
    QStringList appArguments;
    for (int i = 0; i < argc; ++i) {
        args.push_back(argv[i]);
        appArguments << QString::fromLocal8Bit(argv[i]);
    }
    int qtArgc = static_cast<int>(args.size());
    args.push_back(nullptr);

    QGuiApplication app(qtArgc, args.data());
    AppInitOptions options;
    options.envFile = defaultEnvFile();
    options.registration.featureServices = registerFeatureServices;
    // exit(), not quit(): quit() asks the window, whose close confirmation would refuse.
    options.terminate = [] { QCoreApplication::exit(0); };
    AppInit init(appArguments, rootLog, std::move(options));

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    // Pictures from the exchange's hosts go through the same certificate checks as its API.
    TlsNetworkAccessManagerFactory::install(&engine);
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Mirvex/App/Main.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;
    if (StartupProbe::enabled())
        StartupProbe::watch(qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst()));
    auto attempt = init.initializeAndRun();
    const int code = QGuiApplication::exec();
    if (const auto connectivity = DI::safeGetI<IConnectivityManager>())
        connectivity->dispose();
    return code;
}

} // namespace

int runApp(int argc, char** argv)
{
    // The root logger comes first; everything else starts from inside its set-up.
    auto rootLog = std::make_shared<LogManager>(LoggerModule{}.logger());
    return rootLog->setUp([&](ILogManager&) { return runWithLogger(argc, argv, rootLog); }, BaseLogOptions{});
}

} // namespace mirvex
