pragma ComponentBehavior: Bound
import QtQuick
import Mirvex.Widgets

// The kit's step-by-step form: every step open, numbered circles joined by a connector line, no buttons and no
// reaction to taps. It takes exactly the height of its steps (the flow scrolls it).
CustomNativeStepper {
    connectorThickness: 1.5
}
