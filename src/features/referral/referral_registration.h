#pragma once

namespace mirvex {

class ServiceLocator;

// The referral service and the referral view model of the provider list.
void registerReferralFeature(ServiceLocator& locator);

} // namespace mirvex
