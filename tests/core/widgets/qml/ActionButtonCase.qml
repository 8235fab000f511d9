import QtQuick
import Mirvex.Widgets

Item {
    id: root
    width: 400
    height: 200

    property int runs: 0
    property var pending: null
    // "pending": a Promise the test settles; "reject": a rejected Promise; "throw": throws at once.
    property string mode: "pending"
    readonly property bool loading: button.isLoading
    readonly property real buttonWidth: button.width

    function resolvePending() { root.pending.resolve("done"); }
    function rejectPending() { root.pending.reject(new Error("server said no")); }

    ActionButton {
        id: button
        objectName: "button"
        x: 20
        y: 20
        text: "OK"
        translated: false
        action: () => {
            root.runs += 1;
            if (root.mode === "throw")
                throw new Error("boom");
            if (root.mode === "reject")
                return Promise.reject(new Error("failed"));
            return new Promise((resolve, reject) => root.pending = { resolve: resolve, reject: reject });
        }
    }
    // A width handed down by the layout.
    property real laneWidth: 300
    ActionButton {
        objectName: "laneButton"
        x: 20
        y: 120
        fixedWidth: root.laneWidth
        text: "LANE"
        translated: false
        action: () => {}
    }
}
