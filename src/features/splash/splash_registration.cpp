#include "features/splash/splash_registration.h"

#include "core/managers/di/di.h"
#include "core/managers/network/i_network_manager.h"
#include "core/providers/provider_list.h"
#include "features/splash/service/splash_service.h"
#include "features/splash/view_model/splash_view_model.h"

namespace mirvex {

void registerSplashFeature(ServiceLocator& locator)
{
    locator.registerLazySingleton<ISplashService>(
        [] { return std::make_shared<SplashService>(DI::getI<INetworkManager>()); });
    ProviderList& list = ProviderList::instance();
    if (!list.isDeclared<SplashViewModel>())
        list.declare<SplashViewModel>([] { return new SplashViewModel(nullptr); });
}

} // namespace mirvex
