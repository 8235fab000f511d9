/*
 * Turns elapsed clock time into a progress from 0 to 1 and a count of whole seconds left. start()
 * fixes the starting share and moment, and each tick() works both values out from these afresh, so
 * late timer ticks add no drift. The remaining time is read only in start(), so changing it during
 * a run has no effect until the next one.
 */
#include "countdown_controller.h"

#include "core/base/clock.h"

#include <algorithm>
#include <cmath>

namespace mirvex {

CountdownController::CountdownController(QObject* parent) : QObject(parent)
{
    m_timer.setInterval(50);
    connect(&m_timer, &QTimer::timeout, this, &CountdownController::tick);
}

void CountdownController::setTotalMs(int ms)
{
    if (m_totalMs == ms)
        return;
    m_totalMs = ms;
    emit configChanged();
}

void CountdownController::setRemainingMs(int ms)
{
    if (m_remainingMs == ms)
        return;
    m_remainingMs = ms;
    emit configChanged();
}

void CountdownController::setTickInterval(int ms)
{
    if (m_timer.interval() == ms)
        return;
    m_timer.setInterval(ms);
    emit configChanged();
}

int CountdownController::totalSeconds() const
{
    // Rounds down, so 1500 ms counts as 1 s and a positive total below 1000 ms as 0. A total of
    // zero or less falls back to 60 s.
    return (m_totalMs > 0 ? m_totalMs : 60000) / 1000;
}

void CountdownController::start()
{
    const int t = totalSeconds();
    const int remaining = m_remainingMs / 1000;
    // With 60 s in total and 45 s remaining this is (60 - 45) / 60 = 0.25. With nothing remaining
    // it is 1, so the tick() below completes the run at once.
    m_startProgress = t > 0 ? std::clamp(double(t - remaining) / t, 0.0, 1.0) : 1.0;
    m_startedAt = Clock::nowMs();
    const bool wasExpired = m_expired;
    m_expired = false;
    if (wasExpired)
        emit expiredChanged();
    // -1 lies outside the range of both values, so the first tick reports them even if they equal
    // those of the previous run.
    m_progress = -1;
    m_remainingSeconds = -1;
    m_timer.start();
    emit runningChanged();
    tick();
}

void CountdownController::stop()
{
    if (!m_timer.isActive())
        return;
    m_timer.stop();
    emit runningChanged();
}

void CountdownController::tick()
{
    // Makes a direct call do nothing after expiry, after stop() or before the first start().
    if (m_expired || (!m_timer.isActive() && m_progress >= 0))
        return;
    const double duration = m_totalMs > 0 ? m_totalMs : 60000;
    const double elapsed = double(Clock::nowMs() - m_startedAt);
    const double progress = std::clamp(m_startProgress + elapsed / duration, 0.0, 1.0);
    if (progress != m_progress) {
        m_progress = progress;
        emit progressChanged();
    }
    // Rounds up, so a second that has begun still counts: 44.2 s left shows 45. The tiny
    // subtraction keeps a floating-point excess over exactly 45 from showing 46.
    const int left = static_cast<int>(std::ceil(totalSeconds() * (1.0 - progress) - 1e-9));
    if (left != m_remainingSeconds) {
        m_remainingSeconds = left;
        emit remainingSecondsChanged();
    }
    if (progress >= 1.0) {
        // The timer stops and the flag is set before the signals, so their slots already read
        // running as false and expired as true.
        m_timer.stop();
        m_expired = true;
        emit runningChanged();
        emit expiredChanged();
        emit completed();
    }
}

} // namespace mirvex
