pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.QuickTrade

// The pair of the page: the first coin's icon and code over the pair code; the code opens the market when the
// catalogue has one.
RowLayout {
    id: root

    required property string pairCode
    property real logoWidthFactor: Responsive.isMobile ? 7.2 : 6.7
    readonly property QuickTradeViewModel vm: QuickTradeViewModel
    readonly property string firstCode: root.pairCode.split("-")[0] ?? ""

    spacing: Responsive.responsiveSize * 1.2

    BaseImage {
        path: {
            void IconKeys.revision;
            return IconKeys.coin(root.firstCode, root.vm.coinLogo(root.firstCode));
        }
        widthFactor: root.logoWidthFactor
        heightFactor: root.logoWidthFactor
    }
    ColumnLayout {
        spacing: 0
        BaseText {
            objectName: "pairRowTitle"
            text: root.firstCode.toUpperCase()
            translated: false
            textAlign: "start"
            color: Theme.highlightColor
            textStyleType: TextStyleTypes.MediumTitle
            clickAction: root.vm.hasMarket ? () => root.vm.openMarket(Responsive.isDesktop) : null
        }
        BaseText {
            objectName: "pairRowSubtitle"
            text: root.vm.isOrderbookType ? (root.pairCode === "" ? " " : root.vm.formatPair(root.pairCode))
                                          : root.vm.marketTypeKey
            translated: !root.vm.isOrderbookType
            textAlign: "start"
            color: Theme.inactiveTextColor
            textStyleType: TextStyleTypes.MediumBody
        }
    }
}
