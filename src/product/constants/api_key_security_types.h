/*
 * Turns a dialog kind into text: the bare enumerator name, or that name behind the prefix
 * "ApiKeySecurityTypes.", so revoke gives "revoke" and "ApiKeySecurityTypes.revoke".
 */
#pragma once

#include <QString>

namespace mirvex {

// The kinds of the API-key security dialog; the dialog acts by position.
enum class ApiKeySecurityTypes
{
    create,
    update,
    revoke,
    deleteAccount
};

[[nodiscard]] inline QString apiKeySecurityTypeName(ApiKeySecurityTypes type)
{
    switch (type) {
    case ApiKeySecurityTypes::create:
        return QStringLiteral("create");
    case ApiKeySecurityTypes::update:
        return QStringLiteral("update");
    case ApiKeySecurityTypes::revoke:
        return QStringLiteral("revoke");
    case ApiKeySecurityTypes::deleteAccount:
        return QStringLiteral("deleteAccount");
    }
    // Reached for a value outside the enumerators, such as a cast integer; the prefixed form then
    // ends at its dot.
    return {};
}

[[nodiscard]] inline QString apiKeySecurityTypesEnumToString(ApiKeySecurityTypes type)
{
    return QStringLiteral("ApiKeySecurityTypes.") + apiKeySecurityTypeName(type);
}

} // namespace mirvex
