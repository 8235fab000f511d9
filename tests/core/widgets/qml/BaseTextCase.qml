import QtQuick
import Mirvex.Widgets

Item {
    id: root
    width: 400
    height: 300

    property int taps: 0

    BaseText {
        objectName: "long"
        width: 80
        height: 30
        text: "A rather long line that cannot possibly fit into eighty pixels"
        translated: false
    }
    BaseText {
        objectName: "empty"
        y: 40
        text: ""
        translated: false
    }
    BaseText {
        objectName: "rich"
        y: 80
        width: 380
        text: "Hello {0} and {1}"
        translated: false
        replaceValues: [
            { value: "<img src=\"http://127.0.0.1:9/x.png\"><b>boss</b>", underline: true },
            { value: "link", onTap: () => root.taps += 1 }
        ]
    }
}
