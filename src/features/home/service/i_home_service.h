#pragma once

#include "core/managers/di/di.h"

namespace mirvex {

// The REST calls of the home shell: catalogue, tickers and the signed-in user's start data. Feature view models reach
// it through the registry.
class IHomeService
{
public:
    virtual ~IHomeService() = default;
};

} // namespace mirvex

MIRVEX_DI_NAME(mirvex::IHomeService)
