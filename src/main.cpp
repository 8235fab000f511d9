#include "main.h"

#include "app/app_entry.h"
#include "qml_plugins.h"

extern "C" int app_main(int argc, char** argv)
{
    return mirvex::runApp(argc, argv);
}
