#pragma once

#include "core/managers/di/registration_options.h"
#include "core/managers/log/logger.h"
#include "packages/exception_report_manager/exception_report_manager.h"
#include "packages/local_notification_manager/local_notification_manager.h"
#include "packages/log_manager/log_manager.h"
#include "packages/push_notification_manager/push_notification_manager.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace mirvex {

class ServiceLocator;

// Builds the in-house package managers of the registration.
class AdvancedTemplateManagers
{
public:
    // A new package log manager on the registry's logger.
    [[nodiscard]] std::shared_ptr<log_manager::LogManager> logManager() const;
    // The two notification managers, initialising in the background.
    [[nodiscard]] std::shared_ptr<IPushNotificationManager> pushNotificationManager() const;
    [[nodiscard]] std::shared_ptr<ILocalNotificationManager> localNotificationManager() const;
    // The crash reporter; fails when the cloud platform was not initialised.
    [[nodiscard]] QCoro::Task<std::shared_ptr<ExceptionReportManager>> crashlyticsManager() const;
};

// The registration run: every manager, the two reporters (created now), then the feature services.
class ServiceRegistration
{
public:
    static QCoro::Task<> init(ServiceLocator& locator, RegistrationOptions options);
};

} // namespace mirvex

MIRVEX_DI_NAME(mirvex::Logger)
MIRVEX_DI_NAME(mirvex::log_manager::LogManager)
