pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Dialogs

// What is about to leave the account: the total with its fee, then where it goes. Confirm sends the withdrawal or
// hands over to the one-time-code dialog (the route's confirm work closes the review).
DialogFrame {
    id: root

    property string total
    property string feeText
    property string localValue
    property bool sameCoin: true
    property bool isEmail: false
    property bool isIrt: false
    property bool isFiat: false
    property string destination
    property string coinFullname
    property string networkLabel
    property bool showTag: false
    property string tag
    // The bank account's detail rows: label keys and values.
    property list<string> bankLabels: []
    property list<string> bankValues: []

    titleData: [
        BaseImage {
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: implicitWidth
            Layout.preferredHeight: implicitHeight
            path: IconKeys.revision >= 0 ? IconKeys.named("withdrawReview") : ""
            color: Theme.textColor
            heightFactor: Responsive.isMobile ? 8 : 10
        }
    ]
    contentData: [
        ColumnLayout {
            Layout.preferredWidth: root.contentWidth
            spacing: Responsive.sizedHeight(Responsive.Low)
            BaseText {
                Layout.fillWidth: true
                text: "WITHDRAW_PAGE_MESSAGE_ABOUT_SEND"
                textStyleType: TextStyleTypes.LargeBody
            }
            FramedBox {
                Layout.fillWidth: true
                BaseText {
                    objectName: "totalText"
                    Layout.fillWidth: true
                    text: root.total
                    translated: false
                    fontWeight: Font.Bold
                    textStyleType: TextStyleTypes.SmallDisplay
                }
                NotFittedText {
                    objectName: "feeLine"
                    Layout.fillWidth: true
                    text: root.sameCoin ? "WITHDRAW_PAGE_MESSAGE_FEE" : "WITHDRAW_PAGE_MESSAGE_FEE_COIN"
                    replaceValues: [{ value: root.feeText }, { value: root.localValue }]
                    textStyleType: TextStyleTypes.SmallBody
                    maxLines: 5
                }
            }
            BaseIcon {
                // The destination follows for every coin: a national currency's bank account too, IRT included.
                visible: !root.isIrt || root.isFiat
                Layout.alignment: Qt.AlignHCenter
                icon: "keyboard_arrow_down"
                size: Responsive.responsiveSize * (Responsive.isMobile ? 5 : 4)
                color: Theme.textColor
            }
            FramedBox {
                objectName: "bankBox"
                visible: root.isFiat
                Layout.fillWidth: true
                Repeater {
                    model: root.bankLabels.length
                    delegate: RowLayout {
                        id: bankRow
                        required property int index
                        Layout.fillWidth: true
                        BaseText {
                            text: root.bankLabels[bankRow.index]
                            textAlign: "left"
                            textStyleType: TextStyleTypes.SmallBody
                        }
                        BaseText {
                            Layout.fillWidth: true
                            text: bankRow.index < root.bankValues.length ? root.bankValues[bankRow.index] : ""
                            translated: false
                            textAlign: "right"
                            fontWeight: Font.Bold
                            textStyleType: TextStyleTypes.SmallBody
                        }
                    }
                }
            }
            FramedBox {
                objectName: "destinationBox"
                visible: !root.isIrt && !root.isFiat
                Layout.fillWidth: true
                NotFittedText {
                    objectName: "destinationText"
                    Layout.fillWidth: true
                    text: root.destination
                    translated: false
                    fontWeight: Font.Bold
                    maxLines: 3
                }
                NotFittedText {
                    objectName: "networkLine"
                    visible: !root.isEmail
                    Layout.fillWidth: true
                    text: "WITHDRAW_PAGE_NETWORK_TYPE_MESSAGE"
                    replaceValues: [{ value: root.coinFullname }, { value: root.networkLabel }]
                    textStyleType: TextStyleTypes.SmallBody
                    maxLines: 3
                }
                NotFittedText {
                    objectName: "tagLine"
                    visible: !root.isEmail && root.showTag
                    Layout.fillWidth: true
                    text: "WITHDRAW_PAGE_DESTINATION_TAG_MESSAGE"
                    replaceValues: [{ value: root.tag }]
                    textStyleType: TextStyleTypes.SmallBody
                    maxLines: 3
                }
                NotFittedText {
                    objectName: "warningLine"
                    visible: !root.isEmail
                    Layout.fillWidth: true
                    text: "WITHDRAW_PAGE_MESSAGE_BTC_WARNING"
                    replaceValues: [{ value: root.coinFullname }]
                    color: Theme.errorTextColor
                    textStyleType: TextStyleTypes.SmallBody
                    maxLines: 5
                }
            }
        }
    ]
    actionData: [
        DialogAction {
            objectName: "cancelAction"
            text: "CANCEL"
            confirmBgColor: Theme.sellColor
            action: () => {
                if (DialogViewModel.isCompleted && root.route)
                    root.route.close(false);
            }
        },
        DialogAction {
            id: confirmAction
            objectName: "confirmAction"
            text: "notifications_buttons_okay"
            confirmBgColor: Theme.buyColor
            busyConfirm: true
            action: () => {
                if (root.route)
                    root.route.confirm();
            }
        }
    ]
}
