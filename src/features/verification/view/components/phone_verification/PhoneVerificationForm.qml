pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Verification

// The phone step: the country, the number with its send action, the SMS code, and under them either the error of
// the last send or check, or the code's countdown. Another country empties the number and the code.
ColumnLayout {
    id: root

    readonly property VerificationViewModel vm: VerificationViewModel
    readonly property color textColor: KitColors.or(Theme.textColor, "white")
    // Theme's QColor getters are read by name: their type is unknown to the QML tooling.
    readonly property color errorColor: KitColors.or(Theme["errorTextColor"], "#F44336")
    readonly property string statusText: root.vm.errorText === "" ? ""
                                         : root.vm.errorText === "custom_error"
                                           ? (Translations.revision >= 0 ? Translations.tr("SMS_ERROR_SENT_TO")
                                                                           .replace("{0}", root.vm.completePhone) : "")
                                           : root.vm.errorText

    // The country picker's choice: another country empties both fields.
    function pickCountry(isoCode: string): void {
        if (root.vm.setCountryCode(isoCode)) {
            codeField.text = "";
            root.vm.setSmsCode("");
        }
    }

    // Made from its own file: the phone field instantiates it in its own context.
    readonly property Component sendAction: Qt.createComponent(
        "qrc:/qt/qml/Mirvex/Verification/view/components/phone_verification/SendSmsAction.qml")

    objectName: "phoneForm"
    spacing: Responsive.responsiveHeight(1, 1.5)

    RowLayout {
        Layout.fillWidth: true
        BaseText {
            Layout.fillWidth: true
            text: "USER_VERIFICATION_PHONE_DETAILS"
            textAlign: "start"
            textStyleType: TextStyleTypes.LargeTitle
            Accessible.role: Accessible.Heading
        }
        NeedHelpLink {}
    }
    Repeater {
        model: ["USER_VERIFICATION_USER_DOCUMENTATION_FORM_INFORMATION_PHONE_VERIFICATION_TXT",
                "USER_VERIFICATION_USER_DOCUMENTATION_FORM_INFORMATION_PHONE_VERIFICATION_TXT_1",
                "USER_VERIFICATION_USER_DOCUMENTATION_FORM_INFORMATION_PHONE_VERIFICATION_TXT_2"]
        delegate: NotFittedText {
            required property string modelData
            Layout.fillWidth: true
            text: modelData
            textAlign: "start"
            maxLines: 6
            textStyleType: TextStyleTypes.LargeLabel
        }
    }

    VerificationFieldRow {
        Layout.fillWidth: true
        label: "USER_VERIFICATION_USER_DOCUMENTATION_FORM_FORM_FIELDS_PHONE_CODE_LABEL"
        Rectangle {
            id: countryButton
            objectName: "countryButton"
            Layout.fillWidth: true
            implicitHeight: Responsive.responsiveSize * (Responsive.isMobile ? 9 : 6)
            radius: 5
            color: "transparent"
            border.width: 1
            border.color: KitColors.or(Theme.inactiveTextColor, "grey")
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: Responsive.responsiveSize * 1.5
                anchors.rightMargin: Responsive.responsiveSize * 1.5
                spacing: Responsive.responsiveSize * 1.5
                Image {
                    Layout.preferredHeight: Responsive.responsiveSize * (Responsive.isMobile ? 3.5 : 2.6)
                    Layout.preferredWidth: Layout.preferredHeight * 4 / 3
                    source: ImageKinds.assetUrl(IconKeys.phoneFlag(root.vm.countryCode))
                    sourceSize.height: 48
                    fillMode: Image.PreserveAspectFit
                }
                NotFittedText {
                    objectName: "countryName"
                    Layout.fillWidth: true
                    translated: false
                    text: root.vm.countryDisplayName
                    maxLines: 1
                    textAlign: "start"
                    color: root.textColor
                    textStyleType: TextStyleTypes.SmallBody
                }
            }
            PressArea {
                name: Translations.revision >= 0
                      ? Translations.tr("USER_VERIFICATION_USER_DOCUMENTATION_FORM_FORM_FIELDS_PHONE_CODE_LABEL")
                        + ": " + root.vm.countryDisplayName : ""
                markRadius: 5
                onActivated: picker.open()
            }
        }
    }

    VerificationFieldRow {
        Layout.fillWidth: true
        label: "USER_VERIFICATION_USER_DOCUMENTATION_FORM_FORM_FIELDS_PHONE_NUMBER_LABEL"
        // Made anew for each country, so that another country starts from an empty number.
        Repeater {
            model: [root.vm.countryCode]
            delegate: CustomizedPhoneField {
                id: phoneField
                required property string modelData
                objectName: "phoneField"
                Layout.fillWidth: true
                countryCode: phoneField.modelData
                exampleNumber: root.vm.countryExample
                suffix: root.sendAction
                onChanged: number => root.vm.onPhoneChange(number)
                Component.onCompleted: {
                    if (phoneField.fieldState.canReport())
                        root.vm.onPhoneChange(phoneField.fieldState.numberFor(""));
                }
            }
        }
    }

    VerificationFieldRow {
        Layout.fillWidth: true
        label: "USER_VERIFICATION_USER_DOCUMENTATION_FORM_FORM_FIELDS_SMS_CODE_LABEL"
        CustomTextFormField {
            id: codeField
            objectName: "smsCodeField"
            Layout.fillWidth: true
            hintText: "USER_VERIFICATION_USER_DOCUMENTATION_FORM_FORM_FIELDS_SMS_CODE_PLACEHOLDER"
            accessibleName: Translations.revision >= 0
                            ? Translations.tr("USER_VERIFICATION_USER_DOCUMENTATION_FORM_FORM_FIELDS_SMS_CODE_LABEL") : ""
            styleType: TextStyleTypes.SmallBody
            enabled: root.vm.isActiveTimer
            onChanged: text => root.vm.setSmsCode(text)
            onSubmitted: root.vm.submitPhoneAction()
        }
    }

    NotFittedText {
        objectName: "phoneStatus"
        visible: root.statusText !== ""
        Layout.fillWidth: true
        translated: false
        text: root.statusText
        textAlign: "start"
        maxLines: 6
        color: root.errorColor
        textStyleType: TextStyleTypes.LargeLabel
        Accessible.role: Accessible.AlertMessage
        Accessible.name: root.statusText
    }
    // A new countdown from 60 each time the flag turns on.
    Repeater {
        model: root.statusText === "" && root.vm.isActiveTimer ? 1 : 0
        delegate: PhoneCountdownTimer {
            vm: root.vm
        }
    }

    CountryPickerSheet {
        id: picker
        onPicked: isoCode => root.pickCountry(isoCode)
    }
}
