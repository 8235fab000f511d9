import QtQuick
import Qt5Compat.GraphicalEffects

// The page behind a dialog, blurred with a Gaussian of sigma 3 (its kernel reaches three sigmas).
Item {
    id: root

    property Item page: null

    ShaderEffectSource {
        id: snapshot
        anchors.fill: parent
        sourceItem: root.page
        live: true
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
