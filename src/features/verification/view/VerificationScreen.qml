pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.History
import Mirvex.Verification

// The verification page: the steps as tiles with the selected step's details and action, switching in place to
// the phone form or the bank form. A visitor sees the sign-in card instead. Leaving the page returns it to the
// overview on the e-mail step.
Flickable {
    id: root

    readonly property VerificationViewModel vm: VerificationViewModel
    readonly property int screen: root.vm.screenType
    readonly property int step: root.vm.optionIndex
    readonly property int stepStatus: root.vm.statuses[root.step] ?? 0
    readonly property var steps: root.vm.steps
    readonly property bool mobile: Responsive.isMobile
    readonly property string parts: "qrc:/qt/qml/Mirvex/Verification/view/components/"

    objectName: "verificationScreen"
    contentWidth: width
    contentHeight: page.implicitHeight + 2 * page.y
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}

    Component.onCompleted: root.vm.setPageShown(true)
    Component.onDestruction: {
        root.vm.setPageShown(false);
        root.vm.setDefault();
    }
    Connections {
        target: root.vm
        function onIdentityQuestionRequested() {
            VerificationPageActions.askIdentityQuestion(root.vm);
        }
    }

    ColumnLayout {
        id: page
        x: Responsive.sizedWidth(root.mobile ? Responsive.Low : Responsive.Med)
        y: Responsive.sizedHeight(Responsive.Low)
        width: root.width - 2 * page.x
        spacing: Responsive.responsiveHeight(1, 1.5)

        AccountTitleRow {
            Layout.fillWidth: true
            titleKey: ["accounts_tab_verification", "USER_VERIFICATION_TITLE_MOBILE",
                       "USER_VERIFICATION_BANK_VERIFICATION"][root.screen] ?? "accounts_tab_verification"
            icon: IconKeys.revision >= 0 ? IconKeys.named(["verifyTab", "verificationPhone",
                                                          "verificationBank"][root.screen] ?? "verifyTab") : ""
            closeAction: root.screen !== 0 ? () => root.vm.updateScreenTypeValue(0) : null
        }
        RowLayout {
            visible: root.screen === 0
            Layout.fillWidth: true
            NotFittedText {
                Layout.fillWidth: true
                text: "USER_VERIFICATION_INFO_TXT"
                textAlign: "start"
                maxLines: 4
                textStyleType: TextStyleTypes.SmallBody
            }
            NeedHelpLink {}
        }
        NotFittedText {
            visible: root.screen === 0
            Layout.fillWidth: !root.mobile ? false : true
            Layout.preferredWidth: root.mobile ? page.width : page.width / 2
            text: "USER_VERIFICATION_INFO_TXT_1"
            textAlign: "start"
            maxLines: 4
        }

        Loader {
            objectName: "signInCard"
            active: !root.vm.signedIn
            visible: active
            Layout.fillWidth: true
            source: "qrc:/qt/qml/Mirvex/Summary/view/CardNonLoggedInView.qml"
        }

        AccountContainer {
            objectName: "stepCard"
            visible: root.vm.signedIn
            Layout.fillWidth: true
            Loader {
                objectName: "stepContent"
                width: parent.width
                source: root.screen === 1 ? root.parts + "phone_verification/PhoneVerificationForm.qml"
                      : root.screen === 2 ? root.parts + "bank_verification/BankVerificationForm.qml"
                      : root.parts + "VerificationOverview.qml"
            }
        }
        Loader {
            objectName: "stepButtons"
            visible: root.vm.signedIn && (root.screen !== 0 || root.vm.verifyButtonShown[root.step] === true)
            active: visible
            Layout.fillWidth: true
            source: root.screen === 1 ? root.parts + "phone_verification/PhoneVerificationButtons.qml"
                  : root.screen === 2 ? root.parts + "bank_verification/BankVerificationButtons.qml"
                  : root.parts + "VerifyButtonRow.qml"
        }
        Item {
            Layout.preferredHeight: Responsive.responsiveSize * 2
        }
    }
}
