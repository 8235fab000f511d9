pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Dialogs

// The system's save dialog of the history export; QmlSaveFileDialog sets the title and the suggested file.
FileDialog {
    fileMode: FileDialog.SaveFile
    nameFilters: ["CSV (*.csv)"]
    // Qt's own dialog names its accept button "Open" in every mode.
    acceptLabel: "Save"
}
