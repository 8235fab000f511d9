pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Verification

// One verification step as a tile: its picture and title, and when selectable its status mark at the top right
// and a press that selects it. The selected tile has a frame and draws in the text colour.
Rectangle {
    id: root

    // The step: 0 e-mail, 1 phone, 2 identity, 3 bank.
    required property int step
    property bool selectable: true

    readonly property VerificationViewModel vm: VerificationViewModel
    readonly property bool selected: !root.selectable || root.vm.optionIndex === root.step
    readonly property color drawColor: root.selected ? KitColors.or(Theme.textColor, "white")
                                                     : KitColors.or(Theme.inactiveTextColor, "grey")
    readonly property string titleKey: ["USER_VERIFICATION_TITLE_EMAIL",
                                        "USER_VERIFICATION_USER_DOCUMENTATION_FORM_INFORMATION_TITLE_PHONE",
                                        "USER_VERIFICATION_TITLE_IDENTITY", "USER_VERIFICATION_TITLE_BANK"][root.step]
    readonly property string iconKey: ["verificationEmail", "verificationPhone", "verificationIdentity",
                                       "verificationBank"][root.step]

    // The status mark's colour: pending orange, rejected red, verified green.
    function statusColor(status: int): color {
        return status === 1 ? KitColors.or(Theme["pendingCautionColor"], "#F5A623")
             : status === 2 ? KitColors.or(Theme["errorTextColor"], "#F44336")
             : status === 3 ? KitColors.or(Theme["doneTextColor"], KitColors.or(Theme.buyColor, "#2EAD65"))
             : KitColors.or(Theme.inactiveTextColor, "grey")
    }

    objectName: "verificationItem" + root.step
    radius: 5
    color: "transparent"
    border.width: 1
    border.color: root.selected ? KitColors.or(Theme.textColor, "white") : "transparent"
    implicitHeight: column.implicitHeight + 2 * Responsive.responsiveSize * (Responsive.isMobile ? 1.5 : 2)

    ColumnLayout {
        id: column
        anchors.centerIn: parent
        width: root.width - 2 * Responsive.responsiveSize
        spacing: Responsive.responsiveSize

        BaseImage {
            Layout.alignment: Qt.AlignHCenter
            path: IconKeys.revision >= 0 ? IconKeys.named(root.iconKey) : ""
            widthFactor: Responsive.isMobile ? 9 : 6
            color: root.drawColor
        }
        BaseText {
            Layout.fillWidth: true
            text: root.titleKey
            textStyleType: Responsive.isMobile ? TextStyleTypes.SmallBody : TextStyleTypes.MediumBody
            color: root.drawColor
        }
    }
    BaseImage {
        objectName: "statusMark"
        visible: root.selectable
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: Responsive.responsiveSize * 0.8
        path: IconKeys.revision >= 0 && root.selectable ? IconKeys.named(root.vm.statusIcons[root.step] ?? "") : ""
        widthFactor: Responsive.isMobile ? 4 : 2.5
        color: root.statusColor(root.vm.statuses[root.step] ?? 0)
    }
    PressArea {
        visible: root.selectable
        enabled: root.selectable
        role: Accessible.RadioButton
        checkable: true
        checked: root.selected
        name: Translations.revision >= 0 ? Translations.tr(root.titleKey) : ""
        description: ["", "Pending", "Rejected", "Verified"][root.vm.statuses[root.step] ?? 0] ?? ""
        onActivated: root.vm.updateOptionIndex(root.step)
    }
}
