#pragma once

#include "core/base/base_view_model.h"
#include "core/managers/dialog/otp_dialog_types.h"
#include "core/providers/provider_list.h"
#include "features/auth/model/auth_requests.h"

#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace mirvex {

class IAuthService;
class AccountStore;
class CatalogueStore;

// The sign-in screen's state: the typed e-mail, password and one-time code, the sign-in itself with its
// one-time-code step, the guest entry and the session-ended notice. The credentials live only here, only while
// needed: they are never stored and are emptied after a sign-in, when the screen goes and at sign-out.
class LoginViewModel : public mirvex::BaseViewModel, public IOtpCodeOwner
{
    Q_OBJECT
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY emailChanged FINAL)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY passwordChanged FINAL)
    Q_PROPERTY(QString otpCode READ otpCode WRITE setOtpCode NOTIFY otpCodeChanged FINAL)
    Q_PROPERTY(bool canLogin READ canLogin NOTIFY canLoginChanged FINAL)
    Q_PROPERTY(bool loggedOut READ loggedOut WRITE setLoggedOut NOTIFY loggedOutChanged FINAL)
    Q_PROPERTY(bool otpError READ otpError NOTIFY otpErrorChanged FINAL)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorMessageChanged FINAL)
    Q_PROPERTY(QString otpErrorMessage READ errorMessage NOTIFY errorMessageChanged FINAL)
    QML_ELEMENT
    QML_SINGLETON
    MIRVEX_PROVIDED_SINGLETON(LoginViewModel)
public:
    LoginViewModel(std::shared_ptr<AccountStore> account, std::shared_ptr<CatalogueStore> catalogue,
                   QObject* parent = nullptr);

    [[nodiscard]] QString email() const { return m_email; }
    [[nodiscard]] QString password() const { return m_password; }
    [[nodiscard]] QString otpCode() const { return m_otpCode; }
    [[nodiscard]] bool canLogin() const { return m_canLogin; }
    [[nodiscard]] bool loggedOut() const { return m_loggedOut; }
    [[nodiscard]] bool otpError() const { return m_otpError; }
    [[nodiscard]] QString errorMessage() const { return m_errorMessage.value_or(QString()); }
    [[nodiscard]] const std::optional<QString>& errorText() const { return m_errorMessage; }
    [[nodiscard]] const LoginRequest& requestModel() const { return m_requestModel; }

    void setEmail(const QString& value);
    void setPassword(const QString& value);
    void setOtpCode(const QString& value);
    void setLoggedOut(bool value);

    // Signs in; completes with the error text, or nothing on success, after the one-time-code dialog, or when
    // the sign-in was left for another page.
    QCoro::Task<std::optional<QString>> login();
    // The same for the screen: loginFinished carries the result (an empty variant for nothing).
    Q_INVOKABLE void startLogin();
    // Enters the markets as a guest.
    Q_INVOKABLE void nonLoggedInView();
    Q_INVOKABLE void notHaveAccount();
    Q_INVOKABLE void cantLogin();
    Q_INVOKABLE bool actionButtonPress() const { return m_canLogin; }
    // A PIN and a session are stored now (the PIN unlock also needs the start-up flag of the splash).
    Q_INVOKABLE bool localAuthStored() const;
    // The device offers local authentication.
    Q_INVOKABLE bool localAuthAvailable() const;
    // Empties every credential held (sign-out).
    Q_INVOKABLE void clearCredentials();

    Q_INVOKABLE void initView() override;
    Q_INVOKABLE void disposeView() override;

    // IOtpCodeOwner
    [[nodiscard]] QObject* otpObject() override { return this; }
    Q_INVOKABLE void submitOtp() override;
    Q_INVOKABLE void setOtpDefault() override;

Q_SIGNALS:
    void emailChanged();
    void passwordChanged();
    void otpCodeChanged();
    void canLoginChanged();
    void loggedOutChanged();
    void otpErrorChanged();
    void errorMessageChanged();
    void loginFinished(const QVariant& error);

protected:
    QCoro::Task<> initViewModel() override;

private:
    std::shared_ptr<AccountStore> m_account;
    std::shared_ptr<CatalogueStore> m_catalogue;
    void controllerListener();
    void otpListener();
    void setCanLogin(bool value, bool notify = true);
    void setOtpError(bool value);
    void setErrorMessage(std::optional<QString> value);
    void navigateOperation(QString path);
    QCoro::Task<void> runStartLogin();
    QCoro::Task<void> runSubmitOtp();

    std::shared_ptr<IAuthService> m_authService;
    QString m_email;
    QString m_password;
    QString m_otpCode;
    bool m_canLogin = false;
    LoginRequest m_requestModel;
    bool m_loggedOut = false;
    bool m_otpError = false;
    std::optional<QString> m_errorMessage;
};

} // namespace mirvex
