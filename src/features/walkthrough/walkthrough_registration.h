#pragma once

namespace mirvex {

class ServiceLocator;

// Declares the walkthrough's view model in the provider list.
void registerWalkthroughFeature(ServiceLocator& locator);
void registerWalkthroughRoutes();

} // namespace mirvex
