pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Verification

// The bank step's form: account type, bank name, holder and number (the Orun edition: card number and shaba
// number instead). Every field shows its check at once; the submit gate follows the whole form. Enter moves to
// the next field, and from the last one presses submit.
ColumnLayout {
    id: root

    readonly property VerificationViewModel vm: VerificationViewModel
    readonly property bool orun: root.vm.isOrun
    readonly property var labels: ["USER_VERIFICATION_ACCOUNT_TYPE", "USER_VERIFICATION_BANK_NAME",
                                   "USER_VERIFICATION_ACCOUNT_NAME", "USER_VERIFICATION_ACCOUNT_NUMBER"]
    // The fields' texts, in their order; every check passes exactly when the form is valid.
    property var texts: root.orun ? ["", ""] : ["", "", "", ""]
    readonly property bool valid: {
        for (let i = 0; i < root.texts.length; ++i)
            if (root.check(i, root.texts[i]) !== null)
                return false;
        return true;
    }

    function check(index: int, text: string): var {
        if (root.orun) {
            const length = index === 0 ? 16 : 27;
            return text.length === length ? null : "Must be equal to " + length + " characters";
        }
        return text.length > 0 ? null : (Translations.revision >= 0 ? Translations.tr("VALIDATIONS_REQUIRED") : "");
    }
    function edited(index: int, text: string): void {
        const next = root.texts.slice();
        next[index] = text;
        root.texts = next;
        if (root.orun) {
            if (index === 0)
                root.vm.setAccountName(text);
            else
                root.vm.setAccountNumber(text);
        } else if (index === 0) {
            root.vm.setAccountType(text);
        } else if (index === 1) {
            root.vm.setBankName(text);
        } else if (index === 2) {
            root.vm.setAccountName(text);
        } else {
            root.vm.setAccountNumber(text);
        }
    }

    objectName: "bankForm"
    spacing: Responsive.responsiveHeight(1, 1.5)

    onValidChanged: root.vm.setCanSubmitBank(root.valid)
    Component.onCompleted: root.vm.setCanSubmitBank(root.valid)
    Component.onDestruction: root.vm.setCanSubmitBank(false, false)

    RowLayout {
        Layout.fillWidth: true
        BaseText {
            Layout.fillWidth: true
            text: "USER_VERIFICATION_TITLE_BANK_ACCOUNT"
            textAlign: "start"
            textStyleType: TextStyleTypes.LargeTitle
            Accessible.role: Accessible.Heading
        }
        NeedHelpLink {}
    }
    Repeater {
        model: ["USER_VERIFICATION_BANK_VERIFICATION_TEXT_1", "USER_VERIFICATION_BANK_VERIFICATION_TEXT_2"]
        delegate: NotFittedText {
            required property string modelData
            Layout.fillWidth: true
            text: modelData
            textAlign: "start"
            maxLines: 6
            textStyleType: TextStyleTypes.LargeLabel
        }
    }
    Repeater {
        model: ["USER_VERIFICATION_BASE_WITHDRAWAL", "USER_VERIFICATION_BASE_DEPOSITS",
                "USER_VERIFICATION_WARNING_LIST_ITEM_3"]
        delegate: NotFittedText {
            required property string modelData
            Layout.fillWidth: true
            translated: false
            text: "•  " + (Translations.revision >= 0 ? Translations.tr(modelData) : "")
            textAlign: "start"
            textStyleType: TextStyleTypes.LargeLabel
        }
    }

    Repeater {
        id: fieldRows
        model: root.orun ? 2 : 4
        delegate: VerificationFieldRow {
            id: row
            required property int index
            readonly property alias fieldInput: input
            Layout.fillWidth: true
            label: root.orun ? (row.index === 0 ? "Card Number" : "Shaba Number") : root.labels[row.index]
            translateLabel: !root.orun
            CustomTextFormField {
                id: input
                objectName: "bankField" + row.index
                Layout.fillWidth: true
                maximumWidth: row.fieldWidth
                accessibleName: root.orun ? (row.index === 0 ? "Card Number" : "Shaba Number")
                                          : (Translations.revision >= 0 ? Translations.tr(root.labels[row.index]) : "")
                styleType: TextStyleTypes.SmallBody
                skipValidation: false
                translateHint: false
                formatterPreset: !root.orun ? FieldFormatting.None
                                 : row.index === 0 ? FieldFormatting.OrunCardNumber : FieldFormatting.OrunShabaNumber
                validator: text => root.check(row.index, text)
                onChanged: text => root.edited(row.index, text)
                onSubmitted: {
                    // Only the four-field form chains Enter: the Orun rows have no place in that chain.
                    if (root.orun)
                        return;
                    if (row.index < 3) {
                        const next = fieldRows.itemAt(row.index + 1);
                        if (next)
                            next.fieldInput.input.forceActiveFocus();
                    } else {
                        // As a press of the submit button: ignored while it is disabled or busy.
                        root.vm.submitBankAction();
                    }
                }
            }
        }
    }
}
