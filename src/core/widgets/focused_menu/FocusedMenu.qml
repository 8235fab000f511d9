pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Mirvex.Core
import Mirvex.Widgets

// A button (its `contentItem`) that opens a menu of rows beside it over a darkened, blurred window. A tap on a row
// with an action closes the menu, then reports `triggered(index)`; a tap on the background or Esc closes it
// without an action. `rowDelegate` draws a row (a FocusedMenuRow with `menu` set to this menu, its parts as children); the rows follow
// `model` while the menu is open.
Item {
    id: root

    property Item contentItem: null
    property var model: []
    property Component rowDelegate: null
    property Item header: null
    property Item footer: null
    property real itemHeightFactor: 8
    property real menuWidth: 0
    property real headerHeight: Responsive.responsiveSize * 8 + 1
    property real footerHeight: Responsive.responsiveSize * 8 + 1
    property int maxVisibleItems: 14
    property int selectedIndex: -1
    property var menuDecoration: null
    // A search box in the header (a CustomTextFormField): typing on the rows goes on in it, Down in it goes to the
    // rows.
    property Item searchField: null
    // The focus ring around the button; a bar that is dark in every theme sets white.
    property color focusMarkColor: KitColors.or(Theme.textColor, "#ffffff")
    readonly property bool isOpen: popup.opened
    // From the moment the menu starts to open until it has closed.
    readonly property bool shown: popup.visible
    readonly property real rowHeight: Responsive.responsiveSize * root.itemHeightFactor
    // The menu's size follows it. A menu whose rows are costly gives it from elsewhere and a model only while shown.
    property int rowCount: root.model ? root.model.length : 0

    // Called on every press before the menu opens.
    signal pressed
    signal opened
    signal triggered(int index)

    implicitWidth: root.contentItem ? root.contentItem.implicitWidth : 0
    implicitHeight: root.contentItem ? root.contentItem.implicitHeight : 0
    activeFocusOnTab: true
    Accessible.role: Accessible.ButtonMenu
    Accessible.onPressAction: root.open()

    function open() {
        if (popup.opened)
            return;
        root.pressed();
        const origin = root.mapToItem(null, 0, 0);
        popup.button = Qt.rect(origin.x, origin.y, root.width, root.height);
        popup.open();
        root.opened();
    }
    function close() {
        popup.close();
    }
    // The keyboard moves from the search box to the first row.
    function focusRows() {
        rows.currentIndex = 0;
        rows.forceActiveFocus();
    }
    // A row's action: the menu closes first.
    function activate(index: int) {
        popup.close();
        root.triggered(index);
    }

    Keys.onReturnPressed: root.open()
    Keys.onEnterPressed: root.open()
    Keys.onSpacePressed: root.open()

    function place(item: Item, slot: Item): void {
        if (item === null)
            return;
        item.parent = slot;
        item.anchors.fill = slot;
    }
    onHeaderChanged: root.place(root.header, headerSlot)
    onFooterChanged: root.place(root.footer, footerSlot)
    Component.onCompleted: {
        root.place(root.header, headerSlot);
        root.place(root.footer, footerSlot);
    }

    onContentItemChanged: {
        if (!root.contentItem)
            return;
        root.contentItem.parent = root;
        root.contentItem.anchors.fill = root;
    }

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onPressed: mouse => popup.pressPoint = Qt.point(mouse.x, mouse.y)
        onClicked: root.open()
    }
    FocusMark {
        target: root
        border.color: root.focusMarkColor
    }

    Popup {
        id: popup
        objectName: "focusedMenuPopup"

        property rect button: Qt.rect(0, 0, 0, 0)
        property point pressPoint: Qt.point(0, 0)
        readonly property rect box: FocusedMenuLayout.place(popup.button, Qt.size(Responsive.windowWidth,
                                                                                 Responsive.windowHeight),
                                                            Responsive.responsiveSize, Responsive.isMobile,
                                                            root.rowCount, root.maxVisibleItems,
                                                            root.itemHeightFactor, root.menuWidth,
                                                            root.header !== null ? root.headerHeight : 0,
                                                            root.footer !== null ? root.footerHeight : 0)

        parent: T.Overlay.overlay
        x: popup.box.x
        y: popup.box.y
        width: popup.box.width
        height: popup.box.height
        padding: 0
        modal: true
        focus: true
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

        // The window behind, blurred (sigma 4) where the renderer has shaders, and darkened; the button drawn
        // again, sharp, at its place.
        T.Overlay.modal: Item {
            id: backdrop
            objectName: "focusedMenuBackdrop"
            readonly property Item windowPage: root.Window.contentItem && root.Window.contentItem.children.length > 0
                                               ? root.Window.contentItem.children[0] : null
            readonly property bool blurred: GraphicsInfo.api !== GraphicsInfo.Software && windowPage !== null

            ShaderEffectSource {
                id: behind
                anchors.fill: parent
                sourceItem: backdrop.blurred ? backdrop.windowPage : null
                live: backdrop.blurred
                visible: false
            }
            Loader {
                objectName: "focusedMenuBlur"
                anchors.fill: parent
                active: backdrop.blurred
                Component.onCompleted: setSource("qrc:/qt/qml/Mirvex/Widgets/app_bar/SigmaThreeBlur.qml",
                                                 { source: behind, deviation: 4, radius: 12, samples: 25 })
            }
            Rectangle {
                anchors.fill: parent
                color: Qt.rgba(0, 0, 0, Theme.isLight ? 0.54 : 0.4)
            }
            ShaderEffectSource {
                objectName: "focusedMenuButtonCopy"
                x: popup.button.x
                y: popup.button.y
                width: popup.button.width
                height: popup.button.height
                sourceItem: root
                live: true
            }
        }

        // The box grows from where the button was pressed.
        enter: Transition {
            NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 150 }
            NumberAnimation { target: grow; properties: "xScale,yScale"; from: 0; to: 1; duration: 300 }
        }
        exit: Transition {
            NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 300 }
        }

        Scale {
            id: grow
            origin.x: popup.button.x + popup.pressPoint.x - popup.x
            origin.y: popup.button.y + popup.pressPoint.y - popup.y
        }

        background: Rectangle {
            objectName: "focusedMenuBox"
            transform: [grow]
            radius: 10
            color: root.menuDecoration ? root.menuDecoration.color : KitColors.or(Theme.baseBackgroundColor, "#000000")
            border.width: root.menuDecoration ? root.menuDecoration.borderWidth : 0
            border.color: root.menuDecoration ? root.menuDecoration.borderColor : "transparent"
        }

        Column {
            anchors.fill: parent
            clip: true
            transform: [grow]

            Item {
                id: headerSlot
                width: parent.width
                height: root.header !== null ? root.headerHeight : 0
            }
            ListView {
                id: rows
                objectName: "focusedMenuRows"
                width: parent.width
                height: popup.height - (root.header !== null ? root.headerHeight : 0)
                        - (root.footer !== null ? root.footerHeight : 0)
                clip: true
                // A closed menu makes no rows: a model that changes with every price would rebuild them unseen.
                model: popup.visible ? root.model : []
                spacing: 1
                boundsBehavior: Flickable.StopAtBounds
                keyNavigationEnabled: true
                focus: true
                delegate: root.rowDelegate
                Keys.onPressed: event => {
                    // Printable text only: keys with Ctrl or Alt, and control characters, keep their own meaning.
                    const text = event.text;
                    if (root.searchField === null || text.length === 0 || text.charCodeAt(0) < 0x20
                            || text.charCodeAt(0) === 0x7f
                            || (event.modifiers & (Qt.ControlModifier | Qt.AltModifier | Qt.MetaModifier)) !== 0)
                        return;
                    (root.searchField as CustomTextFormField).type(text);
                    event.accepted = true;
                }
            }
            Item {
                id: footerSlot
                width: parent.width
                height: root.footer !== null ? root.footerHeight : 0
            }
        }
    }
}
