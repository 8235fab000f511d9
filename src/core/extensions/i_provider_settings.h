#pragma once

#include "core/managers/storage/storage_keys.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

namespace mirvex {

// What the theme and language providers keep in the settings box: read at once, written asynchronously.
class IProviderSettings
{
public:
    virtual ~IProviderSettings() = default;
    [[nodiscard]] virtual std::optional<QString> get(SettingsStorageKeys key) const = 0;
    virtual QCoro::Task<void> put(SettingsStorageKeys key, QString value) = 0;
};

} // namespace mirvex
