#pragma once

#include "core/base/base_view_model.h"
#include "core/providers/provider_list.h"
#include "features/auth/model/auth_requests.h"

#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace mirvex {

class IAuthService;

// The registration screen's state: e-mail, password twice, an optional referral code and the terms box, and the
// registration itself. The typed values are emptied whenever the screen goes; the terms box keeps its state.
class SignupViewModel : public mirvex::BaseViewModel
{
    Q_OBJECT
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY emailChanged FINAL)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY passwordChanged FINAL)
    Q_PROPERTY(
        QString confirmPassword READ confirmPassword WRITE setConfirmPassword NOTIFY confirmPasswordChanged FINAL)
    Q_PROPERTY(QString referralCode READ referralCode WRITE setReferralCode NOTIFY referralCodeChanged FINAL)
    Q_PROPERTY(bool readAgree READ readAgree WRITE readAgreeChange NOTIFY readAgreeChanged FINAL)
    Q_PROPERTY(bool fieldsFilled READ fieldsFilled NOTIFY fieldsFilledChanged FINAL)
    Q_PROPERTY(bool canSignup READ canSignup NOTIFY canSignupChanged FINAL)
    QML_ELEMENT
    QML_SINGLETON
    MIRVEX_PROVIDED_SINGLETON(SignupViewModel)
public:
    explicit SignupViewModel(QObject* parent);

    [[nodiscard]] QString email() const { return m_email; }
    [[nodiscard]] QString password() const { return m_password; }
    [[nodiscard]] QString confirmPassword() const { return m_confirmPassword; }
    [[nodiscard]] QString referralCode() const { return m_referralCode; }
    [[nodiscard]] bool readAgree() const { return m_readAgree; }
    [[nodiscard]] bool fieldsFilled() const { return m_fieldsFilled; }
    [[nodiscard]] bool canSignup() const { return m_fieldsFilled && m_readAgree; }
    [[nodiscard]] const SignupRequest& requestModel() const { return m_requestModel; }

    void setEmail(const QString& value);
    void setPassword(const QString& value);
    void setConfirmPassword(const QString& value);
    void setReferralCode(const QString& value);
    Q_INVOKABLE bool readAgreeChange(bool value);

    // Registers; completes with the error text, or nothing on success (the e-mail-sent page is then shown) and
    // when the registration was left for another page.
    QCoro::Task<std::optional<QString>> signup();
    // The same for the screen: signupFinished carries the result (an empty variant for nothing).
    Q_INVOKABLE void startSignup();
    Q_INVOKABLE void requestEmail();
    Q_INVOKABLE void haveAccount();
    // Ends a registration still out before the help opens.
    Q_INVOKABLE void cancelOperation();
    // "terms" opens the exchange's terms, "privacy" its privacy policy.
    Q_INVOKABLE void openLink(const QString& name);
    // Whether the sign-up button may be pressed now.
    Q_INVOKABLE bool actionButtonPress() const { return canSignup(); }

    Q_INVOKABLE void initView() override;
    Q_INVOKABLE void disposeView() override;

Q_SIGNALS:
    void emailChanged();
    void passwordChanged();
    void confirmPasswordChanged();
    void referralCodeChanged();
    void readAgreeChanged();
    void fieldsFilledChanged();
    void canSignupChanged();
    void signupFinished(const QVariant& error);

protected:
    QCoro::Task<> initViewModel() override;

private:
    void controllerListener();
    void setFieldsFilled(bool value);
    void navigateOperation(QString path);
    QCoro::Task<void> runStartSignup();

    std::shared_ptr<IAuthService> m_authService;
    QString m_email;
    QString m_password;
    QString m_confirmPassword;
    QString m_referralCode;
    bool m_readAgree = false;
    bool m_fieldsFilled = false;
    SignupRequest m_requestModel;
};

} // namespace mirvex
