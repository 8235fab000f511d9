import QtQuick
import Qt5Compat.GraphicalEffects

// The page behind a dialog, blurred with a Gaussian of sigma 3 (its kernel reaches three sigmas).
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
    GaussianBlur {
        anchors.fill: parent
        source: snapshot
        deviation: 3
        radius: 9
        samples: 19
    }
}
