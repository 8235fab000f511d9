#include "app/app_entry.h"

#include "app/engine_host.h"

#include <QCoreApplication>
#include <QDir>

#include <vector>

namespace mirvex {

QString defaultEnvFile()
{
    const QString configured = qEnvironmentVariable("MIRVEX_ENV_FILE");
    if (!configured.isEmpty())
        return configured;
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("assets/.env"));
}

int runApp(int argc, char** argv)
{
    std::vector<QByteArray> arguments;
    for (int i = 0; i < argc; ++i)
        arguments.emplace_back(argv[i]);
    EngineHost host(arguments);
    if (!host.openWindow(std::nullopt))
        return 1;
    return host.run();
}

} // namespace mirvex
