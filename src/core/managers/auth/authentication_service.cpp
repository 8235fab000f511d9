#include "authentication_service.h"

#include "core/managers/storage/auth_local_manager.h"

namespace mirvex {

AuthenticationService& AuthenticationService::instance(AuthLocalManager& localManager)
{
    AuthenticationService& service = instance();
    // The process-wide manager is looked up at each use, so a test that replaces it never leaves a stale pointer.
    service.m_localManager = (&localManager == &AuthLocalManager::instance()) ? nullptr : &localManager;
    return service;
}

AuthenticationService& AuthenticationService::instance()
{
    static AuthenticationService service;
    return service;
}

AuthLocalManager& AuthenticationService::localManager() const
{
    return m_localManager ? *m_localManager : AuthLocalManager::instance();
}

QCoro::Task<void> AuthenticationService::storeAuthToken(TokenResponse token)
{
    AuthLocalManager& manager = localManager();
    QCoro::Task<void> pending =
        manager.addOrUpdate(AuthStorageKeys::tokenRes, token.copyWith(token.accessExpires, token.refreshExpires));
    co_await std::move(pending);
}

} // namespace mirvex
