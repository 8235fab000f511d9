import QtQuick
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Home
import Mirvex.CreditCard

// The card purchase: the amount to pay and the coin to receive with its quote, the payment methods and their
// limits in the Banxa edition, and the continue button that opens the provider's checkout. Guests see the sign-in
// prompt.
BaseView {
    id: root

    readonly property bool signedIn: HomeViewModel.isLoggedIn

    objectName: "creditCardScreen"
    viewModelName: "CreditCardViewModel"
    pageScaffold: true
    scrollable: root.signedIn
    centered: root.signedIn
    showLoadingUntilReady: true
    scaffoldColor: KitColors.or(Theme.baseBackgroundColor, "#202020")

    desktop: Component {
        CreditCardPage {}
    }
    mobile: Component {
        CreditCardPage {}
    }

    overlay: Component {
        Item {
            CustomCloseButton {
                objectName: "creditCardClose"
                visible: !Responsive.isDesktop
                anchors.top: parent.top
                anchors.right: parent.right
                anchors.margins: Responsive.responsiveSize * 2
            }
        }
    }
}
