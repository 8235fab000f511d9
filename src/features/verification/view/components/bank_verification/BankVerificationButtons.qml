pragma ComponentBehavior: Bound
import QtQuick
import Mirvex.Verification

// Under the bank form: back to the overview, and submit while the form is valid. A refused submission is shown by
// the error dialog and leaves the form filled.
FormButtons {
    id: root

    readonly property VerificationViewModel vm: VerificationViewModel

    backName: "bankBack"
    submitName: "bankSubmit"
    canSubmit: root.vm.canSubmitBank
    submitting: root.vm.bankSubmitting
    backAction: () => root.vm.updateScreenTypeValue(0)
    submitAction: () => root.vm.submitBankAction()
}
