#pragma once

#include "core/managers/di/di.h"

namespace mirvex {

// The REST calls of the user's account settings and preferences. Feature view models reach it through the registry.
class ISettingsService
{
public:
    virtual ~ISettingsService() = default;
};

} // namespace mirvex

MIRVEX_DI_NAME(mirvex::ISettingsService)
