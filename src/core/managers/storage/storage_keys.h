#pragma once

#include <QString>

#include <optional>

namespace mirvex {

// Keys of the settings box; every value is text.
enum class SettingsStorageKeys
{
    appTheme,
    favPairs,
    hideZeroBalances,
    isCardView,
    isFirstOpen,
    kits,
    language,
    localAuth,
    localPin,
    openProTradeComponents,
    sleepTime,
};

// Keys of the authentication box.
enum class AuthStorageKeys
{
    tokenRes
};

[[nodiscard]] QString settingsStorageKeyName(SettingsStorageKeys key);
[[nodiscard]] std::optional<SettingsStorageKeys> settingsStorageKeyFromName(const QString& name);
[[nodiscard]] QString authStorageKeyName(AuthStorageKeys key);

// The store key of a key object: an enum value's name, a text unchanged.
[[nodiscard]] inline QString storeKeyOf(const QString& key)
{
    return key;
}
[[nodiscard]] inline QString storeKeyOf(SettingsStorageKeys key)
{
    return settingsStorageKeyName(key);
}
[[nodiscard]] inline QString storeKeyOf(AuthStorageKeys key)
{
    return authStorageKeyName(key);
}

} // namespace mirvex
