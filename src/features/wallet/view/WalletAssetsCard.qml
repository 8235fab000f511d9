pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Home
import Mirvex.Wallet

// The asset list card: the list under "balances" with the search button (the list's search row takes the title's
// place while it is open), on the card's colour. A guest sees the sign-in prompt in place of the list. The list
// scrolls the overview's parts above the card (`lead`) with it.
Item {
    id: root
    objectName: "walletAssetsCard"

    property real padding: Responsive.responsiveWidth(2)
    // The overview's parts above the card; they scroll with it.
    property Item lead: null
    // Room above the first part and below the card.
    property real topSpace: 0
    property real endSpace: 0
    // A guest sees the sign-in prompt in place of the card; the phone's overview shows its own instead.
    property bool guestPrompt: true
    readonly property bool signedIn: HomeViewModel.isLoggedIn
    readonly property color cardColor: KitColors.or(Theme.sidebarPopupColor, "#1d1d1d")
    readonly property alias rows: assetsList.rows

    // What the list scrolls above itself: the overview's parts and a guest's prompt, on the card's colour.
    Column {
        id: above
        width: root.width
        Item {
            id: leadBox
            width: above.width
            height: root.lead ? root.lead.implicitHeight : 0
            Binding { target: root.lead; property: "parent"; value: leadBox; when: root.lead !== null }
            Binding { target: root.lead; property: "width"; value: leadBox.width; when: root.lead !== null }
        }
        Rectangle {
            visible: !root.signedIn && root.guestPrompt
            width: above.width
            height: visible ? promptLoader.implicitHeight : 0
            color: root.cardColor
            Loader {
                id: promptLoader
                width: parent.width
                active: parent.visible
                // By address: an inline component here would be bound to the list header's context, which the list
                // makes apart, and Qt refuses to build it there.
                source: "qrc:/qt/qml/Mirvex/Summary/view/NonLoggedInView.qml"
            }
        }
    }
    // The card's title, while the search row is closed.
    RowLayout {
        id: titleRow
        visible: !WalletViewModel.showSearchBox
        BaseText {
            Layout.fillWidth: true
            text: "balances"
            textAlign: "start"
            fontWeight: Font.Bold
            textStyleType: TextStyleTypes.MediumBody
        }
        BaseIconButton {
            objectName: "openSearch"
            icon: "search"
            iconColor: Theme.highlightColor
            accessibleName: Translations.revision >= 0 ? Translations.tr("search_txt") : "search"
            pressedAction: () => { WalletViewModel.showSearchBox = true }
        }
    }

    WalletAssetsList {
        id: assetsList
        anchors.fill: parent
        padding: root.padding
        topSpace: root.topSpace
        endSpace: root.endSpace
        cardColor: root.cardColor
        lead: above
        showSearchBox: WalletViewModel.showSearchBox
        titleRow: WalletViewModel.showSearchBox ? null : titleRow
    }
}
