#pragma once

#include "core/managers/di/di.h"

namespace mirvex {

// The REST calls of the professional trading screen: orders and order book. Feature view models reach it through the
// registry.
class IProTradeService
{
public:
    virtual ~IProTradeService() = default;
};

} // namespace mirvex

MIRVEX_DI_NAME(mirvex::IProTradeService)
