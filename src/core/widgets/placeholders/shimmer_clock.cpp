/*
 * Emits one shared pulse while at least one holder wants it and the clock is not resting. Holds,
 * releases and rest changes all end in runWhenWanted, which alone starts or stops the timer, and
 * each timeout flips the value that tick carries.
 */
#include "core/widgets/placeholders/shimmer_clock.h"

#include "core/base/clock.h"

#include <QQmlEngine>

#include <algorithm>

namespace mirvex {

ShimmerClock::ShimmerClock(QObject* parent) : QObject(parent)
{
    m_timer.setInterval(static_cast<int>(Clock::interval(std::chrono::milliseconds(2000)).count()));
    connect(&m_timer, &QTimer::timeout, this, &ShimmerClock::onTimeout);
}

ShimmerClock* ShimmerClock::instance()
{
    static ShimmerClock* clock = new ShimmerClock(); // lives until the process ends
    return clock;
}

ShimmerClock* ShimmerClock::create(QQmlEngine*, QJSEngine*)
{
    QQmlEngine::setObjectOwnership(instance(), QQmlEngine::CppOwnership);
    return instance();
}

void ShimmerClock::hold()
{
    ++m_holders;
    runWhenWanted();
}

void ShimmerClock::release()
{
    // Floored at zero, since a surplus release would otherwise leave a negative count that
    // swallows the next hold.
    m_holders = std::max(0, m_holders - 1);
    runWhenWanted();
}

void ShimmerClock::runWhenWanted()
{
    const bool wanted = m_holders > 0 && !m_resting;
    // An active timer is left alone: start() would begin its period again and delay the tick for
    // the earlier holders.
    if (wanted && !m_timer.isActive())
        m_timer.start();
    else if (!wanted)
        m_timer.stop();
}

void ShimmerClock::setResting(bool resting)
{
    if (resting == m_resting)
        return;
    m_resting = resting;
    runWhenWanted();
    Q_EMIT restingChanged();
}

void ShimmerClock::setIntervalMs(int ms)
{
    m_timer.setInterval(ms);
}

void ShimmerClock::onTimeout()
{
    // Counted from 0: an even count gives true.
    const bool highlighted = m_ticks % 2 == 0;
    // Advanced before the signal, so a slot that reads ticks() during the first tick sees 1.
    ++m_ticks;
    Q_EMIT tick(highlighted);
}

} // namespace mirvex
