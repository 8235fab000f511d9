pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets

// One side of the quote: a divider, the label, and the coin's icon beside the amount as typed.
ColumnLayout {
    id: root

    property string label
    property string code
    property string logo
    property string amount

    spacing: Responsive.sizedHeight(Responsive.ExtremeLow)

    CustomDivider {
        Layout.fillWidth: true
        color: Theme.textColor
        customIndent: 0
        endIndent: 0
    }
    BaseText {
        Layout.fillWidth: true
        text: root.label
        textAlign: "left"
    }
    RowLayout {
        Layout.alignment: Qt.AlignRight
        Layout.maximumWidth: root.width
        spacing: Responsive.responsiveWidth(1.2)
        BaseImage {
            Layout.preferredWidth: implicitWidth
            Layout.preferredHeight: implicitHeight
            path: {
                void IconKeys.revision;
                return IconKeys.coin(root.code, root.logo);
            }
            isCoin: true
            heightFactor: Responsive.isMobile ? 4 : 9
        }
        BaseText {
            objectName: root.objectName + "Text"
            Layout.fillWidth: true
            Layout.maximumWidth: implicitWidth
            text: root.amount
            translated: false
            textStyleType: TextStyleTypes.MediumDisplay
            style: ({ pixelSize: Responsive.responsiveSize * 10 })
            textAlign: "right"
        }
    }
}
