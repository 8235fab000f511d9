pragma ComponentBehavior: Bound
import QtQuick
import Mirvex.Core
import Mirvex.Widgets

// The loading placeholder box. Every placeholder follows the one shared clock, each `delay` behind it, so a
// list whose n-th placeholder waits n × 300 ms ripples. Only a shown placeholder holds the clock and turns: a
// hidden box that changes colour still costs the window a frame.
Item {
    id: root

    property var widthFactor: undefined
    property var heightFactor: undefined
    property real cornerRadius: 5.5
    property bool circle: false
    // Milliseconds; when not given, delayFactor × 300 ms.
    property var millisecondsDelay: undefined
    property int delayFactor: 0

    property bool isHighlighted: true
    // What it waits for is known not to be coming for now (its load ended without it): the box stands still.
    property bool still: false
    readonly property bool pulsing: root.visible && !root.still
    readonly property int delay: root.millisecondsDelay !== undefined ? root.millisecondsDelay : root.delayFactor * 300
    readonly property color highlightColor: KitColors.or(Theme.sidebarPopupColor,
                                                         Theme.isLight ? "#F9F9FB" : "#3A3E3F")
    readonly property color baseColor: KitColors.or(Theme.inactiveTextColor, Theme.isLight ? "#E6E8EB" : "#2A2C2E")
    property bool pendingValue: true

    width: Responsive.responsiveWidth(root.widthFactor !== undefined ? root.widthFactor
                                      : (root.heightFactor !== undefined ? root.heightFactor : 4))
    height: Responsive.responsiveHeight(root.heightFactor !== undefined ? root.heightFactor
                                        : (root.widthFactor !== undefined ? root.widthFactor : 4))
    // A circle is drawn inside the box, as wide as its shorter side.
    Rectangle {
        objectName: "shimmerBox"
        anchors.centerIn: parent
        width: root.circle ? Math.min(root.width, root.height) : root.width
        height: root.circle ? width : root.height
        radius: root.circle ? width / 2 : root.cornerRadius
        // A box standing still keeps the darker shade: the lighter one all but vanishes on a light card.
        color: root.isHighlighted && !root.still ? root.highlightColor : root.baseColor

        Behavior on color {
            // A hidden box turns without drawing frames; after a failed load the box stands still.
            enabled: root.pulsing && !ShimmerClock.resting
            ColorAnimation {
                duration: 1000
                easing.type: Easing.InOutQuad
            }
        }
    }

    property bool holdsClock: false
    function followClock(): void {
        if (root.pulsing === root.holdsClock)
            return;
        root.holdsClock = root.pulsing;
        if (root.holdsClock)
            ShimmerClock.hold();
        else
            ShimmerClock.release();
    }
    onPulsingChanged: root.followClock()

    // After the delay of the first showing, the colour turns once.
    Timer {
        id: startTimer
        interval: root.delay
        onTriggered: {
            if (root.pulsing)
                root.isHighlighted = !root.isHighlighted;
        }
    }

    // Each tick of the shared clock reaches this placeholder one delay later.
    Timer {
        id: tickTimer
        interval: root.delay
        onTriggered: {
            if (root.pulsing)
                root.isHighlighted = root.pendingValue;
        }
    }

    Connections {
        target: ShimmerClock
        enabled: root.pulsing
        function onTick(highlighted: bool) {
            root.pendingValue = highlighted;
            tickTimer.restart();
        }
    }

    Component.onCompleted: {
        root.followClock();
        startTimer.start();
    }
    Component.onDestruction: {
        if (root.holdsClock)
            ShimmerClock.release();
    }
}
