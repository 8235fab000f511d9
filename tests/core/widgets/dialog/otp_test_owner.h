#pragma once

#include "core/managers/dialog/otp_dialog_types.h"

#include <QObject>
#include <QString>

namespace mirvex::test {

// The view model side of a one-time code: counts submits and resets; a wrong code stores an error and empties
// the field, as the owners do. Like them it is busy while its answer is out and signals an error only when it
// changed; `answerLater` holds the answer until answer() runs.
class OtpTestOwner : public QObject, public IOtpCodeOwner
{
    Q_OBJECT
    Q_PROPERTY(QString otpCode READ otpCode WRITE setOtpCode NOTIFY otpCodeChanged)
    Q_PROPERTY(bool otpError READ otpError NOTIFY otpErrorChanged)
    Q_PROPERTY(QString otpErrorMessage READ otpErrorMessage NOTIFY otpErrorChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
public:
    QObject* otpObject() override { return this; }
    void submitOtp() override
    {
        ++submits;
        submittedCodes << m_code;
        setBusy(true);
        if (!answerLater)
            answer();
    }
    // The server's answer to the last submit: busy ends, then a rejection stores its error.
    void answer()
    {
        setBusy(false);
        if (otherError)
            setError(true, rejectMessage);
        else if (rejectCodes)
            fail(rejectMessage);
    }
    [[nodiscard]] bool busy() const { return m_busy; }
    void setBusy(bool busy)
    {
        if (busy == m_busy)
            return;
        m_busy = busy;
        Q_EMIT busyChanged();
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
        if (error == m_error && message == m_message)
            return;
        m_error = error;
        m_message = message;
        Q_EMIT otpErrorChanged();
    }

    int submits = 0;
    int resets = 0;
    QStringList submittedCodes;
    bool rejectCodes = false;
    // An error that is not about the code (e.g. the server is busy): the field is left as it is.
    bool otherError = false;
    bool answerLater = false;
    QString rejectMessage;

Q_SIGNALS:
    void otpCodeChanged();
    void otpErrorChanged();
    void busyChanged();

private:
    bool m_busy = false;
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
