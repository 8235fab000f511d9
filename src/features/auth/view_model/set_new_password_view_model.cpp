/*
 * Keeps the two typed passwords and derives from them whether they may be set. Both setters end in
 * controllerListener(), and the view empties the fields when it opens and when it goes.
 */
#include "features/auth/view_model/set_new_password_view_model.h"

#include "core/managers/di/di.h"
#include "features/auth/service/i_auth_service.h"

namespace mirvex {

SetNewPasswordViewModel::SetNewPasswordViewModel(QObject* parent) : BaseViewModel(parent) {}

QCoro::Task<> SetNewPasswordViewModel::initViewModel()
{
    m_authService = DI::safeGetI<IAuthService>();
    m_requestModel = SetNewPasswordRequest{};
    co_return;
}

void SetNewPasswordViewModel::initView()
{
    setPassword(QString());
    setConfirmPassword(QString());
    setViewState(ViewStates::Loaded);
}

void SetNewPasswordViewModel::disposeView()
{
    m_requestModel = SetNewPasswordRequest{};
    // The typed passwords are not kept once the screen goes.
    setPassword(QString());
    // The flag is already false here: with the first field empty, controllerListener() fails its
    // first test whatever the second holds.
    setConfirmPassword(QString());
    setCanSetNewPassword(false);
    BaseViewModel::disposeView();
}

void SetNewPasswordViewModel::setPassword(const QString& value)
{
    // Returning on an equal value stops a two-way bound field from signalling back and forth.
    if (m_password == value)
        return;
    m_password = value;
    Q_EMIT passwordChanged();
    controllerListener();
}

void SetNewPasswordViewModel::setConfirmPassword(const QString& value)
{
    if (m_confirmPassword == value)
        return;
    m_confirmPassword = value;
    Q_EMIT confirmPasswordChanged();
    controllerListener();
}

void SetNewPasswordViewModel::controllerListener()
{
    // The comparison is exact, so "abc" and "abC" fail. Two empty fields are equal, which is why
    // emptiness is tested as well.
    setCanSetNewPassword(!m_password.isEmpty() && m_password == m_confirmPassword);
}

void SetNewPasswordViewModel::setCanSetNewPassword(bool value)
{
    if (m_canSetNewPassword == value)
        return;
    m_canSetNewPassword = value;
    Q_EMIT canSetNewPasswordChanged();
}

} // namespace mirvex
