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
        objectName: "tierPicture"
        anchors.fill: parent
        path: root.resolved ? root.tier.image : IconKeys.named("questionMark")
        // Only the question mark takes the text colour; a tier picture, built in or the kit's, keeps its own
        // colours (the built-in badges are coloured: tinted, each drew as a plain hexagon).
        forceTextColor: !root.resolved
    }
}
