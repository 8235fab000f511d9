#pragma once

namespace mirvex {

class ServiceLocator;

// Registers the dialog builder as IDialogBuilder and declares the app-wide dialog view model.
void registerDialogs(ServiceLocator& locator);
// Declares the app-wide dialog view model alone. The root view's close confirmation draws a dialog frame before the
// registration runs, and an engine keeps a singleton it was once refused.
void declareDialogProviders();

} // namespace mirvex
