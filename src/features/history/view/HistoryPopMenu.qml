pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Mirvex.Core
import Mirvex.Widgets

// The filter drop-down of the history lists: the all entry (translated and capitalised) and the given entries,
// shown as they are; the current choice, or the all entry without one. A choice is reported by its text. Opens
// with Space or Enter and moves with the arrow keys.
ComboBox {
    id: root

    property var items: []
    property var icons: []
    property string choice: ""
    property bool showAll: true
    property string buttonIcon: ""
    property string accessibleName: ""

    readonly property string allText: {
        void Translations.revision;
        const t = Translations.tr("all");
        return t.length > 0 ? t.charAt(0).toUpperCase() + t.slice(1) : t;
    }
    readonly property var entries: {
        const out = root.showAll ? [root.allText] : [];
        for (let i = 0; i < root.items.length; ++i)
            out.push(root.items[i]);
        return out;
    }
    readonly property string shownText: root.choice !== "" ? root.choice : root.allText

    signal chosen(string text)

    model: root.entries
    currentIndex: Math.max(0, root.entries.indexOf(root.shownText))
    implicitWidth: Math.max(Responsive.responsiveSize * (Responsive.isMobile ? 24 : 14),
                            contentItem.implicitWidth + indicator.width + root.leftPadding + root.rightPadding)
    leftPadding: Responsive.responsiveSize * (Responsive.isMobile ? 2 : 1.6)
    rightPadding: Responsive.responsiveSize * (Responsive.isMobile ? 2 : 1.6) + indicator.width
    topPadding: Responsive.responsiveSize * (Responsive.isMobile ? 0.7 : 0.9)
    bottomPadding: topPadding
    onActivated: index => root.chosen(root.entries[index])

    Accessible.name: root.accessibleName + ": " + root.shownText

    contentItem: Row {
        spacing: 4
        BaseImage {
            visible: root.buttonIcon !== ""
            path: root.buttonIcon
            widthFactor: 2.2
            // A square box, the drawing fitted inside: a height that followed the drawing's own shape would make
            // it render again at every change, and a flag's shape flips between loads (a loop at rest).
            height: width
            anchors.verticalCenter: parent.verticalCenter
        }
        BaseText {
            text: root.shownText
            translated: false
            textAlign: "start"
            color: Theme.textColor
            textStyleType: TextStyleTypes.MediumLabel
            anchors.verticalCenter: parent.verticalCenter
        }
    }
    indicator: Text {
        x: root.width - width - root.leftPadding / 2
        y: (root.height - height) / 2
        text: "▾"
        textFormat: Text.PlainText
        color: KitColors.or(Theme.textColor, "white")
        font.pixelSize: 14
    }
    background: Rectangle {
        radius: 5
        color: KitColors.or(Theme.fieldsColor, "transparent")
        border.width: 1
        border.color: KitColors.or(Theme.inactiveTextColor, "grey")
        FocusMark {
            target: root
            shown: root.visualFocus
        }
    }
    delegate: ItemDelegate {
        id: entry
        required property int index
        required property string modelData
        width: Math.max(root.width, Responsive.responsiveSize * 20)
        highlighted: root.highlightedIndex === entry.index
        contentItem: Row {
            spacing: 6
            BaseImage {
                readonly property string icon: root.showAll ? (entry.index > 0 ? (root.icons[entry.index - 1] || "") : "")
                                                            : (root.icons[entry.index] || "")
                visible: icon !== ""
                path: icon
                widthFactor: 2.2
                height: width
                anchors.verticalCenter: parent.verticalCenter
            }
            BaseText {
                text: entry.modelData
                translated: false
                textAlign: "start"
                color: Theme.textColor
                textStyleType: TextStyleTypes.MediumLabel
                anchors.verticalCenter: parent.verticalCenter
            }
        }
        background: Rectangle {
            color: entry.highlighted ? KitColors.or(Theme.inactiveColor, "grey")
                                     : KitColors.or(Theme.sidebarPopupColor, "black")
        }
        Accessible.name: entry.modelData
    }
    popup: Popup {
        y: root.height
        width: Math.max(root.width, Responsive.responsiveSize * 20)
        implicitHeight: Math.min(contentItem.implicitHeight, Responsive.windowHeight * 0.5)
        padding: 0
        contentItem: ListView {
            clip: true
            implicitHeight: contentHeight
            model: root.popup.visible ? root.delegateModel : null
            currentIndex: root.highlightedIndex
            ScrollIndicator.vertical: ScrollIndicator {}
        }
        background: Rectangle {
            color: KitColors.or(Theme.sidebarPopupColor, "black")
            border.width: 1
            border.color: KitColors.or(Theme.inactiveTextColor, "grey")
        }
    }
}
