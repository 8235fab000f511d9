pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets

// The large action button at the foot of a national-currency page. While its action runs it shows that it is busy
// and ignores presses; `finished` from the action's owner ends that.
Button {
    id: root

    property string key
    property bool translate: true
    property bool busy: false
    signal run

    readonly property string shownText: root.translate && Translations.revision >= 0 ? Translations.tr(root.key) : root.key
    Layout.preferredWidth: Responsive.isMobile ? Responsive.windowWidth * 0.5 : 240
    Layout.preferredHeight: Responsive.isMobile ? 44 : 48
    text: root.shownText
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: root.shownText
    onClicked: {
        if (root.busy)
            return;
        root.run();
    }
    contentItem: Text {
        text: root.busy ? "…" : root.shownText
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.letterSpacing: 0.8
        color: root.enabled ? KitColors.or(Theme.textColor, "white") : KitColors.or(Theme.inactiveColor, "grey")
    }
    background: Rectangle {
        radius: 5
        color: KitColors.or(Theme.highlightColor, "#3a8dde")
        opacity: root.enabled ? 1 : 0.4
        border.width: root.activeFocus ? 2 : 0
        border.color: KitColors.or(Theme.textColor, "white")
    }
}
