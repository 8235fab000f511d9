pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Dialogs

// The message and yes/no dialog. Its close mark works also over a running confirm of another dialog. The confirm
// closes with true after the route's confirm work, the cancel button with false.
DialogFrame {
    id: root

    property string title
    property string text
    // Views shown instead of the title text and the message.
    property string titleWidget
    property string contentWidget
    property bool translated: true
    property string buttonText: "notifications_buttons_okay"
    property bool translatedButton: true
    property string cancelText
    property bool cancelTranslated: true
    property bool titleInErrorColor: false
    property bool confirmInErrorColor: false

    readonly property real textInset: Responsive.sizedWidth(Responsive.isMobile ? Responsive.Low : Responsive.LowMed)

    isErrorDialog: true
    accessibleName: root.title !== "" ? (root.translated && Translations.revision >= 0 ? Translations.tr(root.title) : root.title)
                                      : (root.translated && Translations.revision >= 0 ? Translations.tr(root.text) : root.text)
    hasTitle: root.title !== "" || root.titleWidget !== ""

    function confirm(): void {
        if (root.route)
            root.route.confirm(true);
    }

    titleData: [
        Loader {
            objectName: "titleWidget"
            active: root.titleWidget !== ""
            visible: active
            Layout.fillWidth: true
            Layout.margins: Responsive.sizedWidth(Responsive.Low)
            source: root.titleWidget
        },
        BaseText {
            objectName: "titleText"
            visible: root.title !== "" && root.titleWidget === ""
            Layout.fillWidth: true
            Layout.preferredHeight: implicitHeight
            Layout.margins: Responsive.sizedWidth(Responsive.Low)
            text: root.title
            translated: root.translated
            textStyleType: TextStyleTypes.LargeTitle
            color: root.titleInErrorColor ? Theme.errorTextColor : undefined
        }
    ]
    contentData: [
        Loader {
            objectName: "contentWidget"
            active: root.contentWidget !== ""
            visible: active
            Layout.fillWidth: true
            source: root.contentWidget
        },
        NotFittedText {
            objectName: "messageText"
            visible: root.contentWidget === ""
            Layout.fillWidth: true
            Layout.leftMargin: root.textInset
            Layout.rightMargin: root.textInset
            Layout.topMargin: Responsive.sizedHeight(Responsive.ExtremeLow)
            Layout.bottomMargin: Responsive.sizedHeight(Responsive.ExtremeLow)
            text: root.text
            translated: root.translated
            textAlign: "center"
            maxLines: 10
            textStyleType: TextStyleTypes.SmallTitle
        }
    ]
    actionData: [
        DialogAction {
            objectName: "cancelAction"
            visible: root.cancelText !== ""
            text: root.cancelText
            translated: root.cancelTranslated
            action: () => {
                if (root.route)
                    root.route.close(false);
            }
        },
        DialogAction {
            id: confirmAction
            objectName: "confirmAction"
            text: root.buttonText
            translated: root.translatedButton
            confirmBgColor: root.confirmInErrorColor ? Theme.errorColor : undefined
            // Not a busy confirm: only this button waits for its work.
            busy: root.route ? root.route.confirming : false
            action: () => root.confirm()
        }
    ]
}
