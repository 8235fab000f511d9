pragma ComponentBehavior: Bound
import QtQuick
import Mirvex.Core
import Mirvex.Widgets

// A fetched SVG drawing; a placeholder of the converted factors stands in while it loads.
Item {
    id: root

    property string url
    property var color: undefined
    property var widthFactor: undefined
    property var heightFactor: undefined
    property int delayFactor: 0
    property bool isCircle: true
    property bool forceTextColor: false

    readonly property bool hasWidth: root.widthFactor !== undefined && root.widthFactor !== null
    readonly property bool hasHeight: root.heightFactor !== undefined && root.heightFactor !== null
    readonly property real convertedHFactor: (root.hasHeight ? root.heightFactor : (root.hasWidth ? root.widthFactor : 5))
                                             * (Responsive.isMobile ? 1.1 : 1)
    readonly property real convertedWFactor: (root.hasWidth ? root.widthFactor : (root.hasHeight ? root.heightFactor : 5))
                                             * (Responsive.isMobile ? 1.4 : 1)
    readonly property var tint: KitColors.valid(root.color) ? root.color
                                : (root.forceTextColor ? Theme.textColor : undefined)
    readonly property int status: KitColors.valid(root.tint)
                                  ? (tinted.status === TintedImage.Ready ? Image.Ready
                                     : tinted.status === TintedImage.Error ? Image.Error : Image.Loading)
                                  : (root.gaveUp ? Image.Error : plain.status)
    // A fetch that neither arrives nor fails well past the transfer time-out is given up, so the placeholder comes
    // to rest: a reload for a new size can strand the request it replaced inside the picture loader.
    property bool gaveUp: false

    onUrlChanged: root.gaveUp = false

    implicitWidth: root.hasWidth ? Responsive.responsiveWidth(root.widthFactor)
                                 : Responsive.responsiveSize * root.convertedWFactor
    implicitHeight: root.hasHeight ? Responsive.responsiveHeight(root.heightFactor)
                                   : Responsive.responsiveSize * root.convertedHFactor

    Image {
        id: plain
        anchors.fill: parent
        visible: !KitColors.valid(root.tint)
        source: KitColors.valid(root.tint) || root.gaveUp ? "" : root.url
        // Rendered at the pixels it covers, sharp at the screen's pixel ratio.
        sourceSize.width: Math.max(1, Math.ceil(root.width * Screen.devicePixelRatio))
        sourceSize.height: Math.max(1, Math.ceil(root.height * Screen.devicePixelRatio))
        fillMode: Image.PreserveAspectFit
        asynchronous: true
        smooth: true
    }
    Timer {
        interval: 20000
        running: !root.gaveUp && !KitColors.valid(root.tint) && plain.status === Image.Loading
        onTriggered: root.gaveUp = true
    }
    TintedImage {
        id: tinted
        anchors.fill: parent
        visible: KitColors.valid(root.tint)
        source: KitColors.valid(root.tint) ? root.url : ""
        color: KitColors.or(root.tint, "transparent")
    }
    Item {
        visible: root.status === Image.Loading
        anchors.centerIn: parent
        width: Responsive.responsiveSize * root.convertedWFactor
        height: Responsive.responsiveSize * root.convertedHFactor
        ImagePlaceholder {
            anchors.fill: parent
            isCircle: root.isCircle
            delay: root.delayFactor
            scale: Responsive.isMobile ? 1 : 0.75
            transform: Translate { y: Responsive.isMobile ? 0 : -root.convertedHFactor / 18 }
        }
    }
}
