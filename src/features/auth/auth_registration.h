#pragma once

namespace mirvex {

class ServiceLocator;

// The sign-in feature's services and app-wide view models: IAuthService, the one-time-code owner of the sign-in,
// the session-end handler, LoginViewModel and the home view model it drives.
void registerAuthFeature(ServiceLocator& locator);

} // namespace mirvex
