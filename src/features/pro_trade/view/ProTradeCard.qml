pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.ProTrade

// The frame of every trading panel: a bordered box with an optional title bar (the pair's base coin icon, the
// title, a close button) over the panel's content.
Rectangle {
    id: root

    // The panel's content.
    default property alias content: body.data
    property string title: ""
    // A text shown as it stands in place of the translated title.
    property string titleText: ""
    // Shown in place of the title text.
    property Component titleComponent: null
    // The base coin's icon; "" shows none.
    property string coinIcon: ""
    property bool closable: false

    readonly property bool hasTitle: root.title !== "" || root.titleText !== "" || root.titleComponent !== null

    // The close button was pressed.
    signal closeRequested()

    function translate(key: string): string {
        return Translations.revision >= 0 ? Translations.tr(key) : key
    }

    color: KitColors.or(Theme.baseBackgroundColor, "black")
    border.width: 1
    border.color: KitColors.or(Theme.inactiveColor, "grey")

    Component {
        id: closeButton
        BaseIconButton {
            objectName: "cardClose"
            accessibleName: "Close"
            icon: "close"
            iconColor: KitColors.alpha(KitColors.or(Theme.textColor, "white"), 0.6)
            pressedAction: () => { if (root.closable) root.closeRequested() }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.topMargin: root.hasTitle ? Responsive.responsiveSize * 1.5 : 1
        anchors.bottomMargin: anchors.topMargin
        anchors.leftMargin: root.hasTitle ? Responsive.responsiveSize * (Responsive.isMobile ? 1 : 2.2) : 1
        anchors.rightMargin: anchors.leftMargin
        spacing: 0

        Rectangle {
            objectName: "cardTitleBar"
            visible: root.hasTitle
            Layout.fillWidth: true
            implicitHeight: titleRow.implicitHeight
            color: KitColors.alpha(KitColors.or(Theme.textColor, "white"), 20 / 255)
            RowLayout {
                id: titleRow
                anchors.fill: parent
                spacing: Responsive.responsiveSize * 0.8
                Image {
                    visible: root.coinIcon !== ""
                    source: root.coinIcon
                    Layout.leftMargin: Responsive.responsiveSize * 0.5
                    Layout.preferredWidth: Responsive.responsiveSize * (Responsive.isMobile ? 5 : 3)
                    Layout.preferredHeight: Layout.preferredWidth
                    fillMode: Image.PreserveAspectFit
                }
                Loader {
                    active: root.titleComponent !== null
                    sourceComponent: root.titleComponent
                }
                Text {
                    objectName: "cardTitle"
                    visible: root.titleComponent === null
                    Layout.leftMargin: Responsive.responsiveSize * 0.5
                    text: root.titleText !== "" ? root.titleText : root.translate(root.title).toUpperCase()
                    textFormat: Text.PlainText
                    color: KitColors.or(Theme.textColor, "white")
                    font: TextStyles.font(Responsive.isMobile ? TextStyleTypes.MediumBody : TextStyleTypes.LargeLabel,
                                          Responsive.windowWidth, Responsive.windowHeight, 900)
                }
                Item {
                    Layout.fillWidth: true
                }
                Loader {
                    active: root.closable
                    sourceComponent: closeButton
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 0
            Item {
                id: body
                Layout.fillWidth: true
                Layout.fillHeight: true
            }
            // Without a title, desktop cards always carry the close button at the end.
            Loader {
                active: !root.hasTitle && !Responsive.isMobile
                Layout.fillHeight: true
                sourceComponent: closeButton
            }
        }
    }
}
