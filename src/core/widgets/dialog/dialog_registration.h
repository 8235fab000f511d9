#pragma once

namespace mirvex {

class ServiceLocator;

// Registers the dialog builder as IDialogBuilder and declares the app-wide dialog view model.
void registerDialogs(ServiceLocator& locator);

} // namespace mirvex
