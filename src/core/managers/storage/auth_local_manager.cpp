#include "auth_local_manager.h"

#include "box_cipher.h"
#include "store_configs.h"

#include "core/managers/di/di.h"
#include "core/managers/log/i_log_manager.h"

#include <sodium.h>

namespace mirvex {

namespace {

std::unique_ptr<AuthLocalManager>& slot()
{
    static std::unique_ptr<AuthLocalManager> instance;
    return instance;
}

std::shared_ptr<ISecretKeyStore>& nextKeyStore()
{
    static std::shared_ptr<ISecretKeyStore> store;
    return store;
}

// The memory-only notice is written once per run.
bool& noticeWritten()
{
    static bool written = false;
    return written;
}

} // namespace

AuthLocalManager::AuthLocalManager(BoxStore& store, std::shared_ptr<ISecretKeyStore> keyStore)
    : ILocalManager(store), m_keyStore(keyStore ? std::move(keyStore) : std::make_shared<KeychainSecretKeyStore>())
{}

AuthLocalManager& AuthLocalManager::instance()
{
    if (!slot())
        slot() = std::make_unique<AuthLocalManager>(BoxStore::instance(), nextKeyStore());
    return *slot();
}

void AuthLocalManager::resetInstance(std::shared_ptr<ISecretKeyStore> keyStore)
{
    slot().reset();
    nextKeyStore() = std::move(keyStore);
    noticeWritten() = false;
}

void AuthLocalManager::registerAdapters()
{
    StoreConfigs::registerAdapter(StoredModel::TokenResponse);
}

QString AuthLocalManager::keyName() const
{
    // One key per store root, so two installs with different names keep separate keys.
    const QByteArray root = store().rootPath().toUtf8();
    unsigned char digest[16];
    crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(root.constData()),
                       static_cast<unsigned long long>(root.size()), nullptr, 0);
    return boxName() + QStringLiteral("-box-key-") +
           QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(digest), sizeof digest).toHex());
}

QCoro::Task<std::shared_ptr<Box>> AuthLocalManager::openBox()
{
    if (store().isBoxOpen(boxName()))
        co_return store().openBox(boxName());
    std::shared_ptr<ISecretKeyStore> keyStore = m_keyStore;
    const QString name = keyName();
    QCoro::Task<SecretKeyResult> lookup = keyStore->readOrCreateKey(name);
    const SecretKeyResult key = co_await std::move(lookup);
    if (key.key) {
        m_protected = true;
        co_return store().openBox(boxName(), std::make_shared<SodiumBoxCipher>(*key.key));
    }
    m_protected = false;
    if (!noticeWritten()) {
        noticeWritten() = true;
        if (auto log = DI::safeGetI<ILogManager>())
            log->lInfo(QStringLiteral("No protected storage is available (") + key.error +
                       QStringLiteral("); the sign-in is kept in memory for this run only."));
    }
    co_return store().openInMemoryBox(boxName());
}

} // namespace mirvex
