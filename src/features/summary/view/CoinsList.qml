pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Home
import Mirvex.Summary

// The strip of every catalogue coin: logo, code and, for a signed-in user, the live balance. Twenty round
// placeholders until the home data are ready.
Item {
    id: root

    readonly property HomeViewModel home: HomeViewModel
    readonly property bool ready: root.home.isDataLoaded
    readonly property bool signedIn: root.home.isLoggedIn

    SummaryCoins {
        id: coins
        stream: HomeStreamViewModel
    }

    Row {
        visible: !root.ready
        anchors.verticalCenter: parent.verticalCenter
        spacing: Responsive.responsiveWidth(2)
        Repeater {
            model: 20
            ShimmeredWidget {
                required property int index
                circle: true
                widthFactor: 5
                heightFactor: 5
                millisecondsDelay: 300 * index
            }
        }
    }
    ListView {
        id: strip
        objectName: "coinsStrip"
        visible: root.ready
        anchors.fill: parent
        orientation: ListView.Horizontal
        boundsBehavior: Flickable.DragAndOvershootBounds
        clip: true
        model: root.ready ? coins.codes : []
        Accessible.role: Accessible.List
        Accessible.name: Translations.revision >= 0 ? Translations.tr("accounts_tab_assets") : ""
        delegate: Item {
            id: coinItem
            required property int index
            required property string modelData
            width: column.implicitWidth + Responsive.responsiveWidth(4)
            height: strip.height
            ColumnLayout {
                id: column
                anchors.centerIn: parent
                spacing: Responsive.heightUnit * 0.5
                BaseImage {
                    id: logo
                    Layout.alignment: Qt.AlignHCenter
                    Layout.preferredWidth: Responsive.responsiveWidth(4.5)
                    Layout.preferredHeight: Responsive.responsiveWidth(4.5)
                    isCoin: true
                    path: coins.logoOf(coinItem.modelData) !== "" ? IconKeys.coin(coinItem.modelData,
                                                                                    coins.logoOf(coinItem.modelData))
                                                                 : IconKeys.named("questionMark")
                    forceTextColor: coins.logoOf(coinItem.modelData) === ""
                    objectName: "coinLogo_" + coinItem.modelData
                    // Each logo fades in 300 ms after the one before it. The wait is a timer, not an animation:
                    // a running animation, even one that changes nothing, has the window draw every frame.
                    opacity: 0
                    // A logo outside the strip's view (made ahead by the list) shows at once: a fade there is
                    // frames drawn for nothing.
                    Timer {
                        interval: 300 * coinItem.index
                        running: true
                        onTriggered: {
                            if (coinItem.x + coinItem.width > strip.contentX
                                    && coinItem.x < strip.contentX + strip.width)
                                fadeIn.start();
                            else
                                logo.opacity = 1;
                        }
                    }
                    NumberAnimation {
                        id: fadeIn
                        target: logo
                        property: "opacity"
                        from: 0
                        to: 1
                        duration: 300
                    }
                }
                Text {
                    Layout.alignment: Qt.AlignHCenter
                    text: coinItem.modelData.toUpperCase()
                    textFormat: Text.PlainText
                    color: KitColors.or(Theme.textColor, "white")
                    font: TextStyles.font(TextStyleTypes.SmallBody, Responsive.windowWidth, Responsive.windowHeight)
                }
                Text {
                    objectName: "balance_" + coinItem.modelData
                    Layout.alignment: Qt.AlignHCenter
                    visible: root.signedIn
                    text: coins.revision >= 0 ? coins.balanceText(coinItem.modelData) : ""
                    textFormat: Text.PlainText
                    color: KitColors.or(Theme.inactiveTextColor, "grey")
                    font: TextStyles.font(TextStyleTypes.SmallBody, Responsive.windowWidth, Responsive.windowHeight)
                }
            }
            CustomVerticalDivider {
                anchors.right: parent.right
                height: parent.height * 0.6
                anchors.verticalCenter: parent.verticalCenter
                thickness: 0.2
            }
        }
    }
}
