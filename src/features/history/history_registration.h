#pragma once

namespace mirvex {

class ServiceLocator;

// The history service, the export's file writer and save dialog, and the app-wide history view model.
void registerHistoryFeature(ServiceLocator& locator);

} // namespace mirvex
