import QtQuick
import Qt5Compat.GraphicalEffects

// A blurred copy of an item drawn over it (sigma 3).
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
    GaussianBlur {
        anchors.fill: parent
        source: snapshot
        deviation: 3
        radius: 9
        samples: 19
    }
}
