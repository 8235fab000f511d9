#pragma once

#include <QString>

namespace mirvex {

// The OS permissions the app asks for.
enum class PermissionTypes
{
    notification,
    storage
};
enum class PermissionStatusTypes
{
    denied,
    granted,
    restricted,
    limited,
    permanentlyDenied,
    provisional,
    undefined
};

[[nodiscard]] QString permissionTypeName(PermissionTypes type);
[[nodiscard]] QString permissionStatusName(PermissionStatusTypes status);
// The platform's status of the same name; any other status is undefined.
[[nodiscard]] PermissionStatusTypes permissionStatusFromPlatform(const QString& platformStatus);

} // namespace mirvex
