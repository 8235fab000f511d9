#pragma once

#if defined(MIRVEX_APP_BUILD)
#define MIRVEX_EXPORT __attribute__((visibility("default")))
#else
#define MIRVEX_EXPORT
#endif

extern "C" {
// The one entry point of the app library: the process arguments without the program name.
MIRVEX_EXPORT int app_main(int argc, char** argv);
}
