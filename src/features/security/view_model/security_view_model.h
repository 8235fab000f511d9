#pragma once

#include "core/base/base_view_model.h"
#include "core/managers/dialog/otp_dialog_types.h"
#include "core/providers/provider_list.h"
#include "features/security/model/security_models.h"
#include "features/security/service/i_security_service.h"

#include <QList>
#include <QString>
#include <QVariant>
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
    Q_PROPERTY(QString apiName READ apiName WRITE setApiName NOTIFY securityChanged FINAL)
    Q_PROPERTY(QString emailCode READ emailCode WRITE setEmailCode NOTIFY securityChanged FINAL)
    Q_PROPERTY(QString otpCode READ otpCode WRITE setOtpCode NOTIFY otpCodeChanged FINAL)
    Q_PROPERTY(bool otpError READ otpError NOTIFY otpErrorChanged FINAL)
    Q_PROPERTY(QString otpErrorMessage READ otpErrorMessage NOTIFY otpErrorChanged FINAL)
    Q_PROPERTY(bool otpEnabled READ otpEnabled NOTIFY securityChanged FINAL)
    Q_PROPERTY(QString userEmail READ userEmail NOTIFY securityChanged FINAL)
    // The key just created, for the one time it is shown whole.
    Q_PROPERTY(QString lastKey READ lastKey NOTIFY securityChanged FINAL)
    Q_PROPERTY(QString lastSecret READ lastSecret NOTIFY securityChanged FINAL)
    Q_PROPERTY(int sessionCount READ sessionCount NOTIFY securityChanged FINAL)
    // The local PIN entry; the set-PIN action is enabled while pinValid.
    Q_PROPERTY(QString pinText READ pinText WRITE setPinText NOTIFY pinChanged FINAL)
    Q_PROPERTY(bool pinValid READ pinValid NOTIFY pinChanged FINAL)
    Q_PROPERTY(bool hasStoredPin READ hasStoredPin NOTIFY pinChanged FINAL)
    // The security page: its tab, the change-password fields, the API keys' rows (the working copy, newest first,
    // without the revoked ones) once they are loaded.
    Q_PROPERTY(int tabIndex READ tabIndex NOTIFY tabIndexChanged FINAL)
    Q_PROPERTY(QString currentPassword READ currentPassword WRITE setCurrentPassword NOTIFY passwordChanged FINAL)
    Q_PROPERTY(QString newPassword READ newPassword WRITE setNewPassword NOTIFY passwordChanged FINAL)
    Q_PROPERTY(QString repeatPassword READ repeatPassword WRITE setRepeatPassword NOTIFY passwordChanged FINAL)
    Q_PROPERTY(int filledPasswordCount READ filledPasswordCount NOTIFY passwordChanged FINAL)
    Q_PROPERTY(bool keysLoaded READ fetchedApiKeys NOTIFY keysChanged FINAL)
    Q_PROPERTY(QVariantList keyRows READ keyRows NOTIFY keysChanged FINAL)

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
    // The keys as the exchange knows them (no secret in them), and the working copy with the unsaved edits.
    [[nodiscard]] const QList<ApiKeyData>& apiKeys() const { return m_apiKeys; }
    [[nodiscard]] const QList<ApiKeyData>& apiKeyData() const { return m_apiKeyData; }
    // The key created during this visit: the only place its whole secret is kept.
    [[nodiscard]] const std::optional<ApiKeyData>& createdApiKey() const { return m_createdApiKey; }
    [[nodiscard]] bool fetchedApiKeys() const { return m_fetchedApiKeys; }
    [[nodiscard]] QVariantList keyRows() const;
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

    // Loads the keys unless this visit has loaded them already.
    QCoro::Task<std::optional<QString>> getTokens();
    Q_INVOKABLE void loadTokens() { getTokens(); }
    // The next trigger loads the keys again.
    Q_INVOKABLE void setFetchedApiKeys() { m_fetchedApiKeys = false; }
    // Edits of the working copy; they reach the exchange only through updateToken. A key's id comes from QML as
    // its row holds it.
    bool updateApiKeyData(const ApiKeyData& key, bool notify = true);
    // "read", "trade" or "withdraw".
    Q_INVOKABLE void setPermission(const QVariant& id, const QString& permission, bool on);
    // Any address turns withdrawal off with it; only trusted addresses keeps the list.
    Q_INVOKABLE void setWhitelisting(const QVariant& id, bool on);
    // The message the address field shows, or "" when the text may be added.
    Q_INVOKABLE [[nodiscard]] QString ipError(const QVariant& id, const QString& text) const;
    // Adds a valid new address and turns withdrawal off; false when nothing was added.
    Q_INVOKABLE bool addIpChecked(const QVariant& id, const QString& ip);
    void addIp(qint64 id, const QString& ip);
    // Removes the address and turns withdrawal off.
    Q_INVOKABLE void removeIp(const QVariant& id, const QString& ip);
    // Drops the unsaved edits of one key.
    Q_INVOKABLE void setDefaultApiData(const QVariant& id);
    // Whether the working copy of the key differs from the saved one.
    Q_INVOKABLE [[nodiscard]] bool keyEdited(const QVariant& id) const;

    // Tabs: empties the password fields; true when the tab changed (the working copy is reset then).
    Q_INVOKABLE bool setTabBar(int index);
    [[nodiscard]] int tabIndex() const { return m_tabIndex; }

    // The change-password form.
    [[nodiscard]] QString currentPassword() const { return m_passwords[0]; }
    [[nodiscard]] QString newPassword() const { return m_passwords[1]; }
    [[nodiscard]] QString repeatPassword() const { return m_passwords[2]; }
    void setCurrentPassword(const QString& value) { setPassword(0, value); }
    void setNewPassword(const QString& value) { setPassword(1, value); }
    void setRepeatPassword(const QString& value) { setPassword(2, value); }
    [[nodiscard]] int filledPasswordCount() const { return m_filledPasswordCount; }
    // The message of a password row (0 current, 1 new, 2 repeat), or "" when it is valid.
    Q_INVOKABLE [[nodiscard]] QString passwordError(int row) const;
    Q_INVOKABLE [[nodiscard]] bool passwordFormValid() const;
    Q_INVOKABLE void setPasswordDefault();
    // A new run replaces a running one, whose answer is then ignored (it completes with nothing).
    QCoro::Task<std::optional<QString>> changePassword();
    QCoro::Task<std::optional<QString>> disable2fa();

    // The new key's secret is not needed any more.
    void forgetLastSecret();
    Q_INVOKABLE void setApiNameDefault();
    Q_INVOKABLE void setSecurityCodesDefault();
    void setOtpDefault(bool notify);
    // Forgets what the signed-out account showed: its API keys, sessions and the codes typed for them.
    void setDefault() override;
    // The page closes: the next visit loads the keys again and starts at the first tab when resetTab.
    Q_INVOKABLE void setDefault(bool resetTab);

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
    void tabIndexChanged();
    void passwordChanged();
    void keysChanged();

protected:
    QCoro::Task<> initViewModel() override;

private:
    void notify();
    void notifyKeys();
    void setPassword(int row, const QString& value);
    void setOtpError(const QString& message);
    [[nodiscard]] int workingIndex(qint64 id) const;
    void setAllDefaultApiData() { m_apiKeyData = m_apiKeys; }
    QCoro::Task<> updatePin(QString text);
    [[nodiscard]] SecurityCodes codes() const;

    QString m_apiName;
    QString m_emailCode;
    QString m_otpCode;
    QString m_otpErrorMessage;
    bool m_otpError = false;
    QList<ApiKeyData> m_apiKeys;
    QList<ApiKeyData> m_apiKeyData;
    std::optional<ApiKeyData> m_createdApiKey;
    bool m_fetchedApiKeys = false;
    int m_tabIndex = 0;
    QString m_passwords[3];
    int m_filledPasswordCount = 0;
    QList<SessionData> m_sessions;
    QString m_pinText;
    bool m_pinValid = false;
    // The stored verifier; none when no PIN is set.
    std::optional<QString> m_storedPinHash;
};

} // namespace mirvex
