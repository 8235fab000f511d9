/*
 * Opens the box that holds the sign-in and the local lock values, encrypted when the key store
 * yields a key and in memory otherwise. openBox() asks for the key under keyName(), picks the box,
 * records the choice in m_protected and lets adoptOldLocalAuth() bring over lock values from the
 * settings before returning it. The local-auth methods then work on that open box. One shared
 * instance is built on first use and kept in a function-local static.
 */
#include "auth_local_manager.h"

#include "box_cipher.h"
#include "settings_local_manager.h"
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
    // References handed out by instance() before this call dangle afterwards. The key store given
    // here waits in nextKeyStore() until instance() builds the next manager.
    slot().reset();
    nextKeyStore() = std::move(keyStore);
    noticeWritten() = false;
}

void AuthLocalManager::registerAdapters()
{
    StoreConfigs::registerAdapter(StoredModel::TokenResponse);
}

// Gives the box name, "-box-key-" and 32 hex digits, the unkeyed 16-byte hash of the root path.
// The same path gives the same name again; a store moved to another path looks for a different
// key.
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
    // This copy keeps the key store alive during the lookup, whatever happens to the manager's own
    // pointer.
    std::shared_ptr<ISecretKeyStore> keyStore = m_keyStore;
    const QString name = keyName();
    QCoro::Task<SecretKeyResult> lookup = keyStore->readOrCreateKey(name);
    const SecretKeyResult key = co_await std::move(lookup);
    if (key.key) {
        m_protected = true;
        std::shared_ptr<Box> box = store().openBox(boxName(), std::make_shared<SodiumBoxCipher>(*key.key));
        auto adopt = adoptOldLocalAuth(box, true);
        co_await std::move(adopt);
        co_return box;
    }
    m_protected = false;
    if (!noticeWritten()) {
        noticeWritten() = true;
        if (auto log = DI::safeGetI<ILogManager>())
            log->lInfo(QStringLiteral("No protected storage is available (") + key.error +
                       QStringLiteral("); the sign-in is kept in memory for this run only."));
    }
    std::shared_ptr<Box> box = store().openInMemoryBox(boxName());
    // Kept for this run only: the old values stay where they are until a protected box can take them.
    auto adopt = adoptOldLocalAuth(box, false);
    co_await std::move(adopt);
    co_return box;
}

std::optional<QString> AuthLocalManager::localAuthValue(SettingsStorageKeys key) const
{
    if (!isInitialised())
        return std::nullopt;
    const std::optional<StoredRecord> record = openedBox()->get(storeKeyOf(key));
    return record ? StoreCodec<QString>::decode(*record) : std::nullopt;
}

// Compared without regard to case: "True" is on, while "1", a missing value or a box not yet open
// is off.
bool AuthLocalManager::localAuthOn() const
{
    const std::optional<QString> value = localAuthValue(SettingsStorageKeys::localAuth);
    return value && value->compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

QCoro::Task<void> AuthLocalManager::setLocalAuthValue(SettingsStorageKeys key, QString value)
{
    // The local pointer holds the box until the write has ended.
    std::shared_ptr<Box> box = openedBox();
    QCoro::Task<void> pending = box->put(storeKeyOf(key), StoreCodec<QString>::encode(value));
    co_await std::move(pending);
}

QCoro::Task<void> AuthLocalManager::removeLocalAuthValue(SettingsStorageKeys key)
{
    std::shared_ptr<Box> box = openedBox();
    QCoro::Task<void> pending = box->remove(storeKeyOf(key));
    co_await std::move(pending);
}

// Moves each lock value on its own. For an old "true" and no value in the box, "true" is stored
// first and removed from the settings after, so a write that throws leaves the old value in place.
// A value already in the box wins, and with dropOld the old one is still removed. A std::exception
// ends the move with a log line, and openBox() still returns its box.
QCoro::Task<void> AuthLocalManager::adoptOldLocalAuth(std::shared_ptr<Box> box, bool dropOld)
{
    // An install from before kept the lock in the settings file: read it from there once, then drop it there.
    SettingsLocalManager& settings = SettingsLocalManager::instance();
    try {
        if (!settings.isInitialised()) {
            auto opening = settings.initStorage();
            co_await std::move(opening);
        }
        for (const SettingsStorageKeys key : {SettingsStorageKeys::localAuth, SettingsStorageKeys::localPin}) {
            const std::optional<QString> old = settings.get(key);
            if (!old)
                continue;
            if (!box->get(storeKeyOf(key))) {
                auto put = box->put(storeKeyOf(key), StoreCodec<QString>::encode(*old));
                co_await std::move(put);
            }
            if (!dropOld)
                continue;
            auto removed = settings.removeItem(key);
            co_await std::move(removed);
        }
    } catch (const std::exception& e) {
        if (auto log = DI::safeGetI<ILogManager>())
            log->lInfo(QStringLiteral("The local lock settings were not moved: ") + QString::fromUtf8(e.what()));
    }
}

} // namespace mirvex
