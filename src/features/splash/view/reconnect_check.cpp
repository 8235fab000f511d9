/*
 * Runs one connection check at a time as a coroutine that announces its start, pauses, asks the
 * monitor and announces the result.
 */
#include "features/splash/view/reconnect_check.h"

#include "core/base/clock.h"
#include "core/managers/connectivity/i_connectivity_manager.h"

#include <QPointer>
#include <QTimer>

#include <QCoro/QCoroTimer>

namespace mirvex {

ReconnectCheck::ReconnectCheck(QObject* parent) : QObject(parent) {}

void ReconnectCheck::check()
{
    if (m_running)
        return;
    run();
}

QCoro::Task<> ReconnectCheck::run()
{
    // The object may be destroyed during either wait, so this is tested after each one before a
    // member is touched.
    const QPointer<ReconnectCheck> self(this);
    m_running = true;
    m_result = None;
    Q_EMIT changed();
    QTimer wait;
    wait.setSingleShot(true);
    wait.start(Clock::interval(std::chrono::milliseconds(1000)));
    co_await wait;
    if (!self)
        co_return;
    bool connected = false;
    // Without a registered monitor the check ends as Failed.
    if (const auto connectivity = DI::safeGetI<IConnectivityManager>()) {
        auto ask = connectivity->hasConnection();
        connected = co_await std::move(ask);
        if (!self)
            co_return;
    }
    m_running = false;
    m_result = connected ? Succeeded : Failed;
    Q_EMIT changed();
}

} // namespace mirvex
