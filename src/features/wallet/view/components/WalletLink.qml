pragma ComponentBehavior: Bound
import QtQuick
import Mirvex.Core
import Mirvex.Widgets

// An underlined text link of the wallet pages, a Tab stop of its own.
Text {
    id: root

    property string key
    property bool capitalizeAll: false
    // False: the key is shown as it stands.
    property bool translated: true
    signal activated

    text: {
        const shown = root.translated && Translations.revision >= 0 ? Translations.tr(root.key) : root.key;
        return root.capitalizeAll ? shown.toUpperCase() : shown;
    }
    textFormat: Text.PlainText
    font.underline: true
    font.pixelSize: TextStyles.fontSize(TextStyleTypes.LargeLabel, Responsive.windowWidth, Responsive.windowHeight)
    color: KitColors.or(Theme.highlightColor, "#3a8dde")
    activeFocusOnTab: root.visible && root.enabled
    Accessible.role: Accessible.Link
    Accessible.name: root.text
    Accessible.focusable: true
    Accessible.onPressAction: root.activated()
    Keys.onSpacePressed: event => { event.accepted = true; root.activated(); }
    Keys.onReturnPressed: event => { event.accepted = true; root.activated(); }
    Keys.onEnterPressed: event => { event.accepted = true; root.activated(); }

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.activated()
    }
    FocusMark {
        target: root
    }
}
