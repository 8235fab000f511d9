#pragma once

#include "core/managers/di/di.h"

#include <QCoro/QCoroTask>

namespace mirvex {

// The account's sign-out (the logout request, the reset of the account state and the login page as the new root),
// run by the exit confirmation in sign-out mode. The home view model provides it.
class ISignOutAction
{
public:
    virtual ~ISignOutAction() = default;
    virtual QCoro::Task<> signout() = 0;
};

} // namespace mirvex

MIRVEX_DI_NAME(mirvex::ISignOutAction)
