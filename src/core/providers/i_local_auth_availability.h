#pragma once

#include "core/managers/di/di.h"

namespace mirvex {

// Whether this device offers local authentication (a PIN unlock beside the password); known after start-up.
class ILocalAuthAvailability
{
public:
    virtual ~ILocalAuthAvailability() = default;
    [[nodiscard]] virtual bool localAuthAvailable() const = 0;
};

} // namespace mirvex

MIRVEX_DI_NAME(mirvex::ILocalAuthAvailability)
