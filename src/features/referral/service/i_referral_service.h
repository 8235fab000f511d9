#pragma once

#include "core/managers/di/di.h"

namespace mirvex {

// The REST calls of referral codes and rewards. Feature view models reach it through the registry.
class IReferralService
{
public:
    virtual ~IReferralService() = default;
};

} // namespace mirvex

MIRVEX_DI_NAME(mirvex::IReferralService)
