pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Dialogs
import Mirvex.Security

// One permission column of an open key row: basic access (read, trade), IP access (any address or only trusted
// ones with the allow-list) or advanced access (withdraw, only with a trusted address). Every control edits the
// working copy; the row's Save sends it. A positioner, not a layout: its controls come and go with the copy and
// each one that shows is placed at once.
Column {
    id: root

    property int column: 0
    property var row: ({})
    readonly property var keyId: root.row.id
    readonly property var titles: ["DEVELOPERS_TOKEN_BASIC_ACCESS", "DEVELOPERS_TOKEN_IP_ACCESS",
                                   "DEVELOPERS_TOKEN_ADVANCED_ACCESS"]
    readonly property var prompts: ["DEVELOPERS_TOKEN_BASIC_ACCESS_PROMPT", "DEVELOPERS_TOKEN_IP_ACCESS_PROMPT",
                                    "DEVELOPERS_TOKEN_ADVANCED_ACCESS_PROMPT"]
    readonly property var ips: root.row.ips || []

    // Whether the typed address may be added, as last checked.
    property bool ipValid: false

    // Checks the typed address and shows the field's message; an empty field shows none.
    function checkIp(): void {
        root.ipValid = ipField.text !== "" && ipForm.customValidate();
    }
    function addTyped(): void {
        if (!ipForm.customValidate())
            return;
        if (SecurityViewModel.addIpChecked(root.keyId, ipField.text)) {
            ipField.text = "";
            root.ipValid = false;
        }
    }

    BaseText {
        text: root.titles[root.column]
        textAlign: "start"
        textStyleType: TextStyleTypes.MediumLabel
        Accessible.role: Accessible.Heading
    }
    Item {
        width: 1
        height: Responsive.responsiveHeight(0.2, 0.4)
    }
    NotFittedText {
        width: root.width
        text: root.prompts[root.column]
        color: Theme.inactiveTextColor
        textStyleType: TextStyleTypes.MediumLabel
        maxLines: 4
    }
    Item {
        width: 1
        height: Responsive.responsiveHeight(0.8, 2)
    }

    // Basic access.
    AccessCheckTile {
        objectName: "readAccess"
        visible: root.column === 0
        width: root.width
        text: "DEVELOPERS_TOKEN_READING_ACCESS"
        value: !!root.row.canRead
        onToggled: on => SecurityViewModel.setPermission(root.keyId, "read", on)
    }
    Item {
        visible: root.column === 0
        width: 1
        height: Responsive.responsiveHeight(0.3, 0.1)
    }
    AccessCheckTile {
        objectName: "tradeAccess"
        visible: root.column === 0
        width: root.width
        text: "DEVELOPERS_TOKEN_TRADING_ACCESS"
        value: !!root.row.canTrade
        onToggled: on => SecurityViewModel.setPermission(root.keyId, "trade", on)
    }

    // IP access.
    IpModeTile {
        objectName: "anyIp"
        visible: root.column === 1
        width: root.width
        text: "DEVELOPERS_TOKEN_ANY_IP_ADDRESS"
        selected: !root.row.whitelisting
        onChosen: {
            // The address section goes, and what was typed into it.
            ipField.text = "";
            SecurityViewModel.setWhitelisting(root.keyId, false);
        }
    }
    Item {
        visible: root.column === 1
        width: 1
        height: Responsive.responsiveHeight(0.3, 0.3)
    }
    IpModeTile {
        objectName: "trustedIps"
        visible: root.column === 1
        width: root.width
        text: "DEVELOPERS_TOKEN_ONLY_TRUSTED_IPS"
        selected: !!root.row.whitelisting
        onChosen: SecurityViewModel.setWhitelisting(root.keyId, true)
    }
    Column {
        id: ipSection
        objectName: "ipSection"
        visible: root.column === 1 && !!root.row.whitelisting
        width: root.width
        topPadding: Responsive.sizedHeight(Responsive.isMobile ? Responsive.ExtremeLow : Responsive.Low)
        bottomPadding: ipSection.topPadding
        spacing: Responsive.responsiveHeight(0.2, 1)
        Grid {
            id: chips
            visible: root.ips.length > 0
            width: root.width
            columns: Responsive.isMobile ? 1 : 2
            columnSpacing: Responsive.responsiveWidth(1.4, 1.4)
            rowSpacing: Responsive.responsiveHeight(1.4, 1.4)
            Repeater {
                model: root.ips
                delegate: Rectangle {
                    id: chip
                    required property string modelData
                    objectName: "ipChip_" + chip.modelData
                    width: (chips.width - (chips.columns - 1) * chips.columnSpacing) / chips.columns
                    color: KitColors.or(Theme.inactiveColor, "#333333")
                    radius: 4
                    height: chipRow.implicitHeight
                    RowLayout {
                        id: chipRow
                        width: parent.width
                        spacing: 0
                        BaseText {
                            Layout.fillWidth: true
                            Layout.leftMargin: Responsive.responsiveWidth(0.6, 0.6)
                            text: chip.modelData
                            translated: false
                            textAlign: "start"
                            textStyleType: TextStyleTypes.MediumLabel
                        }
                        BaseIconButton {
                            icon: "close"
                            accessibleName: "Remove " + chip.modelData
                            sizeFactor: 2.6
                            pressedAction: () => SecurityViewModel.removeIp(root.keyId, chip.modelData)
                        }
                    }
                }
            }
        }
        CustomForm {
            id: ipForm
            width: root.width
            height: ipField.implicitHeight
            CustomTextFormField {
                id: ipField
                objectName: "ipField"
                width: parent.width
                hintText: "DEVELOPERS_TOKEN_ADD_IP_PH"
                accessibleName: Translations.revision >= 0 ? Translations.tr("DEVELOPERS_TOKEN_ADD_IP_PH") : ""
                fillColor: "transparent"
                styleType: TextStyleTypes.MediumBody
                showValidation: true
                validator: function (value) {
                    if (value === "")
                        return null;
                    const message = SecurityViewModel.ipError(root.keyId, value);
                    return message === "" ? null : message;
                }
                onSubmitted: root.addTyped()
                // After the edit, so that the message is not held back by it.
                onChanged: Qt.callLater(root.checkIp)
                suffixIconWidget: BaseTextButton {
                    objectName: "addIp"
                    text: "DEVELOPERS_TOKEN_ADD_IP"
                    textStyleType: TextStyleTypes.MediumLabel
                    color: Theme.highlightColor
                    opacity: root.ipValid ? 1 : 0.5
                    pressedAction: () => root.addTyped()
                }
            }
        }
    }

    // Advanced access: only with a trusted address.
    AccessCheckTile {
        objectName: "withdrawAccess"
        visible: root.column === 2
        enabled: root.ips.length > 0
        width: root.width
        text: "DEVELOPERS_TOKEN_WITHDRAWAL_ACCESS"
        value: !!root.row.canWithdraw
        onToggled: on => SecurityViewModel.setPermission(root.keyId, "withdraw", on)
    }
    Item {
        visible: root.column === 2 && !!root.row.canWithdraw
        width: 1
        height: Responsive.sizedHeight(Responsive.Low)
    }
    OtpErrorRow {
        visible: root.column === 2 && !!root.row.canWithdraw
        x: Responsive.responsiveWidth(1, 1)
        width: root.width - x
        message: "Proceed with extreme caution!"
        widthFactor: 2
    }
}
