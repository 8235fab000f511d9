pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets

// The wallet row's label-and-icon button: underlined capitals in the highlight colour, `hoveredColor` while
// hovered; framed in the highlight colour when `bordered`.
Rectangle {
    id: root

    property var tapAction: null
    property string label
    property bool bordered: false
    property var hoverColor: undefined
    property var hoveredColor: undefined
    property int alignment: Qt.AlignHCenter
    property string iconPath: ""
    // What a reader calls the button where its label alone does not tell rows apart ("DEPOSIT BTC").
    property string accessibleName: ""
    readonly property bool isHovered: area.containsMouse

    implicitWidth: row.implicitWidth + 14
    implicitHeight: Responsive.responsiveSize * (Responsive.isMobile ? 6.8 : 5.8)
    radius: 4
    color: root.isHovered ? KitColors.alpha(KitColors.or(root.hoverColor, KitColors.or(Theme.highlightColor, "#0066b4")), 0.15)
                          : "transparent"
    border.width: root.bordered ? 0.85 : 0
    border.color: KitColors.alpha(KitColors.or(Theme.highlightColor, "transparent"), typeof root.tapAction === "function" ? 1 : 0.4)

    RowLayout {
        id: row
        anchors.verticalCenter: parent.verticalCenter
        x: root.alignment === Qt.AlignLeft ? 7 : root.alignment === Qt.AlignRight ? root.width - width - 7
                                                                                   : (root.width - width) / 2
        spacing: Responsive.responsiveWidth(0.8, 1.0)
        BaseText {
            id: labelText
            text: root.label
            capitalizeAll: true
            underline: true
            textStyleType: TextStyleTypes.LargeLabel
            style: Responsive.isMobile ? ({ pixelSize: Responsive.responsiveSize * 3 }) : null
            color: root.isHovered ? KitColors.or(root.hoveredColor, Theme.textColor) : Theme.highlightColor
        }
        // Built in place: Qt 6.4 refuses a bound inline component that a Loader builds inside another file's
        // delegate, and the icon went missing there.
        BaseImage {
            id: icon
            objectName: "buttonIcon"
            visible: root.iconPath !== ""
            path: visible ? root.iconPath : ""
            heightFactor: Responsive.isMobile ? 0.9 : 2.0
            // A shipped drawing is one plain shape: it takes the text colour so it shows on either theme; a kit's
            // picture keeps its own colours.
            forceTextColor: icon.kind === ImageKinds.AssetSvg
        }
    }
    PressArea {
        id: area
        hoverEnabled: true
        clearsFocus: false
        name: root.accessibleName !== "" ? root.accessibleName : labelText.shownText
        markRadius: root.radius
        onActivated: KitActions.run(root.tapAction)
    }
}
