/*
 * Maps the storage enums to the text keys used in the boxes, and settings names back to their
 * enum. The reverse lookup goes through the forward one, so each name is spelled in one place
 * only. Changing a text here cuts the link to values already stored under the old one.
 */
#include "storage_keys.h"

namespace mirvex {

QString settingsStorageKeyName(SettingsStorageKeys key)
{
    switch (key) {
    case SettingsStorageKeys::appTheme:
        return QStringLiteral("appTheme");
    case SettingsStorageKeys::favPairs:
        return QStringLiteral("favPairs");
    case SettingsStorageKeys::hideZeroBalances:
        return QStringLiteral("hideZeroBalances");
    case SettingsStorageKeys::isCardView:
        return QStringLiteral("isCardView");
    case SettingsStorageKeys::isFirstOpen:
        return QStringLiteral("isFirstOpen");
    case SettingsStorageKeys::kits:
        return QStringLiteral("kits");
    case SettingsStorageKeys::language:
        return QStringLiteral("language");
    case SettingsStorageKeys::localAuth:
        return QStringLiteral("localAuth");
    case SettingsStorageKeys::localPin:
        return QStringLiteral("localPin");
    case SettingsStorageKeys::openProTradeComponents:
        return QStringLiteral("openProTradeComponents");
    case SettingsStorageKeys::sleepTime:
        return QStringLiteral("sleepTime");
    }
    // Reached only by a value outside the enumerators; the null text matches no named key.
    return {};
}

std::optional<SettingsStorageKeys> settingsStorageKeyFromName(const QString& name)
{
    // Needs the enumerators to run from 0 without gaps and sleepTime to stay last, since one added
    // after it would not be found. "favPairs" matches at i = 1; case matters.
    for (int i = 0; i <= static_cast<int>(SettingsStorageKeys::sleepTime); ++i) {
        const auto key = static_cast<SettingsStorageKeys>(i);
        if (settingsStorageKeyName(key) == name)
            return key;
    }
    return std::nullopt;
}

QString authStorageKeyName(AuthStorageKeys key)
{
    switch (key) {
    case AuthStorageKeys::tokenRes:
        return QStringLiteral("tokenRes");
    }
    return {};
}

} // namespace mirvex
