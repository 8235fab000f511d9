pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.ProTrade

// The top bar's "Tools": a menu with a check box per trading panel, to close a panel or open it again, and
// "Reset Layout" to bring back the default panels.
FocusedMenu {
    id: root
    objectName: "topBarTools"

    readonly property PanelLayout layout: panelLayout

    PanelLayout {
        id: panelLayout
    }

    itemHeightFactor: Responsive.isMobile ? 10 : 6
    maxVisibleItems: 10
    footerHeight: Responsive.responsiveSize * 8.5
    menuDecoration: ({
            color: KitColors.or(Theme.baseBackgroundColor, "#000000"),
            borderWidth: 1.3,
            borderColor: KitColors.or(Theme.sidebarPopupColor, "transparent")
        })
    model: PanelLayoutActions.allPanels()
    Accessible.name: "Tools"

    // Every word of a title starts with a capital.
    function capitalised(text: string): string {
        return text.split(" ").map(word => word.length > 0 ? word[0].toUpperCase() + word.slice(1) : word).join(" ");
    }

    contentItem: Item {
        implicitWidth: toolsRow.implicitWidth
        implicitHeight: toolsRow.implicitHeight
        RowLayout {
            id: toolsRow
            anchors.centerIn: parent
            spacing: Responsive.responsiveSize * 0.4
            Text {
                text: "Tools"
                textFormat: Text.PlainText
                color: KitColors.or(Theme.textColor, "#FFFFFF")
                font: TextStyles.font(TextStyleTypes.SmallBody, Responsive.windowWidth, Responsive.windowHeight)
            }
            BaseIcon {
                icon: "expand_more"
                size: Responsive.responsiveSize * 3.4
                color: Theme.textColor
            }
        }
    }

    rowDelegate: FocusedMenuRow {
        id: toolRow

        required property var modelData
        readonly property string panel: String(toolRow.modelData)
        // Read through the list so the answer follows its changes.
        readonly property bool open: panelLayout.openComponents.length >= 0 && panelLayout.isOpen(toolRow.panel)

        objectName: "tool_" + toolRow.panel
        menu: root
        hasAction: false

        CustomCheckbox {
            id: box
            objectName: "toolCheck_" + toolRow.panel
            compact: true
            Layout.rightMargin: Responsive.responsiveSize
            value: toolRow.open
            accessibleName: title.text
            accept: function(newValue) {
                if (newValue)
                    PanelLayoutActions.openPanel(toolRow.panel);
                else
                    PanelLayoutActions.closePanel(toolRow.panel);
                return true;
            }
        }
        // The box shows the open list afresh whenever it changes.
        Binding {
            target: box
            property: "checked"
            value: toolRow.open
        }
        Text {
            id: title
            Layout.fillWidth: true
            text: Translations.revision >= 0
                  ? root.capitalised(Translations.tr(PanelLayoutActions.panelTitle(toolRow.panel))) : ""
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: KitColors.or(Theme.textColor, "#FFFFFF")
            font: TextStyles.font(TextStyleTypes.MediumLabel, Responsive.windowWidth, Responsive.windowHeight)
        }
    }

    footer: Item {
        Rectangle {
            objectName: "resetLayout"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: Responsive.responsiveSize
            width: Responsive.responsiveSize * 20
            height: Math.max(resetText.implicitHeight, parent.height - Responsive.responsiveSize * 2)
            color: KitColors.or(Theme.baseBackgroundColor, "transparent")
            border.width: 1
            border.color: KitColors.or(Theme.inactiveColor, "#9E9E9E")
            activeFocusOnTab: true
            Accessible.role: Accessible.Button
            Accessible.name: resetText.text
            Accessible.onPressAction: PanelLayoutActions.resetLayout()
            Keys.onSpacePressed: PanelLayoutActions.resetLayout()
            Keys.onReturnPressed: PanelLayoutActions.resetLayout()
            Keys.onEnterPressed: PanelLayoutActions.resetLayout()
            TapHandler {
                onTapped: PanelLayoutActions.resetLayout()
            }
            Text {
                id: resetText
                anchors.centerIn: parent
                text: "Reset Layout"
                textFormat: Text.PlainText
                color: KitColors.or(Theme.highlightColor, "#2196F3")
                font: TextStyles.font(TextStyleTypes.MediumLabel, Responsive.windowWidth, Responsive.windowHeight)
            }
        }
    }
}
