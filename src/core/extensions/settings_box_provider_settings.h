#pragma once

#include "core/extensions/color_extensions.h"
#include "core/extensions/i_provider_settings.h"

#include <memory>

namespace mirvex {

// The providers' settings kept in the app's settings box (which start-up opens).
class SettingsBoxProviderSettings : public IProviderSettings
{
public:
    [[nodiscard]] static std::shared_ptr<IProviderSettings> shared();

    [[nodiscard]] std::optional<QString> get(SettingsStorageKeys key) const override;
    QCoro::Task<void> put(SettingsStorageKeys key, QString value) override;
};

// The "others" chart colour kept in the string cache box.
[[nodiscard]] StringCacheAccess stringCacheBoxAccess();

} // namespace mirvex
