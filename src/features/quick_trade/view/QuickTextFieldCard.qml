pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.QuickTrade

// One amount of the form: its label and the coin's available balance, the coin picker and the amount field with
// arrow-key stepping; under the spending card, the balance error.
Rectangle {
    id: root

    // The spending card; the receiving card otherwise.
    required property bool convert
    readonly property QuickTradeViewModel vm: QuickTradeViewModel
    readonly property string coinCode: root.convert ? root.vm.convertCode : root.vm.toCode
    readonly property real available: root.convert ? root.vm.convertAvailable : root.vm.toAvailable
    readonly property bool focused: field.activeFocus
    readonly property alias field: field

    implicitHeight: content.implicitHeight + Responsive.responsiveSize * 3
    radius: 14
    border.width: root.focused ? 2 : 1
    border.color: root.focused ? Theme.highlightColor : hover.hovered ? Theme.textColor : Theme.inactiveColor
    color: (root.focused || Responsive.isMobile) ? Qt.darker(KitColors.or(Theme.sidebarPopupColor, "#303030"), 1.05)
                                                 : Qt.alpha(Theme.baseBackgroundColor, 0.5)

    HoverHandler {
        id: hover
    }

    ColumnLayout {
        id: content
        anchors.fill: parent
        anchors.margins: Responsive.responsiveSize * 1.5
        spacing: Responsive.responsiveSize

        RowLayout {
            Layout.fillWidth: true
            BaseText {
                objectName: root.convert ? "convertLabel" : "toLabel"
                text: root.convert ? "CONVERT" : "to"
                fontWeight: Font.Black
                textAlign: "start"
            }
            Item { Layout.fillWidth: true }
            BaseText {
                objectName: root.convert ? "convertBalance" : "toBalance"
                text: Translations.revision >= 0 ? Translations.tr("CURRENCY_BALANCE_TEXT") + ": {1}" : ""
                translated: false
                textAlign: "end"
                textStyleType: TextStyleTypes.MediumLabel
                replaceValues: [{ value: root.coinCode.toUpperCase() }, {
                    value: root.vm.formatValue(root.available, root.coinCode),
                    style: { color: Theme.highlightColor },
                    onTap: () => root.vm.tapBalance(root.convert)
                }]
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Responsive.responsiveSize
            QuickCoinPicker {
                objectName: root.convert ? "convertPicker" : "toPicker"
                convert: root.convert
                Layout.preferredWidth: Responsive.responsiveSize * (Responsive.isMobile ? 35 : 20)
            }
            TextField {
                id: field
                objectName: root.convert ? "convertField" : "toField"
                Layout.fillWidth: true
                text: root.convert ? root.vm.convertText : root.vm.toText
                placeholderText: "0"
                Accessible.name: Translations.revision >= 0
                                 ? Translations.tr(root.convert ? "CONVERT" : "to") + " " + root.coinCode.toUpperCase() : ""
                placeholderTextColor: fieldHover.hovered ? Theme.textColor : Theme.inactiveTextColor
                horizontalAlignment: TextInput.AlignRight
                inputMethodHints: Qt.ImhFormattedNumbersOnly
                color: Theme.textColor
                font.family: Responsive.isMobile ? "Open Sans" : TextStyles.font(TextStyleTypes.SmallTitle, Responsive.windowWidth, Responsive.windowHeight).family
                font.pixelSize: Responsive.isMobile ? Responsive.responsiveSize * 6.7
                                                    : TextStyles.fontSize(TextStyleTypes.SmallTitle, Responsive.windowWidth, Responsive.windowHeight)
                validator: RegularExpressionValidator {
                    regularExpression: root.convert ? root.vm.convertPattern : root.vm.toPattern
                }
                background: Rectangle {
                    color: root.focused ? Qt.alpha(Theme.baseBackgroundColor, 0.8) : "transparent"
                    Rectangle {
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.bottom: parent.bottom
                        height: 1
                        visible: field.activeFocus
                        color: Theme.textColor
                    }
                }
                rightPadding: loading.visible ? loading.width + Responsive.responsiveSize : Responsive.responsiveSize * 0.5
                onTextEdited: root.convert ? root.vm.editConvert(field.text) : root.vm.editTo(field.text)
                Keys.onUpPressed: event => event.accepted = root.act(FieldIntents.intentOf(event.key, event.modifiers))
                Keys.onDownPressed: event => event.accepted = root.act(FieldIntents.intentOf(event.key, event.modifiers))

                HoverHandler {
                    id: fieldHover
                }
                BusyIndicator {
                    id: loading
                    objectName: root.convert ? "convertLoading" : "toLoading"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    width: Responsive.responsiveSize * (Responsive.isMobile ? 5 : 3.2)
                    height: width
                    running: visible
                    visible: root.vm.isFetching && (root.vm.fetchingToNew !== root.convert)
                }
            }
        }
        CustomFieldError {
            objectName: "balanceError"
            Layout.alignment: Qt.AlignRight
            visible: root.convert && root.vm.hasConvertError
            horizontalAlignment: Qt.AlignRight
            text: Translations.revision >= 0 && root.vm.hasConvertError
                  ? Translations.tr(root.vm.convertErrorKey).replace("{0}", root.vm.formatValue(root.vm.convertErrorAmount, root.vm.convertCode))
                  : ""
        }
    }

    // The amount binds only the increment and decrement intents: one step of the coin's increment.
    function act(intent: int): bool {
        if (intent !== FieldIntents.IncrementIntent && intent !== FieldIntents.DecrementIntent)
            return false;
        root.vm.stepField(root.convert, intent === FieldIntents.IncrementIntent);
        return true;
    }
}
