import QtQuick
import Mirvex.Core
import Mirvex.Widgets

// One sign-in attempt: when, its outcome ("Failed login: 2x", "✓ Success"), the country and the address; open,
// the device.
SessionRow {
    titles: ["Last seen", "Failed Attempts", "Country", "IP Address"]
    roles: ["time", "attempts", "country", "ip"]
    weights: [3, 20, 20, 18, 18]
    factors: [1.2, 6.5, 6.5, 6.0, 6.0]
    details: [{ label: "Device: ", role: "device" }]
}
