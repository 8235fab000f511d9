pragma ComponentBehavior: Bound
import QtQuick
import Mirvex.Verification

// Under the phone form: back to the overview, and submit while a code is awaited.
FormButtons {
    id: root

    readonly property VerificationViewModel vm: VerificationViewModel

    backName: "phoneBack"
    submitName: "phoneSubmit"
    canSubmit: root.vm.isActiveTimer
    submitting: root.vm.phoneSubmitting
    backAction: () => root.vm.updateScreenTypeValue(0)
    submitAction: () => root.vm.submitPhoneAction()
}
