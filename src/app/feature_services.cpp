#include "app/feature_services.h"

#include "core/managers/di/di.h"
#include "features/auth/auth_registration.h"
#include "features/splash/splash_registration.h"

namespace mirvex {

void registerFeatureServices(ServiceLocator& locator)
{
    // Each feature adds its service here as it is built, e.g.
    // locator.registerLazySingleton<IWalletService>([] { return std::make_shared<WalletService>(...); });
    registerSplashFeature(locator);
    registerAuthFeature(locator);
}

} // namespace mirvex
