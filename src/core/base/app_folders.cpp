/*
 * Finds the program's data folder by looking for an assets directory beside the program, with a
 * relative path as the fallback.
 */
#include "core/base/app_folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#ifndef MIRVEX_DATA_FROM_PROGRAM
#define MIRVEX_DATA_FROM_PROGRAM "../share/mirvex"
#endif

namespace mirvex::AppFolders {

QString dataFolder(const QString& programFolder)
{
    const QDir program(programFolder);
    if (QFileInfo(program.filePath(QStringLiteral("assets"))).isDir())
        return program.absolutePath();
    // With the default path, /opt/app/bin gives /opt/app/share/mirvex; whether it exists is not
    // checked.
    return QDir::cleanPath(program.filePath(QStringLiteral(MIRVEX_DATA_FROM_PROGRAM)));
}

QString dataFolder()
{
    return dataFolder(QCoreApplication::applicationDirPath());
}

} // namespace mirvex::AppFolders
