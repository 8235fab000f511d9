pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Dialogs

// The alert box every dialog is drawn in: an optional close mark, a title, a content area and a row of actions.
// Paddings are {left, top, right, bottom}; none gives the frame's defaults. The close mark is inert while a
// confirm action runs, except on an error dialog.
Item {
    id: root

    property DialogRoute route: null
    property bool showClose: true
    property bool isErrorDialog: false
    property var titlePadding: undefined
    property var contentPadding: undefined
    property var actionsPadding: undefined
    // Run by the close mark after the dialog state is reset and before the dialog closes.
    property var customCloseCallback: null
    // False hides the title area (a kind whose title is off).
    property bool hasTitle: true

    // What a screen reader announces for the dialog; its title text when it has one.
    property string accessibleName: ""
    readonly property alias alertBox: box

    property alias titleData: titleHolder.data
    property alias contentData: contentHolder.data
    property alias actionData: actionRow.data

    readonly property bool mobile: Responsive.isMobile
    readonly property real unit: Responsive.responsiveSize
    readonly property real sideMargin: Responsive.windowWidth * (root.mobile ? 0.12 : 0.30)
    readonly property bool closeEnabled: DialogViewModel.isCompleted || root.isErrorDialog
    readonly property int actionCount: actionRow.visibleChildren.length
    readonly property real actionsWidth: actionRow.width
    // The width of the content area, from the window's size alone.
    readonly property real contentWidth: Math.max(0, root.width - 2 * root.sideMargin - root.effectiveContentPadding.left
                                                     - root.effectiveContentPadding.right)

    readonly property var effectiveTitlePadding: {
        const p = root.titlePadding ? root.titlePadding
                : root.mobile ? { left: Responsive.sizedWidth(Responsive.LowMed), right: Responsive.sizedWidth(Responsive.LowMed),
                                  top: Responsive.heightUnit * 2.5, bottom: 0 }
                : { left: Responsive.sizedWidth(Responsive.MedHigh), right: Responsive.sizedWidth(Responsive.MedHigh),
                    top: Responsive.sizedHeight(Responsive.MedHigh), bottom: root.unit * 0.5 };
        const top = Math.max(0, p.top - root.unit * (root.showClose ? 5 : 2));
        return { left: p.left, right: p.right, top: top, bottom: p.bottom };
    }
    readonly property var effectiveContentPadding: root.contentPadding ? root.contentPadding
        : root.mobile ? { left: Responsive.sizedWidth(Responsive.LowMed), right: Responsive.sizedWidth(Responsive.LowMed),
                          top: Responsive.sizedHeight(Responsive.ExtremeLow), bottom: Responsive.sizedHeight(Responsive.ExtremeLow) }
        : { left: Responsive.sizedWidth(Responsive.Med), right: Responsive.sizedWidth(Responsive.Med),
            top: Responsive.sizedHeight(Responsive.Low), bottom: Responsive.sizedHeight(Responsive.Low) }
    readonly property var effectiveActionsPadding: root.actionsPadding ? root.actionsPadding
        : root.mobile ? { left: Responsive.sizedWidth(Responsive.Low), right: Responsive.sizedWidth(Responsive.Low),
                          top: Responsive.sizedHeight(Responsive.Low), bottom: root.unit * 4.4 }
        : { left: Responsive.sizedWidth(Responsive.LowMed), right: Responsive.sizedWidth(Responsive.LowMed),
            top: Responsive.sizedHeight(Responsive.LowMed), bottom: root.unit * 4.4 }

    // The close operation: reset the dialog state, run the kind's own close work, close without a value.
    function closeDialog() {
        DialogViewModel.setDefault();
        KitActions.run(root.customCloseCallback);
        if (root.route)
            root.route.dismiss();
    }

    function closeMarkPressed() {
        // A dialog whose own request runs stays until that request has ended.
        if (root.route && root.route.confirming)
            return;
        if (DialogViewModel.isCompleted) {
            root.closeDialog();
        } else if (root.isErrorDialog && root.route) {
            // Over a running confirm: close this dialog only and leave the busy state alone.
            root.route.dismiss();
        }
    }

    Accessible.role: Accessible.Dialog
    // Its given name, else its title as shown, else the first text of its content (a title drawn there); read as
    // plain words, never as markup.
    Accessible.name: root.plainWords(root.accessibleName !== "" ? root.accessibleName
                                     : root.titleText !== "" ? root.titleText : root.leadText)
    // A reader announces the dialog's body with its title.
    Accessible.description: root.bodyText

    // The texts the content and the title show, in order, once the dialog is built.
    property string bodyText: ""
    property string titleText: ""
    property string leadText: ""
    function plainWords(text: string): string {
        return text.replace(/<[^>]*>/g, " ").replace(/&nbsp;/g, " ").replace(/&lt;/g, "<").replace(/&gt;/g, ">")
                   .replace(/&quot;/g, "\"").replace(/&#39;/g, "'").replace(/&amp;/g, "&").replace(/\s+/g, " ").trim();
    }
    function readTexts(item: Item): var {
        let parts = [];
        // A list property is not iterable here: walked by index.
        for (let i = 0; i < item.children.length; ++i) {
            const child = item.children[i];
            if (!child.visible)
                continue;
            // A kit text says what it shows; a plain Text item its text, without markup. Any other item's `text`
            // (a row's translation key, a field's input) is not what the dialog shows.
            const plain = typeof child["textFormat"] === "number" && typeof child["text"] === "string"
                          ? root.plainWords(child["text"]) : undefined;
            const shown = child["readText"] ?? child["shownText"] ?? plain;
            if (typeof shown === "string" && shown.trim() !== "")
                parts.push(shown.trim());
            else
                parts = parts.concat(root.readTexts(child));
        }
        return parts;
    }
    // The frame may be gone by then (its route deleted at once): its ids read null.
    Component.onCompleted: Qt.callLater(() => {
        if (root) {
            const body = root.readTexts(contentHolder);
            root.bodyText = root.plainWords(body.join(" "));
            root.leadText = body.length > 0 ? root.plainWords(body[0]) : "";
            root.titleText = root.plainWords(root.readTexts(titleHolder).join(" "));
        }
    })

    Rectangle {
        id: box
        objectName: "alertBox"
        x: root.sideMargin
        width: Math.max(0, root.width - 2 * root.sideMargin)
        height: Math.min(column.implicitHeight, root.height)
        anchors.verticalCenter: parent.verticalCenter
        radius: 14
        color: KitColors.or(Theme.sidebarPopupColor, "#1d2535")
        clip: true

        // Taps on the box are not taps on the barrier.
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
        }

        ColumnLayout {
            id: column
            width: box.width
            height: column.implicitHeight
            spacing: 0

            Item {
                objectName: "closeRow"
                visible: root.showClose
                Layout.fillWidth: true
                Layout.topMargin: root.unit * (root.mobile ? 2 : 2.8)
                Layout.bottomMargin: root.mobile ? Responsive.heightUnit * 0.2 : root.unit * 0.5
                implicitHeight: closeMark.height

                BaseIcon {
                    id: closeMark
                    objectName: "closeMark"
                    anchors.right: parent.right
                    anchors.rightMargin: root.unit * 2
                    icon: "close"
                    size: root.unit * (root.mobile ? 5.6 : 4.0)
                    color: Theme.textColor
                    opacity: root.closeEnabled ? 1 : 0.38
                    readonly property bool active: root.closeEnabled
                    // Kept while it holds the focus: Qt refuses to take it from the focused item.
                    activeFocusOnTab: closeMark.visible && closeMark.active || closeMark.activeFocus
                    Accessible.role: Accessible.Button
                    Accessible.name: "Close"
                    Accessible.focusable: true
                    Accessible.onPressAction: if (closeMark.active) root.closeMarkPressed()
                    Keys.onSpacePressed: if (closeMark.active) root.closeMarkPressed()
                    Keys.onReturnPressed: if (closeMark.active) root.closeMarkPressed()
                    Keys.onEnterPressed: if (closeMark.active) root.closeMarkPressed()
                    FocusMark {
                        target: closeMark
                        shown: closeMark.activeFocus
                    }
                    MouseArea {
                        anchors.fill: parent
                        enabled: closeMark.active
                        cursorShape: closeMark.active ? Qt.PointingHandCursor : Qt.ForbiddenCursor
                        onClicked: root.closeMarkPressed()
                    }
                }
            }

            Item {
                Layout.fillWidth: true
                visible: root.hasTitle && titleHolder.children.length > 0
                Layout.topMargin: root.showClose ? Responsive.sizedHeight(Responsive.ExtremeLow) : 0
                implicitHeight: titleHolder.implicitHeight + root.effectiveTitlePadding.top
                                + root.effectiveTitlePadding.bottom
                ColumnLayout {
                    id: titleHolder
                    height: titleHolder.implicitHeight
                    objectName: "title"
                    x: root.effectiveTitlePadding.left
                    y: root.effectiveTitlePadding.top
                    width: parent.width - root.effectiveTitlePadding.left - root.effectiveTitlePadding.right
                    spacing: 0
                }
            }

            Item {
                Layout.fillWidth: true
                visible: contentHolder.children.length > 0
                implicitHeight: contentHolder.implicitHeight + root.effectiveContentPadding.top
                                + root.effectiveContentPadding.bottom
                ColumnLayout {
                    id: contentHolder
                    height: contentHolder.implicitHeight
                    objectName: "content"
                    x: root.effectiveContentPadding.left
                    y: root.effectiveContentPadding.top
                    width: parent.width - root.effectiveContentPadding.left - root.effectiveContentPadding.right
                    spacing: 0
                }
            }

            Item {
                Layout.fillWidth: true
                implicitHeight: actionRow.implicitHeight + root.effectiveActionsPadding.top
                                + root.effectiveActionsPadding.bottom
                RowLayout {
                    id: actionRow
                    height: actionRow.implicitHeight
                    objectName: "actions"
                    x: root.effectiveActionsPadding.left + (root.actionCount > 1 ? Responsive.sizedWidth(Responsive.ExtremeLow) : 0)
                    y: root.effectiveActionsPadding.top
                    width: parent.width - x - root.effectiveActionsPadding.right
                           - (root.actionCount > 1 ? Responsive.sizedWidth(Responsive.ExtremeLow) : 0)
                    spacing: Responsive.sizedWidth(Responsive.ExtremeLow)
                }
            }
        }
    }
}
