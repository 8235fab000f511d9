#pragma once

#include "core/managers/di/di.h"

namespace mirvex {

// The REST calls of the order, trade and transfer histories. Feature view models reach it through the registry.
class IHistoryService
{
public:
    virtual ~IHistoryService() = default;
};

} // namespace mirvex

MIRVEX_DI_NAME(mirvex::IHistoryService)
