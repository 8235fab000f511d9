pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Settings

// The account-deletion card: cancel closes it, proceed asks for the deletion's confirmation.
Rectangle {
    id: root

    readonly property SettingsViewModel vm: SettingsViewModel
    readonly property color errorColor: KitColors.or(Theme.errorTextColor, "red")

    implicitHeight: danger.implicitHeight + 4 * Responsive.responsiveSize
    color: Qt.rgba(root.errorColor.r, root.errorColor.g, root.errorColor.b, 0.35)

    Rectangle {
        width: parent.width
        height: 5
        color: root.errorColor
    }
    ColumnLayout {
        id: danger
        x: 2 * Responsive.responsiveSize
        y: 2 * Responsive.responsiveSize
        width: parent.width - 4 * Responsive.responsiveSize
        spacing: Responsive.responsiveSize
        BaseText {
            text: "danger_zone_title"
            color: "white"
            fontWeight: Font.Bold
            textAlign: "left"
        }
        NotFittedText {
            Layout.fillWidth: true
            text: "danger_zone_info"
            textStyleType: TextStyleTypes.LargeLabel
        }
        RowLayout {
            spacing: Responsive.responsiveSize * 3
            NotFittedText {
                objectName: "dangerCancel"
                text: "CANCEL"
                clickAction: () => root.vm.showDangerZone = false
            }
            NotFittedText {
                objectName: "dangerProceed"
                text: "PROCEED"
                capitalizeAll: true
                clickAction: () => root.vm.confirmAccountDelete()
            }
        }
    }
}
