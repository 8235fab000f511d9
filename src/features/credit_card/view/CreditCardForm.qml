pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.ProTrade
import Mirvex.CreditCard

// The amount to pay with its currency, the amount's error line, and the coin to receive with the quoted amount.
// Every change of the amount or of a currency starts a new quote at once; the one running is dropped.
ColumnLayout {
    id: root

    readonly property CreditCardViewModel vm: CreditCardViewModel
    readonly property bool quoting: root.vm.isFetching
    // The quoted amount, written on the next turn once no quote runs and none failed.
    property string receiveText: ""

    function translate(key: string): string {
        return Translations.revision >= 0 ? Translations.tr(key) : key
    }
    function followQuote(): void {
        if (!root.vm.isFetching && root.vm.errorMessage === "")
            nextTurn.restart()
    }

    spacing: Responsive.sizedHeight(Responsive.ExtremeLow)

    Timer {
        id: nextTurn
        interval: 0
        onTriggered: root.receiveText = root.vm.quoteEstimateValue
    }
    Connections {
        target: root.vm
        function onChanged() {
            root.followQuote()
        }
    }
    Component.onCompleted: root.followQuote()

    RowLayout {
        objectName: "amountRow"
        Layout.fillWidth: true
        visible: root.vm.fiatCodes.length > 0
        spacing: Responsive.responsiveSize

        PopMenuButton {
            objectName: "fiatMenu"
            Layout.alignment: Qt.AlignVCenter
            items: root.vm.fiatCodes
            icons: root.vm.fiatIcons
            selected: root.vm.selectedFiat !== "" ? root.vm.selectedFiat : (root.vm.fiatCodes[0] ?? "")
            icon: root.vm.selectedFiatIcon
            forceDefaultIconColor: true
            onPicked: item => root.vm.selectFiat(item)
        }
        OrderTypeFormField {
            objectName: "amountField"
            Layout.fillWidth: true
            widthFactor: 200
            text: root.vm.amountText
            hintText: root.translate("CREDIT_CARD_FIELD1")
            accessibleName: root.translate("CREDIT_CARD_FIELD1")
            textAlign: TextInput.AlignRight
            onEdited: text => root.vm.amountText = text
        }
        // The receive row's spinner place, so that both fields line up.
        Item {
            implicitWidth: Responsive.responsiveSize * 4
        }
    }

    CustomFieldError {
        objectName: "amountError"
        Layout.fillWidth: true
        visible: root.vm.amountError !== ""
        text: root.vm.amountError
    }

    Item {
        implicitHeight: Responsive.sizedHeight(Responsive.Low)
    }

    RowLayout {
        objectName: "receiveRow"
        Layout.fillWidth: true
        visible: root.vm.coinCodes.length > 0
        spacing: Responsive.responsiveSize

        PopMenuButton {
            objectName: "coinMenu"
            Layout.alignment: Qt.AlignTop
            items: root.vm.coinCodes
            icons: root.vm.coinIcons
            selected: root.vm.selectedCoin !== "" ? root.vm.selectedCoin : (root.vm.coinCodes[0] ?? "")
            icon: root.vm.selectedCoinIcon
            forceDefaultIconColor: true
            onPicked: item => root.vm.selectCoin(item)
        }
        OrderTypeFormField {
            objectName: "receiveField"
            Layout.fillWidth: true
            widthFactor: 200
            text: root.receiveText
            readOnly: true
            hintText: root.quoting ? "" : root.translate("CREDIT_CARD_FIELD2")
            accessibleName: root.translate("CREDIT_CARD_FIELD2")
            textAlign: TextInput.AlignRight
            errorText: root.vm.errorMessage
        }
        Item {
            Layout.alignment: Qt.AlignTop
            implicitWidth: Responsive.responsiveSize * 4
            implicitHeight: Responsive.responsiveSize * 4
            NotCenteredIndicator {
                objectName: "quoteSpinner"
                visible: root.quoting
                sizeFactor: 4
            }
        }
    }
}
