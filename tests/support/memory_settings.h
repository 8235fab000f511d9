/*
 * Stands in for stored settings: values live in a hash under each key's storage name, where a test
 * can seed or inspect them directly.
 */
#pragma once

#include "core/extensions/i_provider_settings.h"

#include <QHash>

namespace mirvex::test {

// A settings box in memory that records its writes in order.
class MemorySettings : public IProviderSettings
{
public:
    [[nodiscard]] std::optional<QString> get(SettingsStorageKeys key) const override
    {
        const auto it = values.constFind(settingsStorageKeyName(key));
        // An absent key gives nullopt, distinct from a stored empty string.
        return it == values.cend() ? std::nullopt : std::optional<QString>(*it);
    }
    QCoro::Task<void> put(SettingsStorageKeys key, QString value) override
    {
        // Repeated writes each add an entry here, while the hash keeps the last value.
        writes.append(settingsStorageKeyName(key));
        values.insert(settingsStorageKeyName(key), value);
        co_return;
    }

    QHash<QString, QString> values;
    QStringList writes;
};

} // namespace mirvex::test
