#pragma once

#include "core/managers/dialog/otp_dialog_types.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <QCoro/QCoroTask>

#include <memory>

namespace mirvex {

class DialogRoute;

// The code of the last set-up step: the first code from the authenticator switches two-factor authentication on.
class EnableOtpOwner : public QObject, public IOtpCodeOwner
{
    Q_OBJECT
    Q_PROPERTY(QString otpCode READ otpCode WRITE setOtpCode NOTIFY otpCodeChanged FINAL)
    Q_PROPERTY(bool otpError READ otpError NOTIFY otpErrorChanged FINAL)
    Q_PROPERTY(QString otpErrorMessage READ otpErrorMessage NOTIFY otpErrorChanged FINAL)
public:
    explicit EnableOtpOwner(QObject* parent = nullptr);

    QObject* otpObject() override { return this; }
    void submitOtp() override;
    void setOtpDefault() override;

    [[nodiscard]] QString otpCode() const { return m_code; }
    void setOtpCode(const QString& code);
    [[nodiscard]] bool otpError() const { return m_error; }
    [[nodiscard]] QString otpErrorMessage() const { return m_message; }

Q_SIGNALS:
    void otpCodeChanged();
    void otpErrorChanged();
    void enabled();

private:
    QCoro::Task<void> runEnable(QString code, QPointer<DialogRoute> dialog);
    void setError(bool error, const QString& message);

    QString m_code;
    QString m_message;
    bool m_error = false;
    bool m_running = false;
};

// Disabling two-factor authentication and changing the password: the code lives in the security view model, the
// purpose decides what a full code runs and what follows its success.
class SecurityPurposeOwner : public QObject, public IOtpCodeOwner
{
    Q_OBJECT
public:
    explicit SecurityPurposeOwner(OtpDialogTypes type, QObject* parent = nullptr);
    QObject* otpObject() override;
    void submitOtp() override;
    void setOtpDefault() override;

private:
    QCoro::Task<void> run(QPointer<DialogRoute> dialog);

    OtpDialogTypes m_type;
    bool m_running = false;
};

// The security purposes' owners first, then whatever the sign-in side resolves.
class SecurityOtpOwnerResolver : public IOtpOwnerResolver
{
public:
    explicit SecurityOtpOwnerResolver(std::shared_ptr<IOtpOwnerResolver> next);
    [[nodiscard]] IOtpCodeOwner* owner(OtpDialogTypes type) override;

private:
    std::shared_ptr<IOtpOwnerResolver> m_next;
    std::unique_ptr<EnableOtpOwner> m_enable;
    std::unique_ptr<SecurityPurposeOwner> m_disable;
    std::unique_ptr<SecurityPurposeOwner> m_changePassword;
};

} // namespace mirvex
