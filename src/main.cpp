/*
 * Runs two process-wide preparations before the application starts, then returns runApp's result
 * as its own.
 */
#include "main.h"

#include "app/app_entry.h"
#include "app/web_engine_start.h"
#include "core/base/heap_tuning.h"
#include "qml_plugins.h"

extern "C" int app_main(int argc, char** argv)
{
    mirvex::keepHeapForStreaming();
    mirvex::startWebEngine();
    return mirvex::runApp(argc, argv);
}
