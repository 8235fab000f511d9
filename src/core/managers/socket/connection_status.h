#pragma once

#include <QColor>
#include <QString>

#include <optional>

namespace mirvex {

// The state of the live stream, as the connection indicator shows it.
enum class ConnectionStatus
{
    connected,
    connecting,
    disconnected,
    error
};

[[nodiscard]] QString connectionStatusName(ConnectionStatus status);
[[nodiscard]] std::optional<ConnectionStatus> connectionStatusFromName(const QString& name);
// "ConnectionStatus." followed by the name.
[[nodiscard]] QString connectionStatusText(ConnectionStatus status);
// Shown as it is, not translated.
[[nodiscard]] QString connectionStatusDisplayText(ConnectionStatus status);
[[nodiscard]] QColor connectionStatusColor(ConnectionStatus status);
// A shipped icon under the static assets.
[[nodiscard]] QString connectionStatusIcon(ConnectionStatus status);
[[nodiscard]] QString connectionStatusKey(ConnectionStatus status);

} // namespace mirvex
