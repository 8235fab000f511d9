pragma ComponentBehavior: Bound
import QtQuick
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Verification

// The selected step's action: the identity check at the outside page, the phone form, or the bank form (the
// identity step first while identity is not accepted).
ActionButton {
    id: root

    required property int step
    readonly property VerificationViewModel vm: VerificationViewModel

    objectName: "verifyButton"
    text: root.vm.actionTexts[root.step] ?? ""
    busy: root.step === 2 && root.vm.identityLoading
    action: () => {
        if (root.step === 2)
            root.vm.identityAction();
        else if (root.step === 1)
            root.vm.updateScreenTypeValue(1);
        else if (root.step === 3) {
            if (root.vm.identityIsAccepted)
                root.vm.updateScreenTypeValue(2);
            else
                root.vm.updateOptionIndex(2);
        }
    }
}
