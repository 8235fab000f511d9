/*
 * Translates permission types and statuses to and from their text names, using one table for both
 * directions of the status.
 */
#include "packages/permission_manager/permission_types.h"

#include <array>

namespace mirvex {

namespace {

// The order must follow PermissionStatusTypes, since the index is the enum value: "granted" is at
// 1 and granted is 1.
constexpr std::array<const char*, 7> kPermissionStatuses{
    "denied", "granted", "restricted", "limited", "permanentlyDenied", "provisional", "undefined"};

} // namespace

QString permissionTypeName(PermissionTypes type)
{
    switch (type) {
    case PermissionTypes::notification:
        return QStringLiteral("notification");
    case PermissionTypes::storage:
        return QStringLiteral("storage");
    }
    // Reached only by a value outside the enum, which gives an empty name.
    return {};
}

QString permissionStatusName(PermissionStatusTypes status)
{
    // A value beyond the table makes at() throw instead of reading past the end.
    return QString::fromLatin1(kPermissionStatuses.at(static_cast<size_t>(status)));
}

PermissionStatusTypes permissionStatusFromPlatform(const QString& platformStatus)
{
    for (size_t i = 0; i < kPermissionStatuses.size(); ++i) {
        // Case counts: "Granted" matches nothing and ends as undefined.
        if (platformStatus == QLatin1String(kPermissionStatuses.at(i)))
            return static_cast<PermissionStatusTypes>(i);
    }
    return PermissionStatusTypes::undefined;
}

} // namespace mirvex
