import QtQuick

// The lint test's own check: the first warning's source excerpt opens a "[" that the output never closes; the
// warnings after it must still be read.
Item {
    property var rows: [ plantedFirst,
        1 ]
    property int other: plantedSecond
}
