#pragma once

#include <QString>

namespace mirvex::AppFolders {

// The folder that holds the program's own files (assets/.env, fonts/). A build or unpacked tree keeps them
// beside the program; an installed program keeps them in its data folder, which lies at the same place relative
// to the program as at install time, so a moved or DESTDIR-staged install still finds them.
[[nodiscard]] QString dataFolder(const QString& programFolder);
// The same for the running program.
[[nodiscard]] QString dataFolder();

} // namespace mirvex::AppFolders
