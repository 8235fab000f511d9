pragma ComponentBehavior: Bound
import QtQuick
import Mirvex.Widgets

// The picture before an item of a step's choice. Loaded by address: Qt 6.4 refuses an inline component bound to
// the choice's file inside the drop-down's own parts.
BaseImage {
    isCoin: true
}
