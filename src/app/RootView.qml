pragma ComponentBehavior: Bound
import QtQuick
import Mirvex.Widgets
import Mirvex.App

// The restart wrapper around the root view: a restart builds every view model and the start-up sequence anew.
RestartWidget {
    id: root
    objectName: "restartWidget"

    child: Component {
        InitialApp {}
    }
}
