#pragma once

#include "core/base/base_view_model.h"
#include "core/managers/dialog/otp_dialog_types.h"
#include "core/providers/provider_list.h"
#include "features/security/model/security_models.h"
#include "features/security/service/i_security_service.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <optional>

namespace mirvex {

// The account's security state the security dialogs work on: the API-key name, the e-mailed code and the
// authenticator's code, the user's API keys and signed-in sessions.
class SecurityViewModel : public mirvex::BaseViewModel, public IOtpCodeOwner
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    MIRVEX_PROVIDED_SINGLETON(SecurityViewModel)
    Q_PROPERTY(QString apiName READ apiName WRITE setApiName NOTIFY securityChanged)
    Q_PROPERTY(QString emailCode READ emailCode WRITE setEmailCode NOTIFY securityChanged)
    Q_PROPERTY(QString otpCode READ otpCode WRITE setOtpCode NOTIFY otpCodeChanged)
    Q_PROPERTY(bool otpError READ otpError NOTIFY otpErrorChanged)
    Q_PROPERTY(QString otpErrorMessage READ otpErrorMessage NOTIFY otpErrorChanged)
    Q_PROPERTY(bool otpEnabled READ otpEnabled NOTIFY securityChanged)
    Q_PROPERTY(QString userEmail READ userEmail NOTIFY securityChanged)
    // The key just created, for the one time it is shown whole.
    Q_PROPERTY(QString lastKey READ lastKey NOTIFY securityChanged)
    Q_PROPERTY(QString lastSecret READ lastSecret NOTIFY securityChanged)
    Q_PROPERTY(int sessionCount READ sessionCount NOTIFY securityChanged)
    // The local PIN entry; the set-PIN action is enabled while pinValid.
    Q_PROPERTY(QString pinText READ pinText WRITE setPinText NOTIFY pinChanged)
    Q_PROPERTY(bool pinValid READ pinValid NOTIFY pinChanged)
    Q_PROPERTY(bool hasStoredPin READ hasStoredPin NOTIFY pinChanged)

public:
    explicit SecurityViewModel(QObject* parent);

    [[nodiscard]] QString apiName() const { return m_apiName; }
    void setApiName(const QString& value);
    [[nodiscard]] QString emailCode() const { return m_emailCode; }
    void setEmailCode(const QString& value);
    [[nodiscard]] QString otpCode() const { return m_otpCode; }
    void setOtpCode(const QString& value);
    [[nodiscard]] bool otpError() const { return m_otpError; }
    [[nodiscard]] QString otpErrorMessage() const { return m_otpErrorMessage; }
    [[nodiscard]] bool otpEnabled() const;
    [[nodiscard]] QString userEmail() const;
    [[nodiscard]] QString lastKey() const;
    [[nodiscard]] QString lastSecret() const;
    [[nodiscard]] const QList<ApiKeyData>& apiKeys() const { return m_apiKeys; }
    [[nodiscard]] const QList<SessionData>& sessions() const { return m_sessions; }
    [[nodiscard]] int sessionCount() const { return static_cast<int>(m_sessions.size()); }

    // Whether the security-codes button may act: an e-mail code and, with two-factor authentication on, six
    // code characters.
    Q_INVOKABLE [[nodiscard]] bool codesComplete() const;

    // Each completes with the error text, or nothing.
    QCoro::Task<std::optional<QString>> sendEmailCode();
    QCoro::Task<std::optional<QString>> createToken();
    QCoro::Task<std::optional<QString>> updateToken(qint64 id);
    QCoro::Task<std::optional<QString>> revokeToken(qint64 id);
    QCoro::Task<std::optional<QString>> deleteAccount(QString emailCode);
    QCoro::Task<std::optional<QString>> getSessions();
    QCoro::Task<std::optional<QString>> revokeSession(qint64 id);

    // The new key's secret has been shown: from now on only its key is kept.
    void forgetLastSecret();
    Q_INVOKABLE void setApiNameDefault();
    Q_INVOKABLE void setSecurityCodesDefault();
    void setOtpDefault(bool notify);
    // Forgets what the signed-out account showed: its API keys, sessions and the codes typed for them.
    void setDefault() override;

    // The local PIN (never sent to the server).
    [[nodiscard]] QString pinText() const { return m_pinText; }
    void setPinText(const QString& value);
    [[nodiscard]] bool pinValid() const { return m_pinValid; }
    [[nodiscard]] bool hasStoredPin() const { return m_storedPinHash.has_value(); }
    // Stores "localAuth" true and a salted verifier of the entry; "Not a valid PIN" when the entry may not be set.
    QCoro::Task<std::optional<QString>> savePin();
    // Stores "localAuth" false and removes the PIN; the entry empties.
    QCoro::Task<> resetPin();

    // The code input of the security-codes dialog: it sends nothing by itself.
    QObject* otpObject() override { return this; }
    void submitOtp() override {}
    void setOtpDefault() override { setOtpDefault(true); }

Q_SIGNALS:
    void securityChanged();
    void otpCodeChanged();
    void otpErrorChanged();
    void pinChanged();

protected:
    QCoro::Task<> initViewModel() override;

private:
    void notify();
    QCoro::Task<> updatePin(QString text);
    [[nodiscard]] SecurityCodes codes() const;

    QString m_apiName;
    QString m_emailCode;
    QString m_otpCode;
    QString m_otpErrorMessage;
    bool m_otpError = false;
    QList<ApiKeyData> m_apiKeys;
    QList<SessionData> m_sessions;
    QString m_pinText;
    bool m_pinValid = false;
    // The stored verifier; none when no PIN is set.
    std::optional<QString> m_storedPinHash;
};

} // namespace mirvex
