pragma ComponentBehavior: Bound
import QtQuick
import Mirvex.Core
import Mirvex.Widgets

// The pill switch of a setting: it shows `checked` and asks for a change through `toggled`; whoever owns the
// value decides, so a refused toggle leaves the switch as it was. A dimmed switch stands at 40 % opacity.
CustomCupertinoSwitch {
    id: root

    property bool checked: false
    property bool dimmed: false
    property string accessibleName: ""

    function press(): void {
        root.toggled(!root.checked)
    }

    value: root.checked
    switchWidth: Responsive.isMobile ? 16 : 11
    showOnOff: true
    activeText: Translations.revision >= 0 ? Translations.tr("DEFAULT_TOGGLE_OPTIONS_ON") : ""
    inactiveText: Translations.revision >= 0 ? Translations.tr("DEFAULT_TOGGLE_OPTIONS_OFF") : ""
    opacity: root.dimmed ? 0.4 : 1
    Behavior on opacity { NumberAnimation { duration: 200 } }
    Accessible.name: root.accessibleName
}
