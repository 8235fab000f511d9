#pragma once

#include "core/managers/di/di.h"

namespace mirvex {

// Whether the trading side's process-wide price cache has had its first answer (an error counts).
class IPriceCacheState
{
public:
    virtual ~IPriceCacheState() = default;
    [[nodiscard]] virtual bool everFetched() const = 0;
};

} // namespace mirvex

MIRVEX_DI_NAME(mirvex::IPriceCacheState)
