pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets

// An expansion tile with a 200 ms open/close animation. Its open flag is kept in `pageStorage` (a plain object
// that the page owns) under `storageKey`, so a section reopens as it was left while the page lives. A closed tile
// holds no body: reopening builds its content anew.
Item {
    id: root

    property Component title: null
    property string titleText: ""
    // The body; built when the tile opens, destroyed once it has closed.
    property Component content: null
    property bool initiallyExpanded: false
    property real tilePadding: 16
    property real childrenPadding: 0
    property var iconColor: undefined
    property var collapsedIconColor: undefined
    property var collapsedTextColor: undefined
    property var pageStorage: null
    property string storageKey: ""
    // What a screen reader says for a tile with a title component.
    property string accessibleName

    property bool isExpanded: false
    // 0 closed … 1 open.
    property real progress: 0
    readonly property bool bodyBuilt: root.isExpanded || root.progress > 0
    readonly property real easeIn: root.progress * root.progress * root.progress
    readonly property real easeOut: 1 - Math.pow(1 - root.progress, 3)
    readonly property color openColor: KitColors.primary
    readonly property color closedIconColor: KitColors.or(root.collapsedIconColor,
                                                          KitColors.or(Theme.inactiveTextColor, "#8a8a8a"))
    readonly property color closedTextColor: KitColors.or(root.collapsedTextColor, KitColors.or(Theme.textColor, "#ffffff"))
    readonly property color headerColor: root.mix(root.closedTextColor, root.openColor, root.easeIn)
    readonly property color currentIconColor: root.mix(root.closedIconColor, KitColors.or(root.iconColor, root.openColor),
                                                       root.easeIn)

    signal expansionChanged(bool expanded)

    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight

    function mix(a: color, b: color, t: real): color {
        return Qt.rgba(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
    }

    // Toggles the tile; with callback false the listener is not told.
    function handleTap(callback: bool): void {
        root.isExpanded = !root.isExpanded;
        anim.stop();
        anim.to = root.isExpanded ? 1 : 0;
        anim.start();
        if (root.pageStorage && root.storageKey !== "")
            root.pageStorage[root.storageKey] = root.isExpanded;
        if (callback)
            root.expansionChanged(root.isExpanded);
    }

    Component.onCompleted: {
        const stored = root.pageStorage && root.storageKey !== "" ? root.pageStorage[root.storageKey] : undefined;
        root.isExpanded = stored !== undefined ? !!stored : root.initiallyExpanded;
        root.progress = root.isExpanded ? 1 : 0;
    }

    NumberAnimation {
        id: anim
        target: root
        property: "progress"
        duration: 200
    }

    ColumnLayout {
        id: column
        width: root.width
        spacing: 0

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            color: root.mix(Qt.rgba(0, 0, 0, 0), KitColors.or(Theme.textColor, "#808080"), root.easeOut)
        }
        Item {
            id: headerRow
            Layout.fillWidth: true
            implicitHeight: Math.max(56, headerContent.implicitHeight + 16)

            RowLayout {
                id: headerContent
                anchors.fill: parent
                anchors.leftMargin: root.tilePadding
                anchors.rightMargin: root.tilePadding
                Loader {
                    Layout.fillWidth: true
                    active: root.title !== null
                    sourceComponent: root.title
                }
                BaseText {
                    visible: root.title === null
                    Layout.fillWidth: true
                    Layout.maximumWidth: implicitWidth
                    text: root.titleText
                    textAlign: "start"
                    textStyleType: TextStyleTypes.MediumTitle
                    color: root.headerColor
                }
                Item { Layout.fillWidth: root.title === null }
                BaseIcon {
                    objectName: "expandIcon"
                    icon: "expand_more"
                    color: root.currentIconColor
                    rotation: 180 * root.easeIn
                }
            }
            PressArea {
                name: root.titleText !== "" && Translations.revision >= 0 ? Translations.tr(root.titleText) : root.accessibleName
                checkable: true
                checked: root.isExpanded
                clearsFocus: false
                onActivated: root.handleTap(true)
            }
        }
        Item {
            id: bodyClip
            Layout.fillWidth: true
            Layout.preferredHeight: body.item ? ((body.item as Item).implicitHeight + 2 * root.childrenPadding) * root.easeIn : 0
            clip: true
            Loader {
                id: body
                x: root.childrenPadding
                y: root.childrenPadding
                width: bodyClip.width - 2 * root.childrenPadding
                active: root.bodyBuilt && root.content !== null
                sourceComponent: root.content
            }
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            color: root.mix(Qt.rgba(0, 0, 0, 0), KitColors.or(Theme.textColor, "#808080"), root.easeOut)
        }
    }
}
