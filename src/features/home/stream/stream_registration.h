#pragma once

#include "features/home/stream/home_shell_adapter.h"
#include "features/home/stream/stream_session.h"

namespace mirvex {

class ServiceLocator;

// The live stream's registry entries and its view model.
void registerStreamFeature(ServiceLocator& locator);

} // namespace mirvex

#include "core/managers/di/di.h"
MIRVEX_DI_NAME(mirvex::HomeShellAdapter)
MIRVEX_DI_NAME(mirvex::OrderbookStream)
MIRVEX_DI_NAME(mirvex::StreamSession)
