#pragma once

#include "core/managers/auth/session_end_handler.h"
#include "core/managers/dialog/otp_dialog_types.h"

namespace mirvex {

// The one-time-code dialog of the sign-in works on the app's LoginViewModel.
class LoginOtpOwnerResolver : public IOtpOwnerResolver
{
public:
    [[nodiscard]] IOtpCodeOwner* owner(OtpDialogTypes type) override;
};

// A forced logout shows the session-ended notice on the sign-in screen and drops every credential still held.
class LoginSessionEndHandler : public ISessionEndHandler
{
public:
    [[nodiscard]] bool loggedOut() const override;
    void setLoggedOut(bool value) override;
    QCoro::Task<void> resetSignedInState() override;
};

} // namespace mirvex
