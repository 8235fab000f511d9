pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Verification

// "Code expires in 60 seconds", counting down from the moment it shows; on the tick after 0 the view model's
// countdown flag clears, which disables the code field and the submit button.
RowLayout {
    id: root

    required property VerificationViewModel vm
    readonly property alias countdown: countdown

    objectName: "phoneCountdown"
    spacing: Responsive.responsiveWidth(1)

    PhoneCountdown {
        id: countdown
        viewModel: root.vm
        Component.onCompleted: countdown.start()
    }
    Component.onDestruction: countdown.stop()

    BaseText {
        objectName: "countdownText"
        translated: false
        text: (Translations.revision >= 0 ? Translations.tr("USER_VERIFICATION_CODE_EXPIRES_IN") : "") + " "
              + countdown.secondsLeft + " " + (Translations.revision >= 0 ? Translations.tr("SECONDS") : "")
        textStyleType: TextStyleTypes.LargeLabel
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    BaseImage {
        path: IconKeys.revision >= 0 ? IconKeys.named("pendingTime") : ""
        widthFactor: 2.2
        color: Theme.textColor
    }
}
