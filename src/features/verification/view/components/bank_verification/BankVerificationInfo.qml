pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Verification

// The bank accounts already submitted, each with its status mark and its values; the help line above links to the
// identity step.
ColumnLayout {
    id: root

    readonly property VerificationViewModel vm: VerificationViewModel
    readonly property bool orun: root.vm.isOrun

    // The status mark's colour: pending orange, rejected red, verified green.
    function statusColor(status: int): color {
        return status === 1 ? KitColors.or(Theme["pendingCautionColor"], "#F5A623")
             : status === 2 ? KitColors.or(Theme["errorTextColor"], "#F44336")
             : status === 3 ? KitColors.or(Theme["doneTextColor"], KitColors.or(Theme.buyColor, "#2EAD65"))
             : KitColors.or(Theme.inactiveTextColor, "grey")
    }

    objectName: "bankInfo"
    spacing: Responsive.responsiveSize * 1.5

    NotFittedText {
        objectName: "bankHelpText"
        Layout.fillWidth: true
        text: "USER_VERIFICATION_BANK_VERIFICATION_HELP_TEXT"
        textAlign: "start"
        maxLines: 4
        replaceValues: [{ value: "USER_VERIFICATION_DOCUMENT_SUBMISSION", translate: true,
                          color: Theme.highlightColor, onTap: () => root.vm.updateOptionIndex(2) }]
    }
    Repeater {
        objectName: "bankAccounts"
        model: root.vm.bankAccounts
        delegate: RowLayout {
            id: account
            required property var modelData
            required property int index
            readonly property var values: root.orun
                ? [["USER_VERIFICATION_BANK_NAME", account.modelData.cardBank, true],
                   ["Card Number", account.modelData.cardNumber, false],
                   ["Shaba Number", account.modelData.shabaNumber, false]]
                : [["USER_VERIFICATION_ACCOUNT_TYPE", account.modelData.note, true],
                   ["USER_VERIFICATION_BANK_NAME", account.modelData.bankName, true],
                   ["USER_VERIFICATION_ACCOUNT_NAME", account.modelData.accountName, true],
                   ["USER_VERIFICATION_ACCOUNT_NUMBER", account.modelData.accountNumber, true]]
            objectName: "bankAccount" + account.index
            Layout.fillWidth: true
            spacing: Responsive.responsiveSize * 1.5

            BaseImage {
                objectName: "accountStatus"
                Layout.alignment: Qt.AlignTop
                Layout.preferredWidth: Responsive.responsiveSize * (Responsive.isMobile ? 5 : 3)
                path: IconKeys.revision >= 0 && account.modelData.statusIcon !== ""
                      ? IconKeys.named(account.modelData.statusIcon) : ""
                widthFactor: Responsive.isMobile ? 5 : 3
                color: root.statusColor(account.modelData.status)
                Accessible.role: Accessible.Graphic
                Accessible.name: ["", "Pending", "Rejected", "Verified"][account.modelData.status] ?? ""
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Responsive.responsiveSize * 0.5
                Repeater {
                    model: account.values
                    delegate: Rectangle {
                        id: box
                        required property var modelData
                        readonly property string line: (box.modelData[2] && Translations.revision >= 0
                                                        ? Translations.tr(box.modelData[0]) : box.modelData[0])
                                                       + ": " + (box.modelData[1] ?? "")
                        Layout.fillWidth: true
                        implicitHeight: valueText.implicitHeight + Responsive.responsiveSize
                        color: KitColors.or(Theme.baseBackgroundColor, "transparent")
                        NotFittedText {
                            id: valueText
                            anchors.verticalCenter: parent.verticalCenter
                            x: Responsive.responsiveSize
                            width: box.width - 2 * x
                            translated: false
                            text: box.line
                            textAlign: "start"
                            maxLines: 2
                            fontWeight: 700
                            textStyleType: TextStyleTypes.LargeLabel
                        }
                    }
                }
            }
        }
    }
}
