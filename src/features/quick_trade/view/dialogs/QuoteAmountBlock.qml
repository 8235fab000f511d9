pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets

// One side of the quote: a divider, the label, and the coin's picture beside the amount as typed and the coin's code.
ColumnLayout {
    id: root

    property string label
    property string code
    property string logo
    property string amount

    readonly property real iconFactor: Responsive.isMobile ? 4 : 9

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
        textAlign: "start"
    }
    // At the end of the row: the coin's picture beside the amount, then the coin's code. A long amount shrinks
    // in its own room rather than running over the picture.
    Row {
        id: row
        Layout.alignment: Qt.AlignRight
        spacing: Responsive.responsiveWidth(1.2)
        BaseImage {
            id: icon
            objectName: root.objectName + "Icon"
            anchors.verticalCenter: parent.verticalCenter
            path: {
                void IconKeys.revision;
                return IconKeys.coin(root.code, root.logo);
            }
            isCoin: true
            heightFactor: root.iconFactor
        }
        BaseText {
            id: amountText
            objectName: root.objectName + "Text"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, Math.min(implicitWidth, root.width - icon.width - code.width - 2 * row.spacing))
            text: root.amount
            translated: false
            textStyleType: TextStyleTypes.MediumDisplay
            style: ({ pixelSize: Responsive.responsiveSize * 10 })
            textAlign: "end"
        }
        BaseText {
            id: code
            objectName: root.objectName + "Code"
            anchors.verticalCenter: amountText.verticalCenter
            text: root.code.toUpperCase()
            translated: false
            textStyleType: TextStyleTypes.LargeTitle
            color: Theme.inactiveTextColor
        }
    }
}
