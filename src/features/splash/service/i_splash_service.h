#pragma once

#include "core/managers/di/di.h"

namespace mirvex {

// The REST calls of the start screen: version check and exchange kit. Feature view models reach it through the
// registry.
class ISplashService
{
public:
    virtual ~ISplashService() = default;
};

} // namespace mirvex

MIRVEX_DI_NAME(mirvex::ISplashService)
