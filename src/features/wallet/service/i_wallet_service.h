#pragma once

#include "core/managers/di/di.h"

namespace mirvex {

// The REST calls of balances, deposits, withdrawals and the address book. Feature view models reach it through the
// registry.
class IWalletService
{
public:
    virtual ~IWalletService() = default;
};

} // namespace mirvex

MIRVEX_DI_NAME(mirvex::IWalletService)
