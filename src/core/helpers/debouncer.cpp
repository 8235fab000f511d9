/*
 * Delays an action with a single-shot timer. Each call drops the pending timer and starts a new
 * one, so m_timer is either null or the one still waiting.
 */
#include "core/helpers/debouncer.h"

#include "core/base/clock.h"

using namespace std::chrono_literals;

namespace mirvex {

Debouncer::Debouncer() = default;

Debouncer::~Debouncer()
{
    dispose();
}

void Debouncer::call(std::function<void()> action)
{
    dispose();
    m_timer = new QTimer;
    m_timer->setSingleShot(true);
    m_timer->setInterval(Clock::interval(500ms));
    QTimer* timer = m_timer;
    QObject::connect(timer, &QTimer::timeout, timer, [this, timer, action = std::move(action)] {
        // Cleared before the action runs, so the action may itself call or dispose this debouncer.
        if (m_timer == timer)
            m_timer = nullptr;
        timer->deleteLater();
        action();
    });
    m_timer->start();
}

void Debouncer::dispose()
{
    if (!m_timer)
        return;
    m_timer->stop();
    m_timer->deleteLater();
    m_timer = nullptr;
}

} // namespace mirvex
