#pragma once

namespace mirvex {

class ServiceLocator;

// The security feature's services, view models and one-time-code owners.
void registerSecurityFeature(ServiceLocator& locator);

} // namespace mirvex
