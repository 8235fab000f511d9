pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Home

// A coin's icon and name, with placeholders until the data is ready; when clickable, a tap opens the coin's
// information pane.
Item {
    id: root

    // Position in the owner's list: delays the placeholders; 0 never opens the pane.
    property int index: 0
    property string coinCode: ""
    property string coinName: ""
    property string logo: ""
    // The catalogue id of the coin; without one a tap does nothing.
    property bool hasId: false
    property bool isReady: true
    // Replaces the coin's name when not empty.
    property string name: ""
    property bool clickable: false
    property bool showCode: false
    property var textStyleType: TextStyleTypes.SmallBody
    property real iconWidthFactor: Responsive.isMobile ? 4 : 4.6
    property real spacing: Responsive.responsiveWidth(Responsive.isMobile ? 1 : 1.2)
    signal opened

    readonly property bool hovered: hover.hovered
    readonly property bool canOpen: root.clickable && root.index !== 0 && root.hasId
    readonly property string label: (root.name !== "" ? root.name : root.coinName)
                                    + (root.showCode ? " (" + root.coinCode.toUpperCase() + ")" : "")

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight
    activeFocusOnTab: root.canOpen
    Accessible.role: root.canOpen ? Accessible.Link : Accessible.StaticText
    Accessible.name: root.label
    Accessible.focusable: root.canOpen
    Accessible.onPressAction: root.open()
    Keys.onSpacePressed: event => { event.accepted = true; root.open(); }
    Keys.onReturnPressed: event => { event.accepted = true; root.open(); }

    function open(): void {
        if (!root.canOpen)
            return;
        HomeViewModel.openCoinInfo(root.coinCode, !Responsive.isMobile);
        root.opened();
    }

    HoverHandler {
        id: hover
        enabled: root.clickable
        cursorShape: root.canOpen ? Qt.PointingHandCursor : Qt.ArrowCursor
    }
    TapHandler {
        enabled: root.clickable
        onTapped: root.open()
    }
    FocusMark {
        target: root
    }
    RowLayout {
        id: row
        anchors.fill: parent
        spacing: root.spacing

        Item {
            implicitWidth: Responsive.responsiveWidth(root.iconWidthFactor)
            implicitHeight: implicitWidth
            BaseImage {
                objectName: "coinIcon"
                anchors.fill: parent
                visible: root.isReady
                isCoin: true
                path: IconKeys.coin(root.coinCode, root.logo)
                opacity: root.hovered && root.clickable ? 0.6 : 1
            }
            ShimmeredWidget {
                visible: !root.isReady
                anchors.fill: parent
                circle: true
                widthFactor: 5
                heightFactor: 5
                millisecondsDelay: 300 * root.index
            }
        }
        Text {
            objectName: "coinLabel"
            Layout.fillWidth: true
            visible: root.isReady
            text: root.label
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 4
            elide: Text.ElideRight
            color: KitColors.or(Theme.textColor, "white")
            opacity: root.hovered && root.clickable ? 0.65 : 1
            font: TextStyles.font(root.textStyleType, Responsive.windowWidth, Responsive.windowHeight)
        }
        ShimmeredWidget {
            visible: !root.isReady
            Layout.fillWidth: true
            implicitHeight: Responsive.heightUnit * (Responsive.isMobile ? 2.8 : 5)
            millisecondsDelay: 300 * root.index
        }
    }
}
