pragma ComponentBehavior: Bound
import QtQuick

// The scroll frame of scrollable screen bodies and strips: always scrollable, with a grab cursor under the mouse
// and a grabbing one while the button is held. Every press and every release turns the grabbing flag over.
Flickable {
    id: root

    property bool horizontal: false
    property bool isGrabbing: false
    default property alias content: holder.data

    contentWidth: root.horizontal ? holder.childrenRect.width : root.width
    contentHeight: root.horizontal ? root.height : holder.childrenRect.height
    flickableDirection: root.horizontal ? Flickable.HorizontalFlick : Flickable.VerticalFlick
    boundsBehavior: Flickable.DragOverBounds
    clip: true

    Item {
        id: holder
        width: root.horizontal ? childrenRect.width : root.width
        height: root.horizontal ? root.height : childrenRect.height
    }

    HoverHandler {
        cursorShape: root.isGrabbing ? Qt.ClosedHandCursor : Qt.OpenHandCursor
    }

    PointHandler {
        acceptedButtons: Qt.LeftButton | Qt.RightButton | Qt.MiddleButton
        grabPermissions: PointerHandler.ApprovesTakeOverByAnything
        onActiveChanged: root.isGrabbing = !root.isGrabbing
    }
}
