#pragma once

namespace mirvex {

class ServiceLocator;

// The account and catalogue stores, the home view model and the home route.
void registerHomeFeature(ServiceLocator& locator);
void registerHomeRoutes();

} // namespace mirvex
