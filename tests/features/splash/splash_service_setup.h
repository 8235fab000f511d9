#pragma once

#include "core/network/fakes.h"

#include "core/managers/di/di.h"
#include "core/managers/network/network_manager.h"
#include "features/splash/service/splash_service.h"

#include <memory>

namespace mirvex::test {

// A fresh registry holding the log and the splash service on the real HTTP layer; returns that layer.
inline std::shared_ptr<NetworkManager> registerSplashService(const std::shared_ptr<FakeLog>& log,
                                                             std::shared_ptr<IConnectivityManager> connectivity)
{
    DI::locator().reset();
    DI::locator().allowReassignment(true);
    DI::locator().registerInstance<ILogManager>(log);
    auto network = std::make_shared<NetworkManager>(log, std::move(connectivity));
    DI::locator().registerInstance<ISplashService>(std::make_shared<SplashService>(network));
    return network;
}

} // namespace mirvex::test
