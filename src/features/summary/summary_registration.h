#pragma once

namespace mirvex {

class ServiceLocator;

// The summary's chart service in the registry and its view model's provider entry.
void registerSummaryFeature(ServiceLocator& locator);

} // namespace mirvex
