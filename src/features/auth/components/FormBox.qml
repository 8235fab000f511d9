pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Auth

// The frame of every sign-in screen: a card with an image, a title, an optional subtitle line with a link, the
// screen's form, an optional main button, and what lies under the card. On desktop and tablet it lies over the
// exchange's boarding image, with a back arrow while there is a page to go back to.
Item {
    id: root

    property string title
    property bool translateTitle: true
    property string subtitle: ""
    property var subtitleValues: []
    property string subtitleButtonText: ""
    property var subtitleAction: null
    property string buttonText: ""
    // A function without arguments; it may return a thenable (the button spins until it settles).
    property var pressAction: null
    property bool buttonEnabled: true
    // The screen's view model is running its operation: the main button spins and takes no press.
    property bool busy: false
    // Slots: the image above the title, the form, the subtitle's trailing icon and what goes under the card.
    property alias mainImage: imageSlot.data
    property alias formChild: formSlot.data
    property alias subtitleIcon: subtitleIconSlot.data
    property alias bottomChild: bottomSlot.data
    readonly property alias actionButton: actionButton
    readonly property bool hasSubtitle: root.subtitle !== "" && root.subtitleButtonText !== ""
                                        && root.subtitleAction !== null
    readonly property bool hasButton: root.buttonText !== "" && root.pressAction !== null
    readonly property bool desktopLayout: !Responsive.isMobile
    readonly property bool canGoBack: AuthNavigator.pageCount > 1
    readonly property string boardingImage: {
        void IconKeys.revision;
        return IconKeys.named(Theme.isLight ? "lightBackground" : "darkBackground");
    }

    // Presses the main button with its own rules (ignored while busy or disabled).
    function pressActionButton() {
        if (root.hasButton)
            actionButton.localOnPressed();
    }

    Rectangle {
        anchors.fill: parent
        visible: root.desktopLayout
        color: KitColors.or(Theme.baseBackgroundColor, "#202020")
    }
    Image {
        objectName: "boardingImage"
        anchors.fill: parent
        visible: root.desktopLayout
        // The kit's image is an address; the built-in one is a file shipped with the app.
        source: root.desktopLayout ? ImageKinds.sourceUrl(root.boardingImage) : ""
        // Decoded at the size it is drawn, not the file's.
        sourceSize.width: root.width
        sourceSize.height: root.height
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
    }

    BaseIconButtonBack {
        objectName: "backButton"
        visible: root.desktopLayout && root.canGoBack
        x: Responsive.responsiveSize * 5
        y: Responsive.responsiveSize * 5
        // Declared first: the first stop of Tab, as it is the first thing read; drawn above the card.
        z: 1
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(height, column.implicitHeight + 2 * Responsive.responsiveHeight(3))
        interactive: Responsive.isMobile && contentHeight > height
        clip: true

        ColumnLayout {
            id: column
            anchors.centerIn: parent
            width: card.width
            spacing: Responsive.responsiveHeight(1.5)
            y: Math.max(0, (scroller.contentHeight - implicitHeight) / 2)

            Rectangle {
                id: card
                objectName: "formCard"
                Layout.preferredWidth: Responsive.flatWidth(78, 46)
                Layout.preferredHeight: cardContent.implicitHeight + 2 * cardContent.anchors.margins
                Layout.alignment: Qt.AlignHCenter
                radius: 10
                color: KitColors.or(Theme.sidebarPopupColor, "#333333")

                ColumnLayout {
                    id: cardContent
                    anchors.fill: parent
                    anchors.margins: Responsive.responsiveWidth(4, 2.5)
                    spacing: Responsive.responsiveHeight(1.2, 2.0)

                    Item {
                        id: imageSlot
                        Layout.alignment: Qt.AlignHCenter
                        Layout.preferredWidth: Responsive.flatWidth(35, 12)
                        Layout.preferredHeight: Math.max(childrenRect.height, Responsive.flatWidth(35, 12) / 2)
                    }
                    BaseText {
                        objectName: "title"
                        Layout.fillWidth: true
                        text: root.title
                        translated: root.translateTitle
                        textStyleType: TextStyleTypes.LargeDisplay
                    }
                    Rectangle {
                        Layout.fillWidth: true
                        Layout.preferredHeight: 1
                        color: KitColors.alpha(KitColors.or(Theme.inactiveTextColor, "#beb3b3"), 0.4)
                    }
                    RowLayout {
                        objectName: "subtitleRow"
                        visible: root.hasSubtitle
                        Layout.fillWidth: true
                        spacing: Responsive.responsiveWidth(1)
                        BaseText {
                            Layout.fillWidth: true
                            text: root.subtitle
                            replaceValues: root.subtitleValues
                            textAlign: "left"
                            textStyleType: Responsive.isMobile ? TextStyleTypes.MediumLabel : TextStyleTypes.SmallBody
                        }
                        BaseText {
                            objectName: "subtitleButton"
                            text: root.subtitleButtonText
                            color: Theme.highlightColor
                            textStyleType: Responsive.isMobile ? TextStyleTypes.MediumLabel : TextStyleTypes.SmallBody
                            clickAction: () => KitActions.run(root.subtitleAction)
                        }
                        Item {
                            id: subtitleIconSlot
                            Layout.preferredWidth: childrenRect.width
                            Layout.preferredHeight: childrenRect.height
                        }
                    }
                    ColumnLayout {
                        id: formSlot
                        Layout.fillWidth: true
                    }
                    ActionButton {
                        id: actionButton
                        objectName: "actionButton"
                        visible: root.hasButton
                        Layout.alignment: Qt.AlignHCenter
                        text: root.buttonText
                        action: root.pressAction
                        enabled: root.buttonEnabled
                        busy: root.busy
                        fixedWidth: cardContent.width
                        sizeFactors: [100, Responsive.isMobile ? 3.5 : 9.4]
                    }
                }
            }
            ColumnLayout {
                id: bottomSlot
                Layout.fillWidth: true
            }
        }
    }

    component BaseIconButtonBack: Rectangle {
        id: back
        activeFocusOnTab: back.visible
        Accessible.role: Accessible.Button
        Accessible.name: "Back"
        Accessible.focusable: true
        Accessible.onPressAction: AuthNavigator.popRoute()
        Keys.onSpacePressed: AuthNavigator.popRoute()
        Keys.onReturnPressed: AuthNavigator.popRoute()
        Keys.onEnterPressed: AuthNavigator.popRoute()
        FocusMark {
            target: back
            shown: back.activeFocus
        }
        width: Responsive.responsiveSize * 8
        height: width
        radius: width / 2
        color: "transparent"
        Text {
            anchors.centerIn: parent
            text: "\u2190"
            textFormat: Text.PlainText
            color: KitColors.or(Theme.textColor, "#ffffff")
            font.pixelSize: parent.height * 0.7
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: AuthNavigator.popRoute()
        }
    }
}
