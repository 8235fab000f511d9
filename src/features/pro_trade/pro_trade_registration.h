#pragma once

namespace mirvex {

class ServiceLocator;

// The trading services in the registry.
void registerProTradeFeature(ServiceLocator& locator);

} // namespace mirvex
