pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.ProTrade

// A coin icon beside a title and a subtitle, with placeholders until the home data is ready.
RowLayout {
    id: root

    property bool ready: false
    property string coinIcon: ""
    property string title: ""
    property string subtitle: ""
    property int delayMs: 300
    property real iconWidthFactor: 8
    property var tapAction: null
    property var color: undefined

    spacing: Responsive.responsiveSize * (Responsive.isMobile ? 0.5 : 1.2)

    Image {
        visible: root.ready
        source: root.coinIcon
        Layout.preferredWidth: Responsive.responsiveSize * root.iconWidthFactor * 0.5
        Layout.preferredHeight: Layout.preferredWidth
        fillMode: Image.PreserveAspectFit
    }
    ShimmeredWidget {
        visible: !root.ready
        circle: true
        widthFactor: 5
        heightFactor: 5
        millisecondsDelay: root.delayMs
    }
    ColumnLayout {
        visible: root.ready
        Layout.fillWidth: true
        spacing: 0
        Text {
            objectName: "pairTitle"
            text: root.title
            textFormat: Text.PlainText
            font.underline: root.tapAction !== null
            color: KitColors.or(root.color, KitColors.or(Theme.textColor, "white"))
            font.pixelSize: TextStyles.fontSize(TextStyleTypes.LargeBody, Responsive.windowWidth, Responsive.windowHeight)
            PressArea {
                enabled: root.tapAction !== null
                visible: root.tapAction !== null
                name: root.title
                role: Accessible.Link
                onActivated: KitActions.run(root.tapAction)
            }
        }
        Text {
            objectName: "pairSubtitle"
            text: root.subtitle
            textFormat: Text.PlainText
            color: KitColors.or(Theme.inactiveTextColor, "grey")
            font: TextStyles.font(TextStyleTypes.MediumLabel, Responsive.windowWidth, Responsive.windowHeight)
        }
    }
    ShimmeredWidget {
        visible: !root.ready
        Layout.fillWidth: true
        Layout.margins: Responsive.sizedWidth(Responsive.Low)
        heightFactor: 4
        millisecondsDelay: root.delayMs
    }
}
