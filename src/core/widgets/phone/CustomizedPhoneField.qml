pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets

// The phone-number input: the picked country's flag and dialling code in front, the digits limited to the
// country's range, an out-of-range length reported as "Invalid Mobile Number!".
ColumnLayout {
    id: root

    // Theme's QColor getters are read by name: their type is unknown to the QML tooling.
    function _themeColor(name: string): var {
        return Theme[name]
    }

    // The country picked with the country picker: its two-letter code ("" while none) and example number.
    property string countryCode: ""
    property string exampleNumber: ""
    property Component suffix: null
    property color textColor: KitColors.or(Theme.textColor, "white")
    property color inactiveTextColor: KitColors.or(Theme.inactiveTextColor, "grey")
    property color errorColor: KitColors.or(root._themeColor("errorTextColor"), "#F44336")
    property real fontPixelSize: TextStyles.fontSize(TextStyleTypes.SmallBody, Responsive.windowWidth, Responsive.windowHeight)
    function translate(key: string): string {
        return Translations.revision >= 0 ? Translations.tr(key) : key
    }
    // The flag picture of a country code; without one the code shows on a plain tile.
    function flagSource(code: string): string {
        return ImageKinds.assetUrl(IconKeys.phoneFlag(code))
    }

    readonly property alias fieldState: phoneState
    readonly property alias text: input.text
    readonly property string validationMessage: validation.errorMessage

    // Every edit, with the number as the owner reports it.
    signal changed(phoneNumber number)

    spacing: 2

    PhoneFieldState {
        id: phoneState
        countryCode: root.countryCode
    }
    FieldValidation {
        id: validation
        field: root
        text: input.text
        messagePrefix: ""
        // A plain form field: it validates as the user types, and saving does nothing for it.
        skipValidation: false
        validator: function(text) {
            const message = phoneState.validate(text)
            return message === "" ? null : message
        }
    }
    Component.onCompleted: validation.validate()
    Connections {
        target: phoneState
        function onCountryChanged() {
            validation.validate()
        }
    }

    TextField {
        id: input

        Layout.fillWidth: true
        text: ""
        inputMethodHints: Qt.ImhDialableCharactersOnly
        horizontalAlignment: TextInput.AlignLeft
        // A picked country without a row takes no number.
        enabled: root.enabled && !phoneState.unsupportedCountry
        maximumLength: phoneState.maxLength > 0 ? phoneState.maxLength : 32767
        color: root.textColor
        font.pixelSize: root.fontPixelSize
        font.letterSpacing: 0.6
        placeholderText: root.countryCode !== "" ? root.exampleNumber
                         : root.translate("USER_VERIFICATION_USER_DOCUMENTATION_FORM_FORM_FIELDS_PHONE_NUMBER_PLACEHOLDER")
        placeholderTextColor: root.inactiveTextColor
        cursorDelegate: Rectangle {
            width: 1
            color: root.textColor
            visible: input.activeFocus
        }
        leftPadding: Responsive.sizedWidth(Responsive.Low) + (flags.visible ? flags.width : 0)
        rightPadding: Responsive.sizedWidth(Responsive.Low) + (suffixLoader.item ? suffixLoader.width : 0)
        topPadding: Responsive.sizedHeight(Responsive.ExtremeLow) * 1.5
        bottomPadding: Responsive.sizedHeight(Responsive.ExtremeLow) * 1.5
        background: Rectangle {
            radius: 5
            color: "transparent"
            border.width: 1
            border.color: validation.hasError ? root.errorColor
                          : input.activeFocus ? root.textColor : root.inactiveTextColor
        }
        onTextEdited: {
            validation.edited(input.text)
            // Reported after the edit itself has been handled.
            if (phoneState.canReport())
                reportTimer.restart()
        }

        // The flags button: shows the choice, not clickable.
        RowLayout {
            id: flags
            objectName: "flagsButton"
            visible: root.countryCode !== "" && phoneState.hasSelection
            anchors.left: parent.left
            anchors.leftMargin: Responsive.sizedWidth(Responsive.ExtremeLow)
            anchors.verticalCenter: parent.verticalCenter
            spacing: 0

            Item {
                implicitHeight: Responsive.responsiveSize * (Responsive.isMobile ? 0.7 : 0.4) * 5
                implicitWidth: implicitHeight * 1.5
                Image {
                    id: flagImage
                    anchors.fill: parent
                    source: phoneState.hasSelection ? root.flagSource(phoneState.isoCode) : ""
                    fillMode: Image.PreserveAspectFit
                }
                Rectangle {
                    // Without an image, the code on a plain tile.
                    anchors.fill: parent
                    visible: flagImage.status !== Image.Ready
                    radius: 2
                    color: KitColors.or(Theme.sidebarPopupColor, "grey")
                    Text {
                        anchors.centerIn: parent
                        text: phoneState.isoCode
                        color: root.textColor
                        font.pixelSize: parent.height * 0.6
                        font.bold: true
                    }
                }
            }
            Item {
                implicitWidth: Responsive.responsiveWidth(1.5)
            }
            Text {
                objectName: "dialCode"
                text: "+" + phoneState.dialCode
                textFormat: Text.PlainText
                color: root.textColor
                font.pixelSize: root.fontPixelSize
            }
            Item {
                implicitWidth: Responsive.responsiveWidth(0.4)
            }
        }
        Loader {
            id: suffixLoader
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            sourceComponent: root.suffix
        }
    }
    RowLayout {
        Layout.fillWidth: true
        Text {
            Layout.fillWidth: true
            objectName: "phoneError"
            visible: validation.hasError
            text: validation.errorMessage
            textFormat: Text.PlainText
            color: root.errorColor
            font.pixelSize: root.fontPixelSize * 0.85
        }
        Text {
            // The length counter, while the field is enabled and has a limit.
            objectName: "counter"
            visible: input.enabled && phoneState.maxLength > 0
            text: input.length + "/" + phoneState.maxLength
            color: root.inactiveTextColor
            font.pixelSize: root.fontPixelSize * 0.8
            Layout.alignment: Qt.AlignRight
        }
    }

    Timer {
        id: reportTimer
        interval: 0
        onTriggered: root.changed(phoneState.numberFor(input.text))
    }
}
