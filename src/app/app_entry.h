#pragma once

namespace mirvex {

// Builds the Qt application from the app's own arguments (program name excluded) and runs it.
int runApp(int argc, char** argv);

} // namespace mirvex
