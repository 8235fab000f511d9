pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.CreditCard

// The Banxa edition's payment methods as chips, the selected one filled; shown while a market pair is held.
ColumnLayout {
    id: root

    readonly property CreditCardViewModel vm: CreditCardViewModel

    visible: root.vm.isBanxa && root.vm.hasMarketPair
    spacing: Responsive.sizedHeight(Responsive.ExtremeLow)

    BaseText {
        objectName: "selectPaymentMethod"
        Layout.alignment: Qt.AlignHCenter
        text: "SELECT_PAYMENT_METHOD"
        textAlign: "center"
    }
    Flow {
        objectName: "methodChips"
        Layout.fillWidth: true
        spacing: Responsive.responsiveSize * 1.5

        Repeater {
            model: root.vm.paymentMethods
            delegate: Rectangle {
                id: chip

                required property var modelData
                required property int index
                readonly property bool selected: chip.index === root.vm.selectedPaymentIndex

                objectName: "methodChip" + chip.index
                implicitWidth: chipColumn.implicitWidth + Responsive.responsiveSize * 4
                implicitHeight: chipColumn.implicitHeight + Responsive.responsiveSize * 2
                radius: 10
                border.width: 0.8
                border.color: KitColors.or(Theme.textColor, "white")
                color: KitColors.alpha(KitColors.or(Theme.inactiveColor, "grey"), chip.selected ? 1 : 0.5)

                ColumnLayout {
                    id: chipColumn
                    anchors.centerIn: parent
                    spacing: Responsive.responsiveSize * 0.5
                    BaseImage {
                        Layout.alignment: Qt.AlignHCenter
                        visible: String(chip.modelData.logoUrl ?? "") !== ""
                        path: String(chip.modelData.logoUrl ?? "")
                        heightFactor: 3
                    }
                    BaseText {
                        Layout.alignment: Qt.AlignHCenter
                        text: String(chip.modelData.name ?? "")
                        translated: false
                        textStyleType: TextStyleTypes.LargeLabel
                        color: Theme.textColor
                    }
                }
                TransparentInkWell {
                    objectName: "methodPress" + chip.index
                    name: String(chip.modelData.name ?? "")
                    role: Accessible.RadioButton
                    checkable: true
                    checked: chip.selected
                    markRadius: 10
                    tapAction: () => root.vm.selectPaymentAt(chip.index)
                }
            }
        }
    }
}
