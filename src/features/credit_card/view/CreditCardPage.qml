pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Home
import Mirvex.Summary
import Mirvex.CreditCard

// The card page's body: signed in, the purchase panel with the powered-by line below it; otherwise the sign-in
// prompt.
Item {
    id: page

    readonly property CreditCardViewModel vm: CreditCardViewModel
    readonly property bool signedIn: HomeViewModel.isLoggedIn

    implicitWidth: Responsive.windowWidth
    implicitHeight: page.signedIn ? signedInColumn.implicitHeight + Responsive.responsiveSize * 8
                                  : guestCard.implicitHeight

    CardNonLoggedInView {
        id: guestCard
        objectName: "creditCardGuest"
        visible: !page.signedIn
        anchors.fill: parent
    }

    ColumnLayout {
        id: signedInColumn
        visible: page.signedIn
        anchors.centerIn: parent
        spacing: Responsive.sizedHeight(Responsive.Med)

        Rectangle {
            objectName: "creditCardPanel"
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: Responsive.windowWidth * (Responsive.isMobile ? 0.8 : 0.4)
            implicitHeight: content.implicitHeight + Responsive.responsiveSize * 8
            color: KitColors.or(Theme.sidebarPopupColor, "transparent")
            radius: 10

            ColumnLayout {
                id: content
                objectName: "creditCardContent"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: Responsive.responsiveSize * 4
                spacing: Responsive.sizedHeight(Responsive.Low)

                BaseImage {
                    objectName: "creditCardIcon"
                    Layout.alignment: Qt.AlignHCenter
                    path: IconKeys.revision >= 0 ? IconKeys.named("creditCard") : ""
                    color: Theme.textColor
                    widthFactor: 8
                    heightFactor: 8
                }
                BaseText {
                    objectName: "creditCardTitle"
                    Layout.alignment: Qt.AlignHCenter
                    text: page.vm.isBanxa ? "BUY_CRYPTO" : "CREDIT_CARD_TITLE"
                    textAlign: "center"
                    textStyleType: TextStyleTypes.SmallDisplay
                }
                NotFittedText {
                    objectName: "creditCardDescription"
                    Layout.fillWidth: true
                    text: "CREDIT_CARD_DESCRIPTION"
                    textAlign: "center"
                    maxLines: 5
                }
                CreditCardForm {
                    objectName: "creditCardForm"
                    Layout.alignment: Qt.AlignHCenter
                    Layout.preferredWidth: Responsive.windowWidth * (Responsive.isMobile ? 0.77 : 0.26)
                }
                CreditCardMethodCard {
                    objectName: "creditCardMethods"
                    Layout.fillWidth: true
                }
                ActionButton {
                    objectName: "creditCardContinue"
                    Layout.alignment: Qt.AlignHCenter
                    Layout.topMargin: Responsive.sizedHeight(Responsive.Low)
                    text: "CONTINUE"
                    enabled: page.vm.isValid
                    busy: page.vm.confirming
                    action: () => page.vm.continuePurchase()
                }
                RowLayout {
                    objectName: "creditCardLimits"
                    Layout.alignment: Qt.AlignHCenter
                    visible: page.vm.isBanxa && page.vm.hasLimit
                    spacing: Responsive.responsiveSize
                    NotFittedText {
                        objectName: "creditCardMin"
                        text: "MIN_BUY_CRYPTO_LIMIT"
                        maxLines: 4
                        replaceValues: [{ value: page.vm.limitFiatCode }, { value: page.vm.limitMin }]
                    }
                    BaseText {
                        text: "|"
                        translated: false
                    }
                    NotFittedText {
                        objectName: "creditCardMax"
                        text: "MAX_BUY_CRYPTO_LIMIT"
                        maxLines: 4
                        replaceValues: [{ value: page.vm.limitFiatCode }, { value: page.vm.limitMax }]
                    }
                }
            }
        }
        PoweredByInfo {
            objectName: "creditCardPoweredBy"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: Responsive.sizedHeight(Responsive.Low)
            pluginName: page.vm.pluginName
            pluginLogo: page.vm.pluginLogo
            banxa: page.vm.isBanxa
        }
    }
}
