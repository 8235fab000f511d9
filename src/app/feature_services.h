#pragma once

namespace mirvex {

class ServiceLocator;

// Registers the feature services (IHomeService … IAuthService) as lazy singletons. The registration run
// takes this from the app module, which is the one module that links every feature.
void registerFeatureServices(ServiceLocator& locator);

} // namespace mirvex
