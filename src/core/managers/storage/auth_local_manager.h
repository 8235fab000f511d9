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

protected:
    void registerAdapters() override;
    QCoro::Task<std::shared_ptr<Box>> openBox() override;

private:
    [[nodiscard]] QString keyName() const;

    std::shared_ptr<ISecretKeyStore> m_keyStore;
    bool m_protected = false;
};

} // namespace mirvex
