pragma ComponentBehavior: Bound
import QtQuick
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Verification

// The overview of the verification steps: the tiles in one row, then the selected step's details: the user's
// e-mail or phone in a frame, the identity introduction, and the bank accounts already submitted.
Column {
    id: root

    readonly property VerificationViewModel vm: VerificationViewModel
    readonly property int step: root.vm.optionIndex
    readonly property int stepStatus: root.vm.statuses[root.step] ?? 0
    readonly property var steps: root.vm.steps
    readonly property bool mobile: Responsive.isMobile

    objectName: "verificationOverview"
    spacing: Responsive.responsiveHeight(1.5, 2)
    // Laid out by a positioner: its width comes from the page's card.

    // Desktop: a space of weight 1 before, between and after the tiles, each tile of weight 2.
    Item {
        id: tiles
        readonly property int count: root.steps.length
        readonly property real unit: root.mobile ? 0 : tiles.width / (3 * tiles.count + 1)
        readonly property real tileWidth: root.mobile ? (tiles.width - (tiles.count - 1) * Responsive.responsiveSize)
                                                       / Math.max(1, tiles.count)
                                                     : 2 * tiles.unit
        width: root.width
        implicitHeight: tileRow.implicitHeight
        Row {
            id: tileRow
            x: tiles.unit
            spacing: root.mobile ? Responsive.responsiveSize : tiles.unit
            Repeater {
                model: root.steps
                delegate: VerificationItem {
                    required property int modelData
                    step: modelData
                    width: tiles.tileWidth
                }
            }
        }
    }
    FramedLine {
        objectName: "phoneCountryLine"
        visible: root.step === 1 && root.stepStatus === 3
        anchors.horizontalCenter: parent.horizontalCenter
        label: "USER_VERIFICATION_PHONE_COUNTRY_ORIGIN"
        value: root.vm.phoneCountryName
    }
    NotFittedText {
        objectName: "identityVerified"
        visible: root.step === 2 && root.stepStatus === 3
        width: root.width
        text: "VERIFIED_IDENTITY"
        maxLines: 4
        textStyleType: TextStyleTypes.SmallTitle
    }
    Column {
        objectName: "identityIntro"
        visible: root.step === 2 && root.stepStatus !== 3
        width: root.width
        spacing: Responsive.responsiveSize
        NotFittedText {
            width: root.width
            translated: false
            text: "To start your identity check please click {0} below"
            maxLines: 4
            replaceValues: [{ value: "USER_VERIFICATION_START_IDENTITY_VERIFICATION", translate: true }]
        }
        NotFittedText {
            width: root.width
            text: "USER_VERIFICATION_IDENTITY_SUBTITLE"
            maxLines: 4
            textStyleType: TextStyleTypes.SmallBody
        }
    }
    FramedLine {
        objectName: "emailLine"
        visible: root.step === 0 && root.stepStatus === 3
        anchors.horizontalCenter: parent.horizontalCenter
        label: "USER_VERIFICATION_MY_EMAIL"
        value: root.vm.email
    }
    FramedLine {
        objectName: "phoneLine"
        visible: root.step === 1 && root.stepStatus === 3
        anchors.horizontalCenter: parent.horizontalCenter
        label: "USER_VERIFICATION_MOBILE_NUMBER"
        value: root.vm.userPhone
    }
    BankVerificationInfo {
        visible: root.step === 3 && root.stepStatus !== 0
        width: root.width
    }
}
