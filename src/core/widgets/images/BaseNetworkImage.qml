pragma ComponentBehavior: Bound
import QtQuick
import Mirvex.Core
import Mirvex.Widgets

// A fetched bitmap: a placeholder until the first frame, then the picture (fit contain, tinted when a colour is
// given); a load that fails shows the outlined error icon and writes the error to the debug log.
Item {
    id: root

    property string url
    property var widthFactor: undefined
    property var heightFactor: undefined
    property var color: undefined
    property bool isCircle: true
    property bool forceTextColor: false

    readonly property bool hasWidth: root.widthFactor !== undefined && root.widthFactor !== null
    readonly property bool hasHeight: root.heightFactor !== undefined && root.heightFactor !== null
    readonly property var tint: KitColors.valid(root.color) ? root.color
                                : (root.forceTextColor ? Theme.textColor : undefined)
    readonly property int status: KitColors.valid(root.tint)
                                  ? (tinted.status === TintedImage.Ready ? Image.Ready
                                     : tinted.status === TintedImage.Error ? Image.Error : Image.Loading)
                                  : plain.status
    readonly property bool isLoading: root.status === Image.Loading || root.status === Image.Null
    readonly property bool failed: root.status === Image.Error

    implicitWidth: root.hasWidth ? Responsive.responsiveWidth(root.widthFactor)
                 : (root.failed ? errorIcon.implicitWidth : plain.implicitWidth)
    implicitHeight: root.hasHeight ? Responsive.responsiveHeight(root.heightFactor)
                  : (root.failed ? errorIcon.implicitHeight : plain.implicitHeight)

    onFailedChanged: {
        if (root.failed)
            console.debug("ERROR on BaseNetworkImage => Error: cannot load " + root.url + " - Stack: "
                          + (new Error().stack || ""));
    }

    Image {
        id: plain
        anchors.fill: parent
        visible: !KitColors.valid(root.tint) && !root.isLoading && !root.failed
        source: KitColors.valid(root.tint) ? "" : root.url
        fillMode: Image.PreserveAspectFit
        asynchronous: true
        smooth: true
        mipmap: true
    }
    TintedImage {
        id: tinted
        anchors.fill: parent
        visible: KitColors.valid(root.tint) && !root.isLoading && !root.failed
        source: KitColors.valid(root.tint) ? root.url : ""
        color: KitColors.or(root.tint, "transparent")
    }
    ImagePlaceholder {
        anchors.fill: parent
        visible: root.isLoading
        isCircle: root.isCircle
        delay: 1
    }
    BaseIcon {
        id: errorIcon
        anchors.centerIn: parent
        visible: root.failed
        icon: "error_outline"
        // Never larger than the box the picture was given, so it cannot cover the texts around it.
        size: Math.min(Responsive.responsiveSize * 12,
                       root.hasWidth ? Responsive.responsiveWidth(root.widthFactor) : Infinity,
                       root.hasHeight ? Responsive.responsiveHeight(root.heightFactor) : Infinity)
    }
}
