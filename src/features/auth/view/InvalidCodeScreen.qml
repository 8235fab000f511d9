pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Auth

// "/invalid-code/<type>": the link's verification code has expired or was already used. Any other type name
// reads as expired.
BaseView {
    id: root

    property string screenName
    property string type: "expired"

    readonly property bool alreadyUsed: root.type.toLowerCase() === "alreadyused"

    pageScaffold: true

    mobile: Component {
        Item {
            id: page

            FormBox {
                id: frame
                objectName: "formBox"
                anchors.fill: parent
                title: "error_text"

                mainImage: BaseImage {
                    objectName: "invalidCodeImage"
                    anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
                    path: {
                        void IconKeys.revision;
                        return IconKeys.named(root.alreadyUsed ? "letter" : "expired");
                    }
                    color: Theme.textColor
                    widthFactor: root.alreadyUsed ? 18 : 14
                    imageScale: root.alreadyUsed ? 0.7 : 1
                }
                formChild: NotFittedText {
                    objectName: "invalidCodeText"
                    Layout.fillWidth: true
                    text: root.alreadyUsed ? "Verification code already used" : "Verification code is expired"
                    translated: false
                    textAlign: "center"
                    maxLines: 4
                }
            }
        }
    }
}
