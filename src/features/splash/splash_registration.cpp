/*
 * Connects the splash feature to the rest of the app: factories for its service and for the
 * local-authentication answer, the view model's declaration and the error screen's route.
 * Registration creates none of these objects itself; the lambdas do so when they are run.
 */
#include "features/splash/splash_registration.h"

#include "core/managers/di/di.h"
#include "core/managers/navigation/route_table.h"
#include "core/managers/network/i_network_manager.h"
#include "core/providers/i_local_auth_availability.h"
#include "core/providers/provider_list.h"
#include "features/splash/service/splash_service.h"
#include "features/splash/view_model/splash_view_model.h"

namespace mirvex {

namespace {

// The splash finds out at start-up whether local authentication is offered.
class SplashLocalAuthAvailability : public ILocalAuthAvailability
{
public:
    [[nodiscard]] bool localAuthAvailable() const override
    {
        // Asked afresh on each call, so a later change in the view model shows; without a view
        // model the answer is false.
        const auto* splash = ProviderList::instance().get<SplashViewModel>();
        return splash && splash->localAuthAvailable();
    }
};

} // namespace

void registerSplashRoutes()
{
    RouteDefinition error;
    error.path = QStringLiteral("/error-screen");
    error.screenName = QStringLiteral("ErrorScreen");
    error.url = RouteTable::moduleUrl(QStringLiteral("Splash/view/ErrorScreen.qml"));
    // Segments "server" and "503" give type "server" and code 503. A missing or non-numeric second
    // segment gives an invalid QVariant, so no code is mistaken for 0.
    error.segmentProperties = [](const QStringList& segments) {
        QVariantMap props;
        props.insert(QStringLiteral("type"), segments.value(0));
        bool ok = false;
        const int code = segments.value(1).toInt(&ok);
        props.insert(QStringLiteral("code"), ok ? QVariant(code) : QVariant());
        return props;
    };
    RouteTable::add(std::move(error));
}

void registerSplashFeature(ServiceLocator& locator)
{
    // The network manager is looked up inside the factory, so it need not be registered before
    // this line runs.
    locator.registerLazySingleton<ISplashService>(
        [] { return std::make_shared<SplashService>(DI::getI<INetworkManager>()); });
    locator.registerLazySingleton<ILocalAuthAvailability>(
        [] { return std::make_shared<SplashLocalAuthAvailability>(); });
    ProviderList& list = ProviderList::instance();
    // A declaration made earlier is kept, so calling this again does not replace it.
    if (!list.isDeclared<SplashViewModel>())
        list.declare<SplashViewModel>([] { return new SplashViewModel(nullptr); });
    registerSplashRoutes();
}

} // namespace mirvex
