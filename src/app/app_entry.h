#pragma once

#include <QString>

namespace mirvex {

// Builds the root logger first, then the Qt application from the app's own arguments (program name excluded),
// runs the first start attempt and the event loop.
int runApp(int argc, char** argv);

// The environment file: MIRVEX_ENV_FILE when set, else assets/.env in the program's data folder.
[[nodiscard]] QString defaultEnvFile();

} // namespace mirvex
