pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets

// The quote countdown: remaining seconds and a bar that fills from the right as time runs out; then the expiry
// text in orange. `complete` is emitted exactly once, when the time is over.
Item {
    id: root

    required property int remainingMs
    property int totalMs: 60000
    property string remainingText: "QUOTE_REMAINING_SECONDS"
    property string expiredText: "QUOTE_EXPIRED_DIALOG"
    readonly property color expiredColor: "#FE9D00"
    readonly property alias controller: countdown
    readonly property bool expired: countdown.expired

    signal complete()

    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight

    CountdownController {
        id: countdown
        totalMs: root.totalMs
        remainingMs: root.remainingMs
        onCompleted: root.complete()
    }
    Component.onCompleted: countdown.start()

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: 0

        RowLayout {
            spacing: Responsive.responsiveWidth(0.8, 1.4)
            Layout.bottomMargin: countdown.expired ? Responsive.sizedHeight(Responsive.isMobile ? Responsive.Low
                                                                                                 : Responsive.LowMed)
                                                   : 0
            BaseIcon {
                icon: "timer_outlined"
                size: Responsive.responsiveSize * (Responsive.isMobile ? 4.5 : 3.4)
                color: countdown.expired ? root.expiredColor : Theme.textColor
            }
            NotFittedText {
                Layout.fillWidth: true
                // The form of the count: "1 second", "5 seconds", or the language's own forms.
                text: countdown.expired ? root.expiredText
                                        : Translations.revision >= 0
                                          ? Translations.pluralKey(root.remainingText, countdown.remainingSeconds)
                                          : root.remainingText
                replaceValues: countdown.expired ? [] : [{ value: String(countdown.remainingSeconds) }]
                textStyleType: TextStyleTypes.LargeLabel
                maxLines: 4
                color: countdown.expired ? root.expiredColor : Theme.textColor
            }
        }
        Item {
            visible: !countdown.expired
            Layout.preferredHeight: Responsive.responsiveHeight(1.6, 3.0)
        }
        Item {
            id: bar
            visible: !countdown.expired
            Layout.fillWidth: true
            Layout.preferredHeight: Responsive.responsiveSize * 0.6
            Accessible.role: Accessible.ProgressBar
            Accessible.name: "Linear progress indicator"
            // Filled part grows from the right edge.
            Rectangle {
                anchors.right: parent.right
                height: parent.height
                width: parent.width * countdown.progress
                color: KitColors.or(Theme.textColor, "#ffffff")
            }
        }
    }
}
