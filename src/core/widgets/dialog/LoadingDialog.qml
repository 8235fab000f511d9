pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Dialogs

// A spinner that blocks the window until its opener closes it.
DialogFrame {
    id: root

    showClose: false
    hasTitle: false
    titlePadding: ({ left: 0, top: 0, right: 0, bottom: 0 })
    contentPadding: ({ left: 0, top: 0, right: 0, bottom: 0 })
    actionsPadding: ({ left: 0, top: 0, right: 0, bottom: 0 })

    contentData: [
        LoadingIndicator {
            objectName: "spinner"
            Layout.alignment: Qt.AlignHCenter
            Layout.margins: Responsive.sizedWidth(Responsive.Low)
            sizeFactor: 20
        }
    ]
}
