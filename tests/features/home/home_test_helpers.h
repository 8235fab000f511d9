#pragma once

#include "core/network/async_result.h"
#include "sim_exchange.h"

#include "core/managers/auth/auth_interceptor.h"
#include "core/managers/auth/authentication_service.h"
#include "core/managers/auth/token_response.h"
#include "core/managers/storage/auth_local_manager.h"

#include <QTest>

namespace mirvex::test {

// How often the simulated exchange has answered a path so far.
inline int simCalls(SimExchange& sim, const char* path)
{
    return static_cast<int>(sim.lastCall(QString::fromLatin1(path)).at("count").to_number<int>());
}

// A session token in the store, as a sign-in leaves it.
inline void storeDemoToken()
{
    TokenResponse token;
    token.token = QStringLiteral("demo-token");
    MIRVEX_AWAIT(s, AuthenticationService::instance(AuthLocalManager::instance()).storeAuthToken(token));
    QTRY_VERIFY(AuthInterceptor::storedToken().has_value());
}

} // namespace mirvex::test
