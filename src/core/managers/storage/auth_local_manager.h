#pragma once

#include "local_manager.h"
#include "secret_key_store.h"

#include "core/managers/auth/token_response.h"

#include <memory>

namespace mirvex {

// The signed-in user's token pair ("authentication" box), encrypted at rest with a key kept in the OS protected
// storage. Without protected storage the box lives in memory for this run only and nothing reaches the disk.
class AuthLocalManager : public ILocalManager<AuthStorageKeys, TokenResponse>
{
public:
    explicit AuthLocalManager(BoxStore& store = BoxStore::instance(),
                              std::shared_ptr<ISecretKeyStore> keyStore = nullptr);

    static AuthLocalManager& instance();
    // Tests: the next instance() starts uninitialised, with this key store (QtKeychain when none).
    static void resetInstance(std::shared_ptr<ISecretKeyStore> keyStore = nullptr);

    [[nodiscard]] QString boxName() const override { return QStringLiteral("authentication"); }
    // False when the box is kept in memory only.
    [[nodiscard]] bool isProtectedOnDisk() const { return m_protected; }

    // The local PIN lock's switch (`localAuth`) and PIN verifier (`localPin`) live here, encrypted like the token,
    // so that editing the settings file cannot turn the lock off. None before the box is open.
    [[nodiscard]] std::optional<QString> localAuthValue(SettingsStorageKeys key) const;
    [[nodiscard]] bool localAuthOn() const;
    QCoro::Task<void> setLocalAuthValue(SettingsStorageKeys key, QString value);
    QCoro::Task<void> removeLocalAuthValue(SettingsStorageKeys key);

protected:
    void registerAdapters() override;
    QCoro::Task<std::shared_ptr<Box>> openBox() override;

private:
    [[nodiscard]] QString keyName() const;
    static QCoro::Task<void> adoptOldLocalAuth(std::shared_ptr<Box> box, bool dropOld);

    std::shared_ptr<ISecretKeyStore> m_keyStore;
    bool m_protected = false;
};

} // namespace mirvex
