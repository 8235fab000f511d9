pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Verification

// The phone field's send action: "Send" with its arrow, or "Connecting..." while the SMS request runs.
Item {
    id: root

    readonly property bool loading: VerificationViewModel.isSMSLoading

    objectName: "sendSms"
    implicitWidth: sendRow.implicitWidth + Responsive.responsiveSize * 2
    implicitHeight: sendRow.implicitHeight + Responsive.responsiveSize

    RowLayout {
        id: sendRow
        anchors.centerIn: parent
        spacing: Responsive.responsiveSize * 0.6
        BaseText {
            text: root.loading ? "USER_VERIFICATION_USER_DOCUMENTATION_FORM_FORM_FIELDS_CONNECTING_LOADING"
                               : "USER_VERIFICATION_USER_DOCUMENTATION_FORM_FORM_FIELDS_SMS_SEND"
            textStyleType: TextStyleTypes.SmallBody
            color: Theme.highlightColor
        }
        BaseImage {
            path: IconKeys.revision >= 0 ? IconKeys.named(root.loading ? "connectLoadingIcon" : "rightIcon") : ""
            widthFactor: 2
            // The arrow picture carries its own colours; only the loading icon takes the highlight.
            color: root.loading ? Theme.highlightColor : undefined
        }
    }
    PressArea {
        enabled: !root.loading
        name: Translations.revision >= 0
              ? Translations.tr("USER_VERIFICATION_USER_DOCUMENTATION_FORM_FORM_FIELDS_SMS_SEND") : ""
        onActivated: VerificationViewModel.sendSMSAction()
    }
}
