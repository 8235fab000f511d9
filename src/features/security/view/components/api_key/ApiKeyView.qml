pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Security

// The developer tab: what API keys are for, the two-factor requirement, the action that creates a key and the
// list of keys, newest first. The rows are kept while the list's length stays, so an edit keeps the focus.
ColumnLayout {
    id: root

    property bool otpOn: false
    readonly property var rows: SecurityViewModel.keyRows
    // Which rows the user opened or closed; a key created during this visit starts open.
    property var opened: ({})

    signal enableTwoFactor()

    function isOpen(row: var): bool {
        const id = String(row.id);
        return root.opened[id] !== undefined ? root.opened[id] : !!row.isNew;
    }
    function toggle(row: var): void {
        const open = !root.isOpen(row);
        const next = Object.assign({}, root.opened);
        next[String(row.id)] = open;
        root.opened = next;
        // Closing drops the row's unsaved edits.
        if (!open)
            SecurityViewModel.setDefaultApiData(row.id);
    }

    spacing: 0

    NotFittedText {
        Layout.fillWidth: true
        text: "developer_section_information_text"
        textStyleType: TextStyleTypes.SmallBody
        maxLines: 6
    }
    Item {
        Layout.preferredHeight: Responsive.responsiveHeight(1, 1.6)
    }
    NotFittedText {
        visible: root.otpOn
        Layout.fillWidth: true
        text: "developer_section_warning_text"
        textStyleType: TextStyleTypes.SmallBody
        maxLines: 6
    }
    RowLayout {
        objectName: "inactiveOtp"
        visible: !root.otpOn
        Layout.fillWidth: true
        spacing: Responsive.responsiveWidth(1.8, 1.8)
        BaseImage {
            path: IconKeys.named("redWarning")
            widthFactor: 3.5
        }
        NotFittedText {
            Layout.fillWidth: true
            text: "developer_section_error_inactive_otp"
            color: Theme.errorTextColor
            textStyleType: TextStyleTypes.LargeLabel
            maxLines: 4
        }
    }
    Item {
        Layout.preferredHeight: Responsive.responsiveHeight(1.5, 2.6)
    }
    BaseTextButton {
        objectName: root.otpOn ? "generateKey" : "enableTwoFactor"
        Layout.alignment: Qt.AlignHCenter
        text: root.otpOn ? "developer_section_generate_key" : "account_security_otp_content_enable"
        underline: true
        pressedAction: () => {
            if (root.otpOn)
                SecurityPageActions.generateKey();
            else
                root.enableTwoFactor();
        }
    }

    Item {
        Layout.preferredHeight: Responsive.sizedHeight(Responsive.LowMed)
    }
    LoadingIndicator {
        objectName: "keysLoading"
        visible: !SecurityViewModel.keysLoaded
        Layout.alignment: Qt.AlignHCenter
        sizeFactor: 12
    }
    NotFittedText {
        objectName: "noKeys"
        visible: SecurityViewModel.keysLoaded && root.rows.length === 0
        Layout.fillWidth: true
        text: "no_data"
        textAlign: "center"
        maxLines: 4
    }
    ColumnLayout {
        objectName: "keyList"
        visible: SecurityViewModel.keysLoaded && root.rows.length > 0
        Layout.fillWidth: true
        spacing: 0
        ApiKeyItem {
            Layout.fillWidth: true
            header: true
        }
        CustomDivider {
            Layout.fillWidth: true
            customIndent: 0
            endIndent: 0
            color: Theme.inactiveTextColor
        }
        Repeater {
            model: root.rows.length
            delegate: ColumnLayout {
                id: slot
                required property int index
                readonly property var row: root.rows[slot.index] || ({})
                Layout.fillWidth: true
                spacing: 0
                ApiKeyItem {
                    Layout.fillWidth: true
                    row: slot.row
                    otpOn: root.otpOn
                    expanded: root.isOpen(slot.row)
                    onToggled: root.toggle(slot.row)
                }
                CustomDivider {
                    visible: slot.index < root.rows.length - 1
                    Layout.fillWidth: true
                    customIndent: 0
                    endIndent: 0
                }
            }
        }
    }
}
