pragma ComponentBehavior: Bound
import QtQuick
import Mirvex.Core
import Mirvex.Widgets

// A shipped SVG drawing under assets/static/, sized by its factors, with a placeholder while it loads.
Item {
    id: root

    property string path
    property var color: undefined
    property var widthFactor: undefined
    property var heightFactor: undefined
    property bool isCircle: true
    property bool forceTextColor: false

    readonly property bool hasWidth: root.widthFactor !== undefined && root.widthFactor !== null
    readonly property bool hasHeight: root.heightFactor !== undefined && root.heightFactor !== null
    readonly property var tint: KitColors.valid(root.color) ? root.color
                                : (root.forceTextColor ? Theme.textColor : undefined)
    readonly property bool ready: KitColors.valid(root.tint) ? tinted.status === TintedImage.Ready
                                                              : plain.status === Image.Ready
    readonly property bool loading: KitColors.valid(root.tint) ? tinted.status === TintedImage.Loading
                                                                : plain.status === Image.Loading

    implicitWidth: root.hasWidth ? Responsive.responsiveWidth(root.widthFactor)
                 : root.hasHeight ? root.implicitHeight * root.aspect : 24
    implicitHeight: root.hasHeight ? Responsive.responsiveHeight(root.heightFactor)
                  : root.hasWidth ? root.implicitWidth / root.aspect : 24
    readonly property real pixelRatio: Screen.devicePixelRatio
    // 512 x 512 pixels and more.
    readonly property int largeDrawingPixels: 262144
    readonly property size pictureSize: KitColors.valid(root.tint) ? tinted.implicitPictureSize
                                                                   : Qt.size(plain.implicitWidth, plain.implicitHeight)
    readonly property real aspect: root.pictureSize.width > 0 && root.pictureSize.height > 0
                                   ? root.pictureSize.width / root.pictureSize.height : 1

    // The pixels the drawing covers, taken once the size has stopped changing: a layout settles over several
    // passes, and each new source size renders the drawing again. Nothing is rendered at a size of zero.
    property int renderWidth: 0
    property int renderHeight: 0
    // The source is cleared while both sides and the cache flag change, then set last: one render, at the new size.
    property bool sized: false
    function takeSize() {
        const w = Math.ceil(root.width * root.pixelRatio);
        const h = Math.ceil(root.height * root.pixelRatio);
        if (w <= 0 || h <= 0 || (w === root.renderWidth && h === root.renderHeight))
            return;
        root.sized = false;
        root.renderWidth = w;
        root.renderHeight = h;
        root.sized = true;
    }
    onWidthChanged: Qt.callLater(root.takeSize)
    onHeightChanged: Qt.callLater(root.takeSize)
    onPixelRatioChanged: Qt.callLater(root.takeSize)
    Component.onCompleted: root.takeSize()

    Image {
        id: plain
        anchors.fill: parent
        visible: !KitColors.valid(root.tint)
        source: KitColors.valid(root.tint) || !root.sized ? "" : ImageKinds.assetUrl(root.path)
        // Rendered at the pixels it covers; a large drawing is not kept in the shared cache once it goes. Both
        // follow the size asked for, not the Image's own source size, which a load changes.
        sourceSize.width: root.renderWidth
        sourceSize.height: root.renderHeight
        cache: root.renderWidth * root.renderHeight < root.largeDrawingPixels
        fillMode: Image.PreserveAspectFit
        smooth: true
    }
    TintedImage {
        id: tinted
        anchors.fill: parent
        visible: KitColors.valid(root.tint)
        source: KitColors.valid(root.tint) ? ImageKinds.assetUrl(root.path) : ""
        color: KitColors.or(root.tint, "transparent")
    }
    // Only while it loads: a drawing that failed shows nothing rather than pulsing for ever.
    ImagePlaceholder {
        anchors.fill: parent
        visible: root.loading
        isCircle: root.isCircle
        delay: 1
    }
}
