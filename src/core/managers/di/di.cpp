#include "core/managers/di/di.h"

#include "core/managers/log/i_log_manager.h"
#include "product/init/service_registration.h"

#include <QElapsedTimer>

namespace mirvex {

QCoro::Task<InitResult> DI::setUp()
{
    // Locals only: the DI object is not required to outlive the run.
    const std::shared_ptr<ILogManager> log = m_logManager;
    RegistrationOptions options = m_options;
    if (log)
        log->lInfo(QString::fromUtf8("🕒 Initializing dependencies..."));
    QElapsedTimer stopwatch;
    stopwatch.start();
    co_await configureDependencies(std::move(options));
    const auto elapsed = static_cast<int>(stopwatch.elapsed());
    if (log)
        log->lInfo(QString::fromUtf8("✅ Dependencies initialized"));
    co_return InitResult{elapsed, true};
}

QCoro::Task<> DI::configureDependencies(RegistrationOptions options)
{
    co_await ServiceRegistration::init(locator(), std::move(options));
    locator().allowReassignment(true);
}

} // namespace mirvex
