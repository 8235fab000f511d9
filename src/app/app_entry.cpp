/*
 * Starts the application from the process's command line: the arguments go to EngineHost, which
 * opens the window and runs the event loop, and a window that fails to open gives exit code 1.
 */
#include "app/app_entry.h"

#include "app/engine_host.h"
#include "core/base/app_folders.h"

#include <QDir>

#include <vector>

namespace mirvex {

QString defaultEnvFile()
{
    const QString configured = qEnvironmentVariable("MIRVEX_ENV_FILE");
    if (!configured.isEmpty())
        return configured;
    return QDir(AppFolders::dataFolder()).filePath(QStringLiteral("assets/.env"));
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
