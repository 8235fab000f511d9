pragma ComponentBehavior: Bound
import QtQuick
import Mirvex.Widgets

// Takes keyboard focus away on a tap anywhere in its area, also where the content draws nothing.
Item {
    id: root

    default property alias content: holder.data

    TapHandler {
        gesturePolicy: TapHandler.DragThreshold
        onTapped: FocusHelpers.clearFocus(root)
    }
    Item {
        id: holder
        anchors.fill: parent
    }
}
