#pragma once

#include "core/base/base_view_model.h"
#include "core/providers/provider_list.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <optional>

namespace mirvex {

// What the steps of the two-factor set-up share: the secret the exchange issued and the key the user types back.
class TwoFAViewModel : public mirvex::BaseViewModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    MIRVEX_PROVIDED_SINGLETON(TwoFAViewModel)
    Q_PROPERTY(QString secret READ secret NOTIFY twoFaChanged FINAL)
    Q_PROPERTY(QString otpAuthText READ otpAuthText NOTIFY twoFaChanged FINAL)
    Q_PROPERTY(QString manualKey READ manualKey WRITE setManualKey NOTIFY twoFaChanged FINAL)
    Q_PROPERTY(QString keyError READ keyError NOTIFY twoFaChanged FINAL)

public:
    explicit TwoFAViewModel(QObject* parent);

    [[nodiscard]] QString secret() const { return m_secret.value_or(QString()); }
    [[nodiscard]] QString manualKey() const { return m_manualKey.value_or(QString()); }
    [[nodiscard]] QString keyError() const { return m_keyError.value_or(QString()); }
    [[nodiscard]] bool hasKeyField() const { return m_keyField; }

    // The authenticator's key text for the QR code: label and issuer percent-encoded.
    [[nodiscard]] QString otpAuthText() const;
    [[nodiscard]] static QString otpAuthText(const QString& apiName, const QString& email, const QString& secret);
    // The kit's api_name without blanks.
    [[nodiscard]] static QString issuer(const QString& apiName);

    // Asks the exchange for a new secret: the error text, or nothing.
    QCoro::Task<std::optional<QString>> requestOTP();
    // A fresh, empty key field.
    Q_INVOKABLE void initKeyDialog();
    Q_INVOKABLE void setManualKey(const QString& text);
    // The typed key against the secret, exactly: the key error, or empty when they match.
    Q_INVOKABLE QString checkSecret();
    // The typed key and its error go, without notification.
    Q_INVOKABLE void closeKeyDialog();
    // The key field goes; a missing field is only logged.
    Q_INVOKABLE void disposeKeys();
    // Forgets the secret the exchange issued to the signed-out account, and the typed key.
    void setDefault() override;

Q_SIGNALS:
    void twoFaChanged();

private:
    void notify();

    std::optional<QString> m_secret;
    std::optional<QString> m_manualKey;
    std::optional<QString> m_keyError;
    bool m_keyField = false;
};

} // namespace mirvex
