#pragma once

#include "core/managers/di/di.h"

namespace mirvex {

// The REST calls of passwords, two-factor authentication, API keys and sessions. Feature view models reach it through
// the registry.
class ISecurityService
{
public:
    virtual ~ISecurityService() = default;
};

} // namespace mirvex

MIRVEX_DI_NAME(mirvex::ISecurityService)
