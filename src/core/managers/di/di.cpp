/*
 * Runs the registration against the shared locator, with logging and timing around it; a null log
 * manager only silences the messages.
 */
#include "core/managers/di/di.h"

#include "core/managers/log/i_log_manager.h"

#include <QElapsedTimer>

namespace mirvex {

QCoro::Task<InitResult> DI::setUp()
{
    // Locals only: the DI object is not required to outlive the run.
    const std::shared_ptr<ILogManager> log = m_logManager;
    RegistrationOptions options = m_options;
    Registration registration = m_registration;
    if (log)
        log->lInfo(QString::fromUtf8("🕒 Initializing dependencies..."));
    QElapsedTimer stopwatch;
    stopwatch.start();
    co_await configureDependencies(std::move(registration), std::move(options));
    const auto elapsed = static_cast<int>(stopwatch.elapsed());
    if (log)
        log->lInfo(QString::fromUtf8("✅ Dependencies initialized"));
    co_return InitResult{elapsed, true};
}

QCoro::Task<> DI::configureDependencies(Registration registration, RegistrationOptions options)
{
    if (registration)
        co_await registration(locator(), std::move(options));
    // Stands after the await, so a registration that throws leaves the flag as it was. With an
    // empty registration the flag is still set.
    locator().allowReassignment(true);
}

} // namespace mirvex
