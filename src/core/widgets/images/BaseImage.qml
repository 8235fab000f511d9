pragma ComponentBehavior: Bound
import QtQuick
import Mirvex.Core
import Mirvex.Widgets

// The one entry point for pictures: the path's form picks the component. ".svg" (exact case) is a drawing,
// fetched when the path starts with "http"; other "http" paths are fetched bitmaps; the rest are shipped bitmaps.
// `imageScale` reaches only shipped bitmaps, `delayFactor` only fetched drawings; `isCircle` only shapes the
// placeholder. A change of any setting builds the picture anew (keyed by its path).
Item {
    id: root

    property string path
    property var color: undefined
    property int delayFactor: 0
    property bool forceTextColor: false
    property var heightFactor: undefined
    property var isCircle: undefined
    property bool isCoin: false
    property real imageScale: 1
    property var widthFactor: undefined

    readonly property int kind: ImageKinds.kindOf(root.path)
    readonly property bool circle: ImageKinds.isCircle(root.isCircle, root.isCoin, root.widthFactor,
                                                       root.heightFactor)
    readonly property Item picture: loader.item as Item

    implicitWidth: root.picture ? root.picture.implicitWidth : 0
    implicitHeight: root.picture ? root.picture.implicitHeight : 0

    function reload() {
        if (!root.ready)
            return;
        const common = {
            color: root.color,
            widthFactor: root.widthFactor,
            heightFactor: root.heightFactor,
            forceTextColor: root.forceTextColor
        };
        // Read from the path now: the kind binding may not have followed a path change yet.
        const kind = ImageKinds.kindOf(root.path);
        let file = "BaseAssetImage.qml";
        if (kind === ImageKinds.NetworkSvg) {
            file = "BaseNetworkSvg.qml";
            Object.assign(common, { url: root.path, delayFactor: root.delayFactor, isCircle: root.circle });
        } else if (kind === ImageKinds.AssetSvg) {
            file = "BaseSvg.qml";
            Object.assign(common, { path: root.path, isCircle: root.circle });
        } else if (kind === ImageKinds.NetworkBitmap) {
            file = "BaseNetworkImage.qml";
            Object.assign(common, { url: root.path, isCircle: root.circle });
        } else {
            Object.assign(common, { path: root.path, imageScale: root.imageScale });
        }
        loader.setSource(Qt.resolvedUrl(file), common);
    }

    property bool ready: false
    Component.onCompleted: {
        root.ready = true;
        root.reload();
    }
    onPathChanged: root.reload()
    onColorChanged: root.reload()
    onDelayFactorChanged: root.reload()
    onForceTextColorChanged: root.reload()
    onHeightFactorChanged: root.reload()
    onWidthFactorChanged: root.reload()
    onCircleChanged: root.reload()
    onImageScaleChanged: root.reload()

    // Loaded by URL: the shipped-bitmap component uses this entry point itself for its question-mark fallback.
    Loader {
        id: loader
        anchors.fill: root
    }
}
