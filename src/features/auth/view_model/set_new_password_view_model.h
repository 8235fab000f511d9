/*
 * Holds the state a QML page binds to while a new password is typed twice. Text comes in through
 * the two writable properties, and canSetNewPassword is read-only because it is derived from them.
 */
#pragma once

#include "core/base/base_view_model.h"
#include "core/providers/provider_list.h"
#include "features/auth/model/auth_requests.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace mirvex {

// A declaration is enough for the shared pointer member; the source file includes the full type.
class IAuthService;

// A new password with its confirmation; it may be set once both are equal and not empty.
class SetNewPasswordViewModel : public mirvex::BaseViewModel
{
    Q_OBJECT
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY passwordChanged FINAL)
    Q_PROPERTY(
        QString confirmPassword READ confirmPassword WRITE setConfirmPassword NOTIFY confirmPasswordChanged FINAL)
    Q_PROPERTY(bool canSetNewPassword READ canSetNewPassword NOTIFY canSetNewPasswordChanged FINAL)
    QML_ELEMENT
    QML_SINGLETON
    MIRVEX_PROVIDED_SINGLETON(SetNewPasswordViewModel)
public:
    explicit SetNewPasswordViewModel(QObject* parent);

    [[nodiscard]] QString password() const { return m_password; }
    [[nodiscard]] QString confirmPassword() const { return m_confirmPassword; }
    [[nodiscard]] bool canSetNewPassword() const { return m_canSetNewPassword; }
    // Returns a reference into this object, whose content is replaced when the view is disposed.
    [[nodiscard]] const SetNewPasswordRequest& requestModel() const { return m_requestModel; }

    void setPassword(const QString& value);
    void setConfirmPassword(const QString& value);

    Q_INVOKABLE void initView() override;
    Q_INVOKABLE void disposeView() override;

Q_SIGNALS:
    void passwordChanged();
    void confirmPasswordChanged();
    void canSetNewPasswordChanged();

protected:
    QCoro::Task<> initViewModel() override;

private:
    // Has to run after every change of either password, or canSetNewPassword goes stale.
    void controllerListener();
    // Emits only when the value really changes, so typing on within a valid or invalid state stays
    // silent.
    void setCanSetNewPassword(bool value);

    std::shared_ptr<IAuthService> m_authService;
    QString m_password;
    QString m_confirmPassword;
    // False matches the two passwords, which start out empty.
    bool m_canSetNewPassword = false;
    SetNewPasswordRequest m_requestModel;
};

} // namespace mirvex
