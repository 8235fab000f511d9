#pragma once

#include "token_response.h"

#include <QCoro/QCoroTask>

namespace mirvex {

class AuthLocalManager;

// Keeps the signed-in user's token pair in the authentication box.
class AuthenticationService
{
public:
    // The process-wide instance, bound to the given box manager.
    static AuthenticationService& instance(AuthLocalManager& localManager);
    static AuthenticationService& instance();

    [[nodiscard]] AuthLocalManager& localManager() const;
    // Stores the pair under tokenRes with the expiry times the answer carried; completes when written.
    QCoro::Task<void> storeAuthToken(TokenResponse token);

private:
    AuthLocalManager* m_localManager = nullptr;
};

} // namespace mirvex
