import QtQuick
import Mirvex.Verification

// The selected step's button, centred under the card.
Item {
    implicitHeight: button.implicitHeight

    VerifyButton {
        id: button
        anchors.horizontalCenter: parent.horizontalCenter
        step: VerificationViewModel.optionIndex
    }
}
