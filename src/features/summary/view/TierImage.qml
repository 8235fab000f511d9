import QtQuick
import Mirvex.Core
import Mirvex.Widgets

// A tier's picture; the question mark, in the text colour, where none resolves.
Item {
    id: root

    required property var tier
    property real sizeFactor: Responsive.isMobile ? 6 : 9
    readonly property bool resolved: root.tier && root.tier.image !== undefined && root.tier.image !== ""

    implicitWidth: Responsive.responsiveWidth(root.sizeFactor)
    implicitHeight: Responsive.heightUnit * root.sizeFactor
    Accessible.role: Accessible.Graphic
    Accessible.name: root.tier && root.tier.name ? root.tier.name : ""

    BaseImage {
        id: picture
        anchors.fill: parent
        path: root.resolved ? root.tier.image : IconKeys.named("questionMark")
        // The built-in level pictures are bare black shapes, unseen on a dark card: they take the text colour. A
        // picture of the kit or the server keeps its own colours.
        forceTextColor: !root.resolved || picture.kind === ImageKinds.AssetSvg
    }
}
