import QtQuick
import Mirvex.Home
import Mirvex.ProTrade

// The desktop trading tab: the pair list while no pair is selected, else the pair's trading screen, which keeps
// the pair's order-book subscription while it shows.
Item {
    id: root

    readonly property int pairId: HomeViewModel.selectedPairId
    readonly property ProTradeStreamWrapperState stream: wrapper

    objectName: "proTradePage"

    ProTradeStreamWrapperState {
        id: wrapper
        pairId: root.pairId
    }

    Component {
        id: pairList
        ProTradeScreen {}
    }
    Component {
        id: tradingScreen
        ProTradeMainScreen {}
    }

    Loader {
        anchors.fill: parent
        active: root.pairId === -1
        sourceComponent: pairList
    }
    Loader {
        id: panels
        anchors.fill: parent
        active: root.pairId !== -1
        onLoaded: wrapper.start()
        sourceComponent: tradingScreen
    }
    Binding {
        target: panels.item as ProTradeMainScreen
        property: "pairCode"
        value: wrapper.heldPairCode
        when: panels.item !== null
    }
}
