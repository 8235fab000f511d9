pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Home
import Mirvex.Verification

// The mobile more menu: a search over the shortcuts to every page, the hot and the other shortcuts in grids of
// four, and at the bottom the sign-out link, the app version and the connection indicator.
Rectangle {
    id: root

    readonly property MoreBarViewModel vm: MoreBarViewModel
    readonly property color textColor: KitColors.or(Theme.textColor, "white")
    readonly property color shadowColor: KitColors.alpha("#000000", Theme.isLight ? 0.12 : 0.35)

    objectName: "moreBarScreen"
    color: KitColors.or(Theme.sidebarPopupColor, KitColors.or(Theme.baseBackgroundColor, "#202020"))

    Component.onCompleted: root.vm.pageOpened()
    Component.onDestruction: root.vm.setDefault()

    // A press outside the controls takes the focus from the search field.
    MouseArea {
        anchors.fill: parent
        onPressed: mouse => {
            FocusHelpers.clearFocus(root);
            mouse.accepted = false;
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Item {
            Layout.fillWidth: true
            implicitHeight: search.implicitHeight + 2 * Responsive.responsiveSize
            z: 1
            SearchBox {
                id: search
                objectName: "moreSearch"
                anchors.centerIn: parent
                width: parent.width - 4 * Responsive.responsiveSize
                maximumWidth: width
                hintText: "MORE_OPTIONS_LABEL_MORE_OPTION_SEARCH_TXT"
                accessibleName: Translations.revision >= 0 ? Translations.tr("MORE_OPTIONS_LABEL_MORE_OPTION_SEARCH_TXT") : ""
                styleType: TextStyleTypes.SmallBody
                onChanged: text => root.vm.filterOptions(text)
            }
            Rectangle {
                // The shadow below the bar.
                anchors.top: parent.bottom
                width: parent.width
                height: Responsive.responsiveSize
                gradient: Gradient {
                    GradientStop { position: 0; color: root.shadowColor }
                    GradientStop { position: 1; color: "transparent" }
                }
            }
        }

        Flickable {
            id: middle
            objectName: "moreMiddle"
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: width
            contentHeight: sections.implicitHeight + 2 * Responsive.responsiveSize * 2
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            ColumnLayout {
                id: sections
                x: Responsive.responsiveSize * 2
                y: Responsive.responsiveSize * 2
                width: middle.width - 4 * Responsive.responsiveSize
                spacing: Responsive.responsiveSize * 2

                Repeater {
                    model: [["MORE_OPTIONS_LABEL_HOT_FUNCTION_HOT_FUNCTION_LABEL", root.vm.hotItems, "hotSection"],
                            ["MORE_OPTIONS_LABEL_OTHER_FUNCTIONS_OTHER_FUNCTIONS_LABEL", root.vm.otherItems,
                             "otherSection"]]
                    delegate: ColumnLayout {
                        id: section
                        required property var modelData
                        readonly property var entries: section.modelData[1]
                        objectName: section.modelData[2]
                        visible: section.entries.length > 0
                        Layout.fillWidth: true
                        spacing: Responsive.responsiveSize

                        BaseText {
                            Layout.fillWidth: true
                            text: section.modelData[0]
                            capitalizeAll: true
                            textAlign: "start"
                            textStyleType: TextStyleTypes.LargeTitle
                            Accessible.role: Accessible.Heading
                        }
                        Grid {
                            id: grid
                            readonly property real cellWidth: sections.width / 4
                            Layout.fillWidth: true
                            columns: 4
                            Repeater {
                                model: section.entries
                                delegate: GridFunctionItem {
                                    required property var modelData
                                    icon: modelData.icon
                                    title: modelData.title
                                    width: grid.cellWidth
                                    height: grid.cellWidth / 1.33
                                }
                            }
                        }
                    }
                }

                Item {
                    Layout.fillWidth: true
                    implicitHeight: searchButton.implicitHeight + Responsive.responsiveSize * 2
                    ColumnLayout {
                        id: searchButton
                        anchors.centerIn: parent
                        spacing: Responsive.responsiveSize * 0.5
                        SearchIcon {
                            Layout.alignment: Qt.AlignHCenter
                            Layout.preferredWidth: Responsive.responsiveSize * 5
                            Layout.preferredHeight: Responsive.responsiveSize * 5
                            color: Theme.highlightColor
                        }
                        BaseText {
                            text: "search_txt"
                            capitalizeAll: true
                            underline: true
                            color: Theme.highlightColor
                        }
                    }
                    PressArea {
                        objectName: "moreSearchButton"
                        anchors.fill: searchButton
                        name: Translations.revision >= 0 ? Translations.tr("search_txt") : ""
                        onActivated: search.input.forceActiveFocus()
                    }
                }
            }
        }

        Item {
            Layout.fillWidth: true
            implicitHeight: bottom.implicitHeight + 2 * Responsive.responsiveSize * 1.5
            Rectangle {
                // The shadow above the row.
                anchors.bottom: parent.top
                width: parent.width
                height: Responsive.responsiveSize
                gradient: Gradient {
                    GradientStop { position: 0; color: "transparent" }
                    GradientStop { position: 1; color: root.shadowColor }
                }
            }
            RowLayout {
                id: bottom
                anchors.verticalCenter: parent.verticalCenter
                x: Responsive.responsiveSize * 2
                width: parent.width - 4 * Responsive.responsiveSize
                BaseTextButton {
                    objectName: "moreSignOut"
                    text: "signout"
                    underline: true
                    color: Theme.highlightColor
                    pressedAction: () => root.vm.signOut()
                }
                Item { Layout.fillWidth: true }
                BaseText {
                    objectName: "moreVersion"
                    translated: false
                    text: AppVersion.versionText
                    textStyleType: TextStyleTypes.SmallBody
                    color: Theme.inactiveTextColor
                }
                ConnectionIndicator {}
                BaseText {
                    text: "connection"
                    textStyleType: TextStyleTypes.SmallBody
                }
            }
        }
    }
}
