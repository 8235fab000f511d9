#pragma once

namespace mirvex {

class ServiceLocator;

// The card purchase: its service, view model, disclaimer owner, routes and the checkout window's facility.
void registerCreditCardFeature(ServiceLocator& locator);

} // namespace mirvex
