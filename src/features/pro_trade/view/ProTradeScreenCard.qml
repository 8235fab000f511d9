pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Home
import Mirvex.ProTrade

// One panel's card on the trading screen: title, close button and the panel. A guest sees the sign-in invitation
// instead of the account's panels; a panel whose content is not wired in yet leaves a labelled frame.
Rectangle {
    id: card

    required property string panel
    required property real unit
    required property bool loggedIn
    required property string pairCode
    property bool shown: false
    property string titleText: ""
    readonly property url content: PanelLayoutActions.panelContent(card.panel)
    readonly property bool hasContent: PanelLayoutActions.hasContent(card.panel)
    // Panels that show the page's pair rather than the view model's.
    readonly property bool takesPair: card.panel === "tradingChart" || card.panel === "h24Change"
    readonly property bool locked: !card.loggedIn && PanelLayoutActions.panelNeedsSignIn(card.panel)

    objectName: "panel_" + card.panel
    visible: card.shown
    Layout.fillWidth: true
    radius: card.unit * 0.8
    color: Qt.alpha(KitColors.or(Theme.textColor, "white"), 0.03)
    border.color: Qt.alpha(KitColors.or(Theme.inactiveColor, "grey"), 0.35)

    // The card's items clip to a frame a little wider than the card (focus rings at its edge stay whole): Qt's
    // hover pass after each changed frame then stops at the cards the pointer is not over instead of visiting
    // every control of every panel.
    Item {
        id: frame
        readonly property real slack: card.unit
        anchors.fill: parent
        anchors.margins: -frame.slack
        clip: true

        RowLayout {
            id: titleBar
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: card.unit + frame.slack
            BaseText {
                objectName: "panelTitle"
                Layout.fillWidth: true
                text: card.titleText !== "" ? card.titleText : PanelLayoutActions.panelTitle(card.panel)
                translated: card.titleText === ""
                capitalizeAll: true
                textAlign: "start"
                fontWeight: Font.Black
                textStyleType: TextStyleTypes.LargeLabel
            }
            BaseIconButton {
                objectName: "closePanel"
                accessibleName: "Close panel"
                icon: "close"
                pressedAction: () => PanelLayoutActions.closePanel(card.panel)
            }
        }
        Loader {
            id: contentLoader
            objectName: "panelContent"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: titleBar.bottom
            anchors.bottom: parent.bottom
            anchors.leftMargin: card.unit + frame.slack
            anchors.rightMargin: card.unit + frame.slack
            anchors.bottomMargin: card.unit + frame.slack
            anchors.topMargin: card.unit
            active: card.shown && !card.locked && card.hasContent
            Component.onCompleted: {
                if (card.hasContent)
                    contentLoader.setSource(card.content, card.takesPair ? { pairCode: card.pairCode } : {});
            }
        }
        Binding {
            when: card.takesPair && contentLoader.item !== null
            target: contentLoader.item
            property: "pairCode"
            value: card.pairCode
        }
        ColumnLayout {
            objectName: "signInInvitation"
            anchors.centerIn: parent
            visible: card.locked
            NotFittedText {
                Layout.alignment: Qt.AlignHCenter
                text: "non_logged_in_text"
                textAlign: "center"
                maxLines: 3
            }
            BaseText {
                Layout.alignment: Qt.AlignHCenter
                text: "login_text"
                underline: true
                color: KitColors.or(Theme.highlightColor, "#2196F3")
                clickAction: () => HomeShell.loginPressed()
            }
        }
        NotFittedText {
            objectName: "panelPlaceholder"
            anchors.centerIn: parent
            visible: !card.locked && !card.hasContent
            text: PanelLayoutActions.panelTitle(card.panel)
            color: KitColors.or(Theme.inactiveTextColor, "grey")
        }
    }
}
