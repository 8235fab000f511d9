#pragma once

namespace mirvex {

class ServiceLocator;

// ISplashService on the HTTP layer, and SplashViewModel in the app-wide provider list.
void registerSplashFeature(ServiceLocator& locator);
// The error screen's route.
void registerSplashRoutes();

} // namespace mirvex
