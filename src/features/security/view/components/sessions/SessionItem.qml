import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Security

// One active session: when it was last seen, started and expires, "Active" with the revoke link; open, where and on
// what it signed in.
SessionRow {
    id: root

    titles: ["Last seen", "Session started", "Session expiry", "Status"]
    roles: ["lastSeen", "started", "expiry", "status"]
    weights: [3, 20, 20, 20, 10]
    factors: [1.2, 6.5, 6.5, 6.5, 5.5]
    details: [
        { label: "Country: ", role: "country" },
        { label: "IP Address: ", role: "ip" },
        { label: "Device: ", role: "device" },
        { label: "Successful login time: ", role: "loginTime" }
    ]
    statusCell: Component {
        RowLayout {
            spacing: Responsive.responsiveSize * 2
            BaseText {
                text: "Active"
                translated: false
                textStyleType: TextStyleTypes.LargeLabel
                color: Theme.textColor
            }
            BaseText {
                objectName: "revokeLink"
                text: "DEVELOPERS_TOKENS_TABLE_REVOKE"
                underline: true
                textStyleType: TextStyleTypes.LargeLabel
                color: Theme.textColor
                clickAction: () => SessionListActions.revoke(root.rowItem.id)
            }
        }
    }
}
