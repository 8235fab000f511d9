import QtQuick
import Mirvex.Widgets

Rectangle {
    id: root
    color: "#202020"

    property var changes: []
    readonly property alias scroller: scroller

    Column {
        x: 10
        y: 10
        spacing: 8

        Repeater {
            model: 3
            ShimmeredWidget {
                required property int index
                objectName: "shimmer" + index
                widthFactor: 60
                heightFactor: 4
                millisecondsDelay: index * 60
                onIsHighlightedChanged: root.changes.push({ index: index, value: isHighlighted, at: Date.now() })
            }
        }

        Row {
            spacing: 8
            ShimmeredWidget {
                objectName: "heightOnly"
                heightFactor: 10
            }
            ShimmeredWidget {
                objectName: "noFactors"
            }
            ShimmeredWidget {
                objectName: "round"
                circle: true
                widthFactor: 8
                heightFactor: 8
            }
        }
    }

    BaseSingleChildScrollView {
        id: scroller
        objectName: "scroller"
        x: 10
        y: 300
        width: 300
        height: 200

        Rectangle {
            width: 300
            height: 100
            color: "#3d7eff"
        }
    }
}
