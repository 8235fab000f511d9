#pragma once

#include "features/settings/view_model/settings_view_model.h"

namespace mirvex {

class ServiceLocator;

// The view model's hooks into the running app: the kit's languages, the held user, the app's language and theme.
[[nodiscard]] SettingsViewModel::Dependencies settingsAppDependencies();

// The settings service and the settings view model of the provider list, fed from the held user.
void registerSettingsFeature(ServiceLocator& locator);

} // namespace mirvex
