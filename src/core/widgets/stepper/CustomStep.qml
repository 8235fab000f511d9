import QtQuick
import Mirvex.Core
import Mirvex.Widgets

// One step of the kit's stepper. Flows subclass it per step and give `content` (a Component) and either a `title`
// Component or a `titleKey`. Steps are drawn in the text colour when active, the inactive text colour otherwise.
QtObject {
    id: step

    property Component title: null
    property string titleKey: ""
    property Component content: null
    property bool isActive: true

    // The step colour and its fallbacks when the theme has none.
    readonly property color adjustedColor: step.isActive ? KitColors.or(Theme.textColor, "#ffffff")
                                                         : KitColors.or(Theme.inactiveTextColor, "#9e9e9e")
}
