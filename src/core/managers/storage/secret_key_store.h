#pragma once

#include <QByteArray>
#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

namespace mirvex {

// A key from the OS per-user protected storage, or why there is none.
struct SecretKeyResult
{
    std::optional<QByteArray> key;
    QString error;
};

class ISecretKeyStore
{
public:
    virtual ~ISecretKeyStore() = default;
    // The key stored under the name; a fresh random key is created and stored when there is none yet.
    virtual QCoro::Task<SecretKeyResult> readOrCreateKey(QString name) = 0;
};

// QtKeychain: Secret Service on Linux, Credential Manager on Windows. Never falls back to a plain file.
class KeychainSecretKeyStore : public ISecretKeyStore
{
public:
    explicit KeychainSecretKeyStore(QString service = QStringLiteral("Mirvex"));
    QCoro::Task<SecretKeyResult> readOrCreateKey(QString name) override;

private:
    QString m_service;
};

} // namespace mirvex
