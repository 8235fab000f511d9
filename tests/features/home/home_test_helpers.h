#pragma once

#include "core/network/async_result.h"
#include "sim_exchange.h"

#include "core/managers/auth/auth_interceptor.h"
#include "core/managers/auth/authentication_service.h"
#include "core/managers/auth/token_response.h"
#include "core/managers/storage/auth_local_manager.h"

#include <QRegularExpression>
#include <QStringList>
#include <QTest>

#include <utility>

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

// Catches the messages of any level that match a pattern while it lives, and passes every message on. The QML
// engine logs a singleton whose provider gives nothing as critical, which QTest::failOnWarning does not see.
class MessageTrap
{
public:
    explicit MessageTrap(QRegularExpression pattern) : m_pattern(std::move(pattern))
    {
        s_current = this;
        m_previous = qInstallMessageHandler(&MessageTrap::handle);
    }
    ~MessageTrap()
    {
        qInstallMessageHandler(m_previous);
        s_current = nullptr;
    }
    MessageTrap(const MessageTrap&) = delete;
    MessageTrap& operator=(const MessageTrap&) = delete;

    // The messages caught since the last call.
    QStringList take() { return std::exchange(m_caught, {}); }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        MessageTrap* trap = s_current;
        if (trap && trap->m_pattern.match(message).hasMatch())
            trap->m_caught << message;
        if (trap && trap->m_previous)
            trap->m_previous(type, context, message);
    }

    static inline MessageTrap* s_current = nullptr;
    QRegularExpression m_pattern;
    QtMessageHandler m_previous = nullptr;
    QStringList m_caught;
};

} // namespace mirvex::test
