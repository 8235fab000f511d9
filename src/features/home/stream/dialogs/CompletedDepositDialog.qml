pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Dialogs

// A deposit has arrived: the coin's name, its icon and the amount. The button closes with true.
DialogFrame {
    id: root

    property string fullName
    property string amountText: "0"
    property string coinIcon

    accessibleName: titleText.shownText

    titleData: [
        ColumnLayout {
            Layout.fillWidth: true
            Layout.topMargin: Responsive.sizedHeight(Responsive.LowMed)
            spacing: Responsive.sizedHeight(Responsive.ExtremeLow)
            BaseImage {
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: implicitWidth
                Layout.preferredHeight: implicitHeight
                path: IconKeys.revision >= 0 ? IconKeys.named("depositCompleted") : ""
                color: Theme.textColor
                heightFactor: Responsive.isMobile ? 8 : 15
            }
            BaseText {
                id: titleText
                objectName: "titleText"
                Layout.fillWidth: true
                text: "NOTIFICATIONS_DEPOSITS_TITLE_RECEIVED"
                replaceValues: [{
                        value: root.fullName
                    }]
                capitalizeAllWords: true
                textStyleType: TextStyleTypes.MediumTitle
            }
            CustomDivider {
                Layout.fillWidth: true
                Layout.preferredHeight: implicitHeight
                thickness: 1.2
                customIndent: 15
            }
        }
    ]
    contentData: [
        ColumnLayout {
            Layout.fillWidth: true
            Layout.margins: Responsive.sizedWidth(Responsive.Low)
            spacing: Responsive.sizedHeight(Responsive.Low)
            RowLayout {
                Layout.fillWidth: true
                spacing: Responsive.sizedWidth(Responsive.ExtremeLow)
                NotFittedText {
                    objectName: "subtitleText"
                    Layout.fillWidth: true
                    text: "NOTIFICATIONS_DEPOSITS_SUBTITLE_RECEIVED"
                    replaceValues: [{
                        value: root.fullName
                    }]
                    maxLines: 4
                }
                BaseImage {
                    objectName: "helpMark"
                    Layout.preferredWidth: implicitWidth
                    Layout.preferredHeight: implicitHeight
                    path: IconKeys.revision >= 0 ? IconKeys.named("questionMark") : ""
                    color: Theme.highlightColor
                    heightFactor: 3
                    PressArea {
                        name: "Help"
                        onActivated: {
                            // Closes with true like the button; the opener then shows the help dialog.
                            if (root.route)
                                root.route.close("help");
                        }
                    }
                }
            }
            RowLayout {
                Layout.alignment: Qt.AlignHCenter
                spacing: Responsive.sizedWidth(Responsive.Low)
                BaseImage {
                    Layout.preferredWidth: implicitWidth
                    Layout.preferredHeight: implicitHeight
                    path: root.coinIcon
                    isCoin: true
                    heightFactor: 6
                }
                BaseText {
                    objectName: "amountText"
                    text: root.amountText
                    translated: false
                    textStyleType: TextStyleTypes.LargeDisplay
                    style: ({
                            pixelSize: Responsive.responsiveSize * 12.6
                        })
                }
            }
        }
    ]
    actionData: [
        DialogAction {
            objectName: "okayAction"
            text: "notifications_buttons_okay"
            action: () => {
                if (root.route)
                    root.route.close(true);
            }
        }
    ]
}
