#pragma once

#include "core/managers/di/di.h"

#include <QString>

namespace mirvex {

// What the security dialogs read of the signed-in user's record and change in it. The account's owner registers
// it; without one the user has no e-mail and two-factor authentication counts as off.
class IAccountInfo
{
public:
    virtual ~IAccountInfo() = default;
    [[nodiscard]] virtual QString email() const = 0;
    [[nodiscard]] virtual bool otpEnabled() const = 0;
    virtual void setOtpEnabled(bool enabled) = 0;
};

} // namespace mirvex

MIRVEX_DI_NAME(mirvex::IAccountInfo)
