pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.QuickTrade

// The amount form: the spending card, the swap link, the receiving card and the quote's error line. A form built
// anew starts with empty fields.
ColumnLayout {
    id: root

    readonly property QuickTradeViewModel vm: QuickTradeViewModel

    spacing: Responsive.responsiveSize
    Component.onCompleted: root.vm.attachForm()

    QuickTextFieldCard {
        objectName: "convertCard"
        Layout.fillWidth: true
        convert: true
    }
    RowLayout {
        objectName: "switchLink"
        Layout.alignment: Qt.AlignRight
        Layout.margins: Responsive.responsiveSize * (Responsive.isMobile ? 1.6 : 2)
        spacing: Responsive.responsiveSize
        BaseText {
            text: "⋮"
            translated: false
            color: Theme.textColor
        }
        HoverEffectedWrapper {
            implicitWidth: switchRow.implicitWidth
            implicitHeight: switchRow.implicitHeight
            tapAction: () => root.vm.switchCoins()
            accessibleName: "Switch"
            RowLayout {
                id: switchRow
                BaseText {
                    text: "⇅"
                    translated: false
                    color: Theme.highlightColor
                    style: ({ pixelSize: Responsive.responsiveSize * (Responsive.isMobile ? 7.5 : 3.6) })
                }
                BaseText {
                    text: "Switch"
                    translated: false
                    color: Theme.highlightColor
                }
            }
        }
    }
    QuickTextFieldCard {
        objectName: "toCard"
        Layout.fillWidth: true
        convert: false
    }
    CustomFieldError {
        objectName: "formError"
        Layout.alignment: Qt.AlignRight
        visible: root.vm.errorMessage !== ""
        horizontalAlignment: Qt.AlignRight
        styleType: TextStyleTypes.LargeLabel
        text: root.vm.errorMessage
    }
}
