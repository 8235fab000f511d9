#pragma once

#include "core/managers/dialog/otp_dialog_types.h"

#include <QObject>
#include <QString>

namespace mirvex::test {

// The view model side of a one-time code: counts submits and resets; a wrong code stores an error and empties
// the field, as the owners do.
class OtpTestOwner : public QObject, public IOtpCodeOwner
{
    Q_OBJECT
    Q_PROPERTY(QString otpCode READ otpCode WRITE setOtpCode NOTIFY otpCodeChanged)
    Q_PROPERTY(bool otpError READ otpError NOTIFY otpErrorChanged)
    Q_PROPERTY(QString otpErrorMessage READ otpErrorMessage NOTIFY otpErrorChanged)
public:
    QObject* otpObject() override { return this; }
    void submitOtp() override
    {
        ++submits;
        submittedCodes << m_code;
        if (rejectCodes)
            fail(rejectMessage);
    }
    void setOtpDefault() override
    {
        ++resets;
        setOtpCode(QString());
        setError(false, QString());
    }

    [[nodiscard]] QString otpCode() const { return m_code; }
    void setOtpCode(const QString& code)
    {
        if (code == m_code)
            return;
        m_code = code;
        Q_EMIT otpCodeChanged();
    }
    [[nodiscard]] bool otpError() const { return m_error; }
    [[nodiscard]] QString otpErrorMessage() const { return m_message; }

    void fail(const QString& message)
    {
        setError(true, message);
        setOtpCode(QString());
    }
    void setError(bool error, const QString& message)
    {
        m_error = error;
        m_message = message;
        Q_EMIT otpErrorChanged();
    }

    int submits = 0;
    int resets = 0;
    QStringList submittedCodes;
    bool rejectCodes = false;
    QString rejectMessage;

Q_SIGNALS:
    void otpCodeChanged();
    void otpErrorChanged();

private:
    QString m_code;
    bool m_error = false;
    QString m_message;
};

// Every purpose has the one test owner.
class OtpTestResolver : public IOtpOwnerResolver
{
public:
    IOtpCodeOwner* owner(OtpDialogTypes) override { return current; }
    IOtpCodeOwner* current = nullptr;
};

} // namespace mirvex::test
