#pragma once

#include "core/managers/di/di.h"

namespace mirvex {

// The REST calls of quick trades: quotes and conversions. Feature view models reach it through the registry.
class IQuickTradeService
{
public:
    virtual ~IQuickTradeService() = default;
};

} // namespace mirvex

MIRVEX_DI_NAME(mirvex::IQuickTradeService)
