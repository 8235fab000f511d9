pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.ProTrade

// The order form: the trigger price (stop orders), the price (limit tab) and the size with the balance link.
// Tab goes through the fields and the balance link in reading order, Enter from field to field; Enter in the size
// field presses the submit button.
ColumnLayout {
    id: root

    required property OrderEntryState entry
    required property bool isStops
    required property bool isMarket
    // The panel's submit button: pressed from the size field, reached with Tab after it.
    property ActionButton submitButton: null

    function translate(key: string): string {
        return Translations.revision >= 0 ? Translations.tr(key) : key
    }
    function message(field: int): string {
        void Translations.revision
        void root.entry.revision
        return root.entry.fieldMessage(field)
    }
    // Moves the focus on from a field; false when there is no next field.
    function focusNext(field: int): bool {
        if (field === OrderEntryState.TriggerPrice) {
            if (!root.isStops)
                return false
            (root.isMarket ? sizeField : priceField).input.forceActiveFocus()
            return true
        }
        if (field === OrderEntryState.Price) {
            if (root.isMarket)
                return false
            Qt.callLater(() => sizeField.input.forceActiveFocus())
            return true
        }
        return false
    }
    function pressSubmit(): void {
        if (root.submitButton && root.submitButton.enabled)
            root.submitButton.localOnPressed()
    }
    // The field's actions for its key intents: step the value up or down; Tab after the size goes to the submit
    // button when it can be pressed (elsewhere the field moves the focus on by itself).
    function act(field: int, intent: int): void {
        if (intent === FieldIntents.IncrementIntent || intent === FieldIntents.DecrementIntent)
            root.entry.step(field, intent === FieldIntents.IncrementIntent)
        else if (intent === FieldIntents.TabIntent && field === OrderEntryState.Size && root.submitButton
                 && root.submitButton.enabled)
            root.submitButton.forceActiveFocus()
    }

    spacing: Responsive.responsiveSize * 0.8

    component FieldLabel: Text {
        textFormat: Text.PlainText
        color: KitColors.or(Theme.textColor, "white")
        font: TextStyles.font(TextStyleTypes.MediumLabel, Responsive.windowWidth, Responsive.windowHeight)
    }

    FieldLabel {
        visible: root.isStops
        text: root.translate("TRIGGER_PRICE")
    }
    OrderTypeFormField {
        id: triggerField
        objectName: "triggerField"
        accessibleName: root.translate("TRIGGER_PRICE")
        visible: root.isStops
        Layout.fillWidth: true
        text: root.entry.viewModel ? root.entry.viewModel.triggerPriceText : ""
        hintText: "0"
        decimals: root.entry.priceDecimals
        errorText: root.message(OrderEntryState.TriggerPrice)
        onEdited: text => root.entry.setFieldText(OrderEntryState.TriggerPrice, text)
        onIntentInvoked: intent => root.act(OrderEntryState.TriggerPrice, intent)
        onSubmitted: root.focusNext(OrderEntryState.TriggerPrice)
    }
    FieldLabel {
        visible: !root.isMarket
        text: root.translate("PRICE")
    }
    OrderTypeFormField {
        id: priceField
        objectName: "priceField"
        accessibleName: root.translate("PRICE")
        visible: !root.isMarket
        Layout.fillWidth: true
        text: root.entry.viewModel ? root.entry.viewModel.priceText : ""
        hintText: "0"
        decimals: root.entry.priceDecimals
        errorText: root.message(OrderEntryState.Price)
        onEdited: text => root.entry.setFieldText(OrderEntryState.Price, text)
        onIntentInvoked: intent => root.act(OrderEntryState.Price, intent)
        onSubmitted: root.focusNext(OrderEntryState.Price)
    }
    RowLayout {
        Layout.fillWidth: true
        FieldLabel {
            text: root.translate("SIZE")
        }
        Item {
            Layout.fillWidth: true
        }
        Text {
            objectName: "balanceLink"
            text: root.entry.balanceText
            textFormat: Text.PlainText
            color: KitColors.or(Theme.highlightColor, "white")
            font: TextStyles.font(TextStyleTypes.MediumLabel, Responsive.windowWidth, Responsive.windowHeight)
            PressArea {
                objectName: "balanceLinkPress"
                enabled: parent.text !== ""
                name: parent.text
                role: Accessible.Link
                onActivated: root.entry.sliderMoved(4)
            }
        }
    }
    OrderTypeFormField {
        id: sizeField
        objectName: "sizeField"
        accessibleName: root.translate("SIZE")
        Layout.fillWidth: true
        text: root.entry.viewModel ? root.entry.viewModel.sizeText : ""
        hintText: "0.00"
        decimals: root.entry.sizeDecimals
        errorText: root.message(OrderEntryState.Size)
        onEdited: text => root.entry.setFieldText(OrderEntryState.Size, text)
        onIntentInvoked: intent => root.act(OrderEntryState.Size, intent)
        onSubmitted: root.pressSubmit()
    }
}
