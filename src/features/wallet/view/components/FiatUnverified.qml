pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets

// The notice of a user who may not move national currency yet.
ColumnLayout {
    id: root

    objectName: "unverifiedNotice"
    spacing: 10
    function tr(key: string, values: var): string {
        return Translations.revision >= 0 ? Translations.tr(key, values) : key;
    }

    BaseImage {
        Layout.alignment: Qt.AlignHCenter
        Layout.preferredWidth: implicitWidth
        Layout.preferredHeight: implicitHeight
        path: IconKeys.revision >= 0 ? IconKeys.named("completeVerification") : ""
        color: Theme.inactiveColor
        heightFactor: 8
    }
    Text {
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        text: root.tr("FIAT_UNVERIFIED_TITLE", [])
        textFormat: Text.PlainText
        font.bold: true
        color: KitColors.or(Theme.textColor, "white")
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    Text {
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        text: root.tr("FIAT_UNVERIFIED_TEXT", [root.tr("FIAT_UNVERIFIED_DEPOSIT", [])])
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        maximumLineCount: 4
        color: KitColors.or(Theme.textColor, "white")
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
