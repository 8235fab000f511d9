#pragma once

#include "core/managers/di/di.h"

namespace mirvex {

// The REST calls of sign-in, sign-up, verification codes and password reset. Feature view models reach it through the
// registry.
class IAuthService
{
public:
    virtual ~IAuthService() = default;
};

} // namespace mirvex

MIRVEX_DI_NAME(mirvex::IAuthService)
