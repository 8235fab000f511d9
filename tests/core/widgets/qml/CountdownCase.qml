import QtQuick
import Mirvex.Widgets

Item {
    id: root
    width: 400
    height: 200
    property int completions: 0
    readonly property var controller: countdown.controller
    readonly property color expiredColor: countdown.expiredColor

    HorizontalCountdown {
        id: countdown
        objectName: "countdown"
        width: 380
        remainingMs: 30000
        onComplete: root.completions += 1
    }
}
