#pragma once

#include "core/managers/di/di.h"

#include <QCoro/QCoroTask>

namespace mirvex {

// What the sign-in side offers a forced logout: the login screen's logged-out flag, and the reset of the
// signed-in user's state (home default screen, cached data deleted). Registered once a view tree exists.
class ISessionEndHandler
{
public:
    virtual ~ISessionEndHandler() = default;
    [[nodiscard]] virtual bool loggedOut() const = 0;
    virtual void setLoggedOut(bool value) = 0;
    virtual QCoro::Task<void> resetSignedInState() = 0;
};

} // namespace mirvex

MIRVEX_DI_NAME(mirvex::ISessionEndHandler)
