import QtQuick

// The page behind a dialog, blurred with a Gaussian of sigma 3; the blur is built only while shown.
Item {
    id: root

    property Item page: null

    ShaderEffectSource {
        id: snapshot
        anchors.fill: parent
        // Nothing is captured while the blur is hidden (a renderer without shaders).
        sourceItem: root.visible ? root.page : null
        live: root.visible
        hideSource: false
        visible: false
    }
    Loader {
        anchors.fill: parent
        active: root.visible
        Component.onCompleted: setSource("qrc:/qt/qml/Mirvex/Widgets/app_bar/SigmaThreeBlur.qml", { source: snapshot })
    }
}
