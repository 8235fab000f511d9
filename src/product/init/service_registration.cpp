/*
 * Fills the service registry at start-up. Most managers go in as factories that resolve their own
 * dependencies through DI when first asked for, while the crash and Sentry reporters are built and
 * awaited during the run itself. The loggers therefore have to be registered before the reporters,
 * which fetch them at once. The caller's feature services come last and can build on everything
 * registered before them.
 */
#include "product/init/service_registration.h"

#include "core/managers/connectivity/connectivity_manager.h"
#include "core/managers/connectivity/qt_network_connectivity.h"
#include "core/managers/di/di.h"
#include "core/managers/env/env.h"
#include "core/managers/log/log_manager.h"
#include "core/managers/navigation/navigation_manager.h"
#include "core/managers/network/network_manager.h"
#include "packages/exception_report_manager/cloud_platform.h"
#include "packages/exception_report_manager/firebase_exception_report_manager.h"
#include "packages/exception_report_manager/sentry_report_manager.h"
#include "packages/log_manager/logger_log_manager.h"
#include "packages/permission_manager/permission_manager.h"
#include "product/theme/kit/kit_adapters.h"

namespace mirvex {

namespace {

// Settings such as SENTRY_DSN come from the environment file, as every other setting does.
QString environmentFileSetting(const QString& key)
{
    // Gives an empty text while no environment file is loaded, so the reporters can ask for
    // settings at that stage too.
    return Env::instance().isLoaded() ? Env::instance().get(key) : QString();
}

} // namespace

std::shared_ptr<log_manager::LogManager> AdvancedTemplateManagers::logManager() const
{
    return std::make_shared<log_manager::LoggerLogManager>(DI::getI<Logger>());
}

std::shared_ptr<IPushNotificationManager> AdvancedTemplateManagers::pushNotificationManager() const
{
    return makePushNotificationManager();
}

std::shared_ptr<ILocalNotificationManager> AdvancedTemplateManagers::localNotificationManager() const
{
    return makeLocalNotificationManager();
}

// Two kinds of failure end differently. An exception from fetching the client or building the
// reporter leaves this coroutine, and init() then registers no crash reporter. A failure of
// enableReporting() is only logged, and the reporter is still returned and registered.
QCoro::Task<std::shared_ptr<ExceptionReportManager>> AdvancedTemplateManagers::crashlyticsManager() const
{
    std::shared_ptr<ICrashReportClient> client = CloudPlatform::instance().crashReportClient();
    auto logManager = std::make_shared<log_manager::LoggerLogManager>(DI::getI<Logger>());
    auto reporter = std::make_shared<FirebaseExceptionReportManager>(std::move(client), std::move(logManager), 1000);
    bool enabled = true;
    try {
        co_await reporter->enableReporting();
    } catch (...) {
        enabled = false;
    }
    if (!enabled)
        DI::getI<log_manager::LogManager>()->lError(QString::fromUtf8("CrashlyticsManager initialization failed"));
    co_return reporter;
}

// The coroutine holds a reference to the locator, so the locator must outlive the awaited task;
// the options are held by value.
QCoro::Task<> ServiceRegistration::init(ServiceLocator& locator, RegistrationOptions options)
{
    // A settings function passed in the options takes precedence over the environment file.
    const auto settings =
        options.settings ? options.settings : std::function<QString(const QString&)>(environmentFileSetting);
    const AdvancedTemplateManagers managers;
    provideKitStoreAdapters();

    locator.registerLazySingleton<Logger>([] { return LoggerModule{}.logger(); });
    locator.registerLazySingleton<ILogManager>([] { return std::make_shared<LogManager>(DI::getI<Logger>()); });
    // The factories capture managers by value because they may run long after init() has ended and
    // its local copy is gone.
    locator.registerLazySingleton<log_manager::LogManager>([managers] { return managers.logManager(); });
    // The platform this factory asks for is registered a few lines further down. That order works
    // because the factory body runs on first request and not here.
    locator.registerLazySingleton<IConnectivityManager>([] {
        return std::make_shared<ConnectivityManager>(DI::getI<IConnectivityPlatform>(), DI::getI<ILogManager>());
    });
    locator.registerLazySingleton<IPermissionManager>([] {
        return std::make_shared<PermissionManagerImpl>(std::make_shared<DesktopOsPermissions>(DI::getI<ILogManager>()));
    });
    locator.registerLazySingleton<INetworkManager>(
        [] { return std::make_shared<NetworkManager>(DI::getI<ILogManager>(), DI::getI<IConnectivityManager>()); });
    locator.registerLazySingleton<IConnectivityPlatform>([] { return ConnectivityModule{}.connectivity(); });
    locator.registerLazySingleton<IPushNotificationManager>([managers] { return managers.pushNotificationManager(); });
    locator.registerLazySingleton<ILocalNotificationManager>(
        [managers] { return managers.localNotificationManager(); });
    // The page stack is a process-wide singleton of its own; the registry only lends it to the HTTP layer.
    locator.registerInstance<INavigationManager>(
        std::shared_ptr<INavigationManager>(NavigationManager::instance(), [](INavigationManager*) {}));

    // The two reporters are created now, in this order.
    std::shared_ptr<ExceptionReportManager> crash;
    // A failed crash reporter must not stop the start-up, so the exception ends here as an empty
    // pointer and the run goes on to Sentry.
    try {
        crash = co_await managers.crashlyticsManager();
    } catch (...) {
        crash.reset();
    }
    if (crash)
        locator.registerInstance<ExceptionReportManager>(crash, QString::fromUtf8("CrashlyticsManager"));
    else
        DI::getI<log_manager::LogManager>()->lError(QString::fromUtf8("CrashlyticsManager initialization failed"));

    std::shared_ptr<IExceptionReportManager> sentry =
        co_await SentryReportManager::create(DI::getI<ILogManager>(), settings);
    locator.registerInstance<IExceptionReportManager>(std::move(sentry), QString::fromUtf8("Sentry"));

    // An empty function is allowed and means there are no feature services to add.
    if (options.featureServices)
        options.featureServices(locator);
}

} // namespace mirvex
