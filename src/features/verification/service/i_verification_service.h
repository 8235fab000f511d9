#pragma once

#include "core/managers/di/di.h"

namespace mirvex {

// The REST calls of identity verification. Feature view models reach it through the registry.
class IVerificationService
{
public:
    virtual ~IVerificationService() = default;
};

} // namespace mirvex

MIRVEX_DI_NAME(mirvex::IVerificationService)
