pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Wallet

// National-currency transfers are not built yet: a titled page with the way back.
ColumnLayout {
    objectName: "fiatPlaceholder"
    spacing: Responsive.responsiveHeight(1.5)
    WalletTitleIconRow {}
    BackToWalletText { customText: "BACK_TO_WALLET_PAGE" }
    BaseText {
        Layout.fillWidth: true
        text: "PAGE_UNDER_CONSTRUCTION"
        textStyleType: TextStyleTypes.MediumTitle
    }
}
