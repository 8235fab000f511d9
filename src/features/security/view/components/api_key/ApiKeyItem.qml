pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Security

// One API key row (or the header): status, name with the open/closed arrow, key, secret (whole only for the key
// created during this visit), creation time and the revoke link. Open, it shows the key's QR code, the key and its
// secret, the three permission columns and the Save button; without two-factor authentication that part is
// dimmed and does not react.
ColumnLayout {
    id: root

    property bool header: false
    property var row: ({})
    property bool otpOn: false
    property bool expanded: false
    readonly property var weights: Responsive.isMobile ? [2, 5, 6, 4, 6, 3] : [3, 6, 8, 6, 8, 6]
    readonly property var titles: ["", "DEVELOPERS_TOKENS_TABLE_NAME", "DEVELOPERS_TOKENS_TABLE_API_KEY",
                                   "DEVELOPERS_TOKENS_TABLE_SECRET", "DEVELOPERS_TOKENS_TABLE_CREATED",
                                   "DEVELOPERS_TOKENS_TABLE_REVOKE"]
    readonly property real cellInset: Responsive.sizedWidth(Responsive.isMobile ? Responsive.ExtremeLow : Responsive.Low)
    readonly property real qrLeft: Responsive.responsiveSize * (Responsive.isMobile ? 4 : 27) / 2.5

    signal toggled()

    spacing: 0

    Item {
        id: dataRow
        objectName: root.header ? "keyHeader" : "keyRow_" + root.row.name
        Layout.fillWidth: true
        implicitHeight: cells.implicitHeight + 2 * root.cellInset

        PressArea {
            objectName: "keyRowPress"
            enabled: !root.header
            visible: !root.header
            // Read as the key's name with its open state.
            name: root.row.name || ""
            checkable: true
            checked: root.expanded
            onActivated: root.toggled()
        }
        RowLayout {
            id: cells
            x: 0
            y: root.cellInset
            width: parent.width
            spacing: 0
            Repeater {
                model: 6
                delegate: Item {
                    id: cell
                    required property int index
                    readonly property bool title: root.header
                    readonly property bool status: !root.header && cell.index === 0
                    readonly property bool name: !root.header && cell.index === 1
                    readonly property bool value: !root.header && cell.index >= 2 && cell.index <= 4
                    readonly property bool revoke: !root.header && cell.index === 5
                    Layout.fillWidth: true
                    Layout.preferredWidth: root.weights[cell.index]
                    Layout.alignment: Qt.AlignVCenter
                    implicitHeight: content.implicitHeight
                    // One kind of content a cell: the column's title in the header, the key's value in a row.
                    ColumnLayout {
                        id: content
                        x: root.cellInset
                        width: parent.width - 2 * root.cellInset
                        spacing: 0
                        BaseText {
                            visible: cell.title && root.titles[cell.index] !== ""
                            Layout.fillWidth: true
                            text: root.titles[cell.index]
                            textAlign: "start"
                            color: Theme.inactiveTextColor
                            fontWeight: Font.Bold
                            textStyleType: TextStyleTypes.LargeLabel
                        }
                        BaseImage {
                            visible: cell.status
                            objectName: root.row.active ? "keyActive" : "keyRevoked"
                            path: cell.status ? IconKeys.named(root.row.active ? "apiKeyActive" : "apiKeyRevoked") : ""
                            widthFactor: 2.6
                            color: Theme.textColor
                        }
                        RowLayout {
                            visible: cell.name
                            Layout.fillWidth: true
                            spacing: 0
                            NotFittedText {
                                Layout.fillWidth: true
                                text: root.row.name || ""
                                translated: false
                                textAlign: "start"
                                textStyleType: TextStyleTypes.LargeLabel
                                maxLines: 6
                            }
                            BaseIcon {
                                icon: root.expanded ? "keyboard_arrow_up" : "keyboard_arrow_down"
                                size: Responsive.responsiveWidth(3.7, 3.7)
                            }
                        }
                        NotFittedText {
                            visible: cell.value
                            objectName: cell.index === 3 ? "secretCell" : ""
                            Layout.fillWidth: true
                            text: !cell.value ? "" : cell.index === 2 ? (root.row.apiKey || "")
                                                   : cell.index === 3 ? (root.row.secret || "") : (root.row.created || "")
                            translated: false
                            textAlign: "start"
                            textStyleType: TextStyleTypes.LargeLabel
                            maxLines: 6
                        }
                        BaseTextButton {
                            visible: cell.revoke
                            objectName: "revokeKey"
                            text: "DEVELOPERS_TOKENS_TABLE_REVOKE"
                            textAlign: "start"
                            capitalizeAll: true
                            underline: true
                            textStyleType: TextStyleTypes.LargeLabel
                            pressedAction: () => SecurityPageActions.revokeKey(root.row.id)
                        }
                    }
                }
            }
        }
    }
    CustomDivider {
        visible: !root.header
        Layout.fillWidth: true
        customIndent: 0
        endIndent: 0
    }

    ColumnLayout {
        id: openPart
        objectName: "keyDetails"
        visible: !root.header && root.expanded
        // Without two-factor authentication the part is dimmed and only the key's copy button reacts.
        opacity: root.otpOn ? 1 : 0.45
        Layout.fillWidth: true
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: Responsive.sizedHeight(Responsive.isMobile ? Responsive.Low : Responsive.LowMed)
            Layout.bottomMargin: Layout.topMargin
            spacing: Responsive.responsiveWidth(2, 2)
            Rectangle {
                Layout.alignment: Qt.AlignTop
                Layout.leftMargin: root.qrLeft
                implicitWidth: Responsive.responsiveSize * 20 / 2.5 * 2
                implicitHeight: implicitWidth
                color: KitColors.or(Theme.textColor, "white")
                QrCodeItem {
                    objectName: "keyQr"
                    anchors.fill: parent
                    anchors.margins: Responsive.sizedWidth(Responsive.Low)
                    text: root.row.apiKey || ""
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.rightMargin: Responsive.responsiveSize * (Responsive.isMobile ? 22 : 50) / 2.5
                spacing: Responsive.responsiveHeight(0.7, 0.7)
                BaseText {
                    text: "DEVELOPERS_TOKENS_TABLE_API_KEY"
                    textAlign: "start"
                    color: Theme.inactiveTextColor
                    fontWeight: Font.Bold
                    textStyleType: TextStyleTypes.LargeLabel
                }
                CopyableCode {
                    objectName: "keyCopy"
                    Layout.fillWidth: true
                    code: root.row.apiKey || ""
                    copyOnClick: root.otpOn
                }
                CustomDivider {
                    Layout.fillWidth: true
                    customIndent: 0
                    endIndent: 0
                }
                BaseText {
                    Layout.topMargin: Responsive.responsiveHeight(1, 2)
                    text: "DEVELOPERS_TOKENS_POPUP_SECRET_KEY_LABEL"
                    textAlign: "start"
                    color: Theme.inactiveTextColor
                    fontWeight: Font.Bold
                    textStyleType: TextStyleTypes.LargeLabel
                }
                NotFittedText {
                    objectName: "secretText"
                    Layout.fillWidth: true
                    text: root.row.secret || ""
                    translated: false
                    color: Theme.inactiveTextColor
                    textStyleType: TextStyleTypes.LargeLabel
                    maxLines: 3
                }
                CustomDivider {
                    Layout.fillWidth: true
                    Layout.topMargin: Responsive.responsiveHeight(1.2, 3)
                    customIndent: 0
                    endIndent: 0
                }
            }
        }
        BaseText {
            Layout.leftMargin: root.qrLeft
            text: "DEVELOPERS_TOKEN_ACCESS"
            textAlign: "start"
            textStyleType: TextStyleTypes.MediumLabel
        }
        RowLayout {
            objectName: "accessColumns"
            enabled: root.otpOn
            Layout.fillWidth: true
            Layout.leftMargin: root.qrLeft
            Layout.topMargin: Responsive.sizedHeight(Responsive.isMobile ? Responsive.ExtremeLow : Responsive.LowMed)
            Layout.bottomMargin: Layout.topMargin
            spacing: Responsive.sizedWidth(Responsive.isMobile ? Responsive.Low : Responsive.LowMed)
            Repeater {
                model: 3
                delegate: ApiKeyAccessData {
                    required property int index
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.alignment: Qt.AlignTop
                    column: index
                    row: root.row
                }
            }
        }
        ActionButton {
            objectName: "saveKey"
            Layout.leftMargin: root.qrLeft
            Layout.topMargin: Responsive.responsiveHeight(0.3, 1.2)
            Layout.bottomMargin: Responsive.responsiveHeight(2, 3)
            text: "DEVELOPERS_TOKEN_SAVE"
            enabled: root.otpOn && !!root.row.edited
            sizeFactors: Responsive.isMobile ? [20, 2] : [32, 6.2]
            action: () => SecurityPageActions.saveKey(root.row.id)
        }
    }
}
