#pragma once

#include "core/managers/di/di.h"

namespace mirvex {

// The REST calls of card purchases of coins. Feature view models reach it through the registry.
class ICreditCardService
{
public:
    virtual ~ICreditCardService() = default;
};

} // namespace mirvex

MIRVEX_DI_NAME(mirvex::ICreditCardService)
