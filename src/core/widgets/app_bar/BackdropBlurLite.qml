import QtQuick

// A blurred copy of an item drawn over it (sigma 3), built only while shown.
Item {
    id: root

    property Item page: null

    ShaderEffectSource {
        id: snapshot
        anchors.fill: parent
        sourceItem: root.visible ? root.page : null
        live: root.visible
        visible: false
    }
    Loader {
        anchors.fill: parent
        active: root.visible
        Component.onCompleted: setSource(Qt.resolvedUrl("SigmaThreeBlur.qml"), { source: snapshot })
    }
}
