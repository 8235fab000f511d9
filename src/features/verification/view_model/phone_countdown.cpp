/*
 * Counts down on a repeating timer and clears the view model's countdown flag at the end. The view
 * model is held by a guarded pointer, so it may be destroyed first.
 */
#include "features/verification/view_model/phone_countdown.h"

#include "features/verification/view_model/verification_view_model.h"

namespace mirvex {

PhoneCountdown::PhoneCountdown(QObject* parent) : QObject(parent)
{
    m_timer.setInterval(kTickMs);
    connect(&m_timer, &QTimer::timeout, this, &PhoneCountdown::tick);
}

void PhoneCountdown::setViewModel(VerificationViewModel* viewModel)
{
    if (m_viewModel == viewModel)
        return;
    m_viewModel = viewModel;
    Q_EMIT viewModelChanged();
}

void PhoneCountdown::setTickInterval(int ms)
{
    // An interval of 0 would fire on each pass of the event loop, so it is refused.
    if (ms <= 0 || ms == m_timer.interval())
        return;
    m_timer.setInterval(ms);
    Q_EMIT tickIntervalChanged();
}

void PhoneCountdown::start()
{
    m_secondsLeft = kSeconds;
    Q_EMIT secondsLeftChanged();
    m_timer.start();
    Q_EMIT runningChanged();
}

void PhoneCountdown::stop()
{
    if (!m_timer.isActive())
        return;
    m_timer.stop();
    Q_EMIT runningChanged();
}

void PhoneCountdown::tick()
{
    // From 60, tick 60 reaches 0 and tick 61 stops, so 0 stays visible for one interval.
    if (m_secondsLeft > 0) {
        --m_secondsLeft;
        Q_EMIT secondsLeftChanged();
        return;
    }
    stop();
    if (m_viewModel)
        m_viewModel->setIsActiveTimer();
}

} // namespace mirvex
