#pragma once

#include "engine_api.h"

extern "C" {

// The cloud platform's core plug-in, carried inside the program.
void CloudCorePluginRegister(MxPluginRegistrar* registrar);
}
