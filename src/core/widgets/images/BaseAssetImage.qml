pragma ComponentBehavior: Bound
import QtQuick
import Mirvex.Core
import Mirvex.Widgets

// A shipped bitmap under assets/static/. Both factors are width units so a square stays square; with neither it
// covers the space given. A bitmap that cannot be loaded shows the question-mark icon.
Item {
    id: root

    property string path
    property var color: undefined
    property var widthFactor: undefined
    property var heightFactor: undefined
    property real imageScale: 1
    property bool forceTextColor: false

    readonly property bool hasWidth: root.widthFactor !== undefined && root.widthFactor !== null
    readonly property bool hasHeight: root.heightFactor !== undefined && root.heightFactor !== null
    readonly property var tint: KitColors.valid(root.color) ? root.color
                                : (root.forceTextColor ? Theme.textColor : undefined)
    // No path is a missing picture, not a file to ask for: asking logs a decoding error on every show.
    readonly property bool failed: root.path === "" || (KitColors.valid(root.tint) ? tinted.status === TintedImage.Error
                                                                                   : plain.status === Image.Error)
    readonly property bool ready: KitColors.valid(root.tint) ? tinted.status === TintedImage.Ready
                                                              : plain.status === Image.Ready

    implicitWidth: root.hasWidth ? Responsive.responsiveWidth(root.widthFactor)
                 : root.hasHeight ? Responsive.responsiveWidth(root.heightFactor)
                 : plain.implicitWidth / root.imageScale
    implicitHeight: root.hasHeight ? Responsive.responsiveWidth(root.heightFactor)
                  : root.hasWidth ? Responsive.responsiveWidth(root.widthFactor)
                  : plain.implicitHeight / root.imageScale

    Image {
        id: plain
        anchors.fill: parent
        visible: !KitColors.valid(root.tint) && !root.failed
        source: KitColors.valid(root.tint) || root.path === "" ? "" : ImageKinds.assetUrl(root.path)
        fillMode: root.hasWidth || root.hasHeight ? Image.PreserveAspectFit : Image.PreserveAspectCrop
        smooth: true
        mipmap: true
    }
    TintedImage {
        id: tinted
        anchors.fill: parent
        visible: KitColors.valid(root.tint) && !root.failed
        source: KitColors.valid(root.tint) && root.path !== "" ? ImageKinds.assetUrl(root.path) : ""
        color: KitColors.or(root.tint, "transparent")
    }
    // The question-mark icon goes through the picture entry point again (by URL: that entry point loads this
    // component).
    Loader {
        id: fallback
        anchors.centerIn: root
        active: root.failed
        onActiveChanged: {
            if (fallback.active)
                fallback.setSource(Qt.resolvedUrl("BaseImage.qml"), {
                    path: IconKeys.named("questionMark"),
                    widthFactor: (root.hasWidth ? root.widthFactor : 8) - 1.1,
                    color: KitColors.or(Theme.textColor, "#ffffff")
                });
        }
    }
}
