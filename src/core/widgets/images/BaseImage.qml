pragma ComponentBehavior: Bound
import QtQuick
import Mirvex.Core
import Mirvex.Widgets

// The one entry point for pictures: the path's form picks the component. ".svg" (exact case) is a drawing,
// fetched when the path starts with "http"; other "http" paths are fetched bitmaps; the rest are shipped bitmaps.
// `imageScale` reaches only shipped bitmaps, `delayFactor` only fetched drawings; `isCircle` only shapes the
// placeholder. The picture is keyed by its path: a new path builds it anew, any other setting reaches the picture
// in place (a size that changes on every layout pass would otherwise load the picture again each time).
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
    // The kind of the picture built last: which settings it takes.
    property int builtKind: -1

    implicitWidth: root.picture ? root.picture.implicitWidth : 0
    implicitHeight: root.picture ? root.picture.implicitHeight : 0

    // A colour handed on as a value of its own: a colour read from this item's property can stay tied to it, so
    // the picture would read the new colour without ever being told it changed.
    function detachedColor(value: var): var {
        return value !== undefined && value !== null && value.r !== undefined
            ? Qt.rgba(value.r, value.g, value.b, value.a) : value;
    }

    // The settings the picture of this kind takes, by name.
    function pictureSettings(kind: int): var {
        const common = {
            color: root.detachedColor(root.color),
            widthFactor: root.widthFactor,
            heightFactor: root.heightFactor,
            forceTextColor: root.forceTextColor
        };
        if (kind === ImageKinds.NetworkSvg)
            return Object.assign(common, { url: root.path, delayFactor: root.delayFactor, isCircle: root.circle });
        if (kind === ImageKinds.AssetSvg)
            return Object.assign(common, { path: root.path, isCircle: root.circle });
        if (kind === ImageKinds.NetworkBitmap)
            return Object.assign(common, { url: root.path, isCircle: root.circle });
        return Object.assign(common, { path: root.path, imageScale: root.imageScale });
    }

    function reload() {
        if (!root.ready)
            return;
        // Read from the path now: the kind binding may not have followed a path change yet.
        const kind = ImageKinds.kindOf(root.path);
        const file = kind === ImageKinds.NetworkSvg ? "BaseNetworkSvg.qml"
                   : kind === ImageKinds.AssetSvg ? "BaseSvg.qml"
                   : kind === ImageKinds.NetworkBitmap ? "BaseNetworkImage.qml" : "BaseAssetImage.qml";
        root.builtKind = kind;
        loader.setSource(Qt.resolvedUrl(file), root.pictureSettings(kind));
    }

    // Hands the settings to the picture built for the current path; only those that changed are written.
    function update() {
        const item = loader.item;
        if (!root.ready || !item)
            return;
        const values = root.pictureSettings(root.builtKind);
        for (const name in values) {
            if (item[name] !== values[name])
                item[name] = values[name];
        }
    }

    property bool ready: false
    Component.onCompleted: {
        root.ready = true;
        root.reload();
    }
    onPathChanged: root.reload()
    onColorChanged: root.update()
    onDelayFactorChanged: root.update()
    onForceTextColorChanged: root.update()
    onHeightFactorChanged: root.update()
    onWidthFactorChanged: root.update()
    onCircleChanged: root.update()
    onImageScaleChanged: root.update()

    // Loaded by URL: the shipped-bitmap component uses this entry point itself for its question-mark fallback.
    Loader {
        id: loader
        anchors.fill: root
    }
}
