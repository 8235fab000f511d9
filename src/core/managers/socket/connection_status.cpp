/*
 * Turns a connection status into what the indicator and the log need: name, text, colour, icon and
 * key. One constant table holds a row for each status, the accessors pick a row through info() by
 * the enum's number, and only the lookup by name searches the rows.
 */
#include "core/managers/socket/connection_status.h"

#include <array>

namespace mirvex {

namespace {

struct StatusInfo
{
    ConnectionStatus status;
    const char* name;
    const char* display;
    QRgb color;
    const char* icon;
    const char* key;
};

// disconnected and error look the same to the user.
constexpr std::array<StatusInfo, 4> kStatuses{{
    {ConnectionStatus::connected, "connected", "Connection Normal", 0xff2ebd85, "icons/connection_normal.svg",
     "normal"},
    {ConnectionStatus::connecting, "connecting", "Connecting...", 0xfff0b90b, "icons/connection_connecting.svg",
     "connecting"},
    {ConnectionStatus::disconnected, "disconnected", "Connection Issue", 0xfff6465d, "icons/connection_issue.svg",
     "connection_issue"},
    {ConnectionStatus::error, "error", "Connection Issue", 0xfff6465d, "icons/connection_issue.svg",
     "connection_issue"},
}};

// The enum's number is the row index, so the rows must stand in the enum's order: error is 3 and
// takes the fourth row. A number past the table makes at() throw std::out_of_range.
const StatusInfo& info(ConnectionStatus status)
{
    return kStatuses.at(static_cast<size_t>(status));
}

} // namespace

QString connectionStatusName(ConnectionStatus status)
{
    return QString::fromLatin1(info(status).name);
}

// The match is exact and case-sensitive: "error" is found, "Error" gives nothing.
std::optional<ConnectionStatus> connectionStatusFromName(const QString& name)
{
    for (const StatusInfo& s : kStatuses) {
        if (name == QLatin1String(s.name))
            return s.status;
    }
    return std::nullopt;
}

QString connectionStatusText(ConnectionStatus status)
{
    return QStringLiteral("ConnectionStatus.") + connectionStatusName(status);
}

QString connectionStatusDisplayText(ConnectionStatus status)
{
    return QString::fromUtf8(info(status).display);
}

QColor connectionStatusColor(ConnectionStatus status)
{
    return QColor::fromRgba(info(status).color);
}

QString connectionStatusIcon(ConnectionStatus status)
{
    return QString::fromLatin1(info(status).icon);
}

QString connectionStatusKey(ConnectionStatus status)
{
    return QString::fromLatin1(info(status).key);
}

} // namespace mirvex
