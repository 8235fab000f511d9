#pragma once

#include "core/managers/storage/box_cipher.h"
#include "core/managers/storage/secret_key_store.h"

namespace mirvex::test {

// A key store that always has the same key, so tests need no OS keychain.
class FixedKeyStore : public ISecretKeyStore
{
public:
    QCoro::Task<SecretKeyResult> readOrCreateKey(QString) override { co_return SecretKeyResult{m_key, {}}; }

private:
    QByteArray m_key = SodiumBoxCipher::generateKey();
};

// A key store standing for an OS without protected storage.
class NoKeyStore : public ISecretKeyStore
{
public:
    QCoro::Task<SecretKeyResult> readOrCreateKey(QString) override
    {
        co_return SecretKeyResult{std::nullopt, QStringLiteral("No keychain service available")};
    }
};

} // namespace mirvex::test
