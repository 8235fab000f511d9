#pragma once

namespace mirvex {

class ServiceLocator;

// The verification service, the verification view model (fed the home shell's user) and the more menu's model.
void registerVerificationFeature(ServiceLocator& locator);

} // namespace mirvex
