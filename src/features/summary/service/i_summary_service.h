#pragma once

#include "core/managers/di/di.h"

namespace mirvex {

// The REST calls of the markets summary and asset overview. Feature view models reach it through the registry.
class ISummaryService
{
public:
    virtual ~ISummaryService() = default;
};

} // namespace mirvex

MIRVEX_DI_NAME(mirvex::ISummaryService)
