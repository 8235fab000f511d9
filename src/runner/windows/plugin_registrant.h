#pragma once

#include "engine_api.h"

namespace mirvex::runner {

// Registers every native plug-in with the engine, each under its own name, in a fixed order.
void RegisterAllPlugins(MxViewController* controller);

} // namespace mirvex::runner
