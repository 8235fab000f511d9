#pragma once

namespace mirvex {

class ServiceLocator;

// The sign-in feature's services and app-wide view models: IAuthService, the one-time-code owner of the sign-in,
// the session-end handler, LoginViewModel and the sign-in routes.
void registerAuthFeature(ServiceLocator& locator);
// The sign-in flow's routes and screens.
void registerAuthRoutes();

} // namespace mirvex
