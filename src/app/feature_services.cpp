#include "app/feature_services.h"

#include "core/managers/di/di.h"
#include "core/widgets/dialog/dialog_registration.h"

namespace mirvex {

void registerFeatureServices(ServiceLocator& locator)
{
    // Each feature adds its service here as it is built, e.g.
    // locator.registerLazySingleton<IWalletService>([] { return std::make_shared<WalletService>(...); });
    registerDialogs(locator);
}

} // namespace mirvex
