#include "main.h"

#include "app/app_entry.h"
#include "qml_plugins.h"
#include "web_engine_start.h"

extern "C" int app_main(int argc, char** argv)
{
    mirvex::startWebEngine();
    return mirvex::runApp(argc, argv);
}
