pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets

// A coin badge: logo, then code over name (mobile) or name beside code (tablet, desktop). `coin` carries
// code, fullname and logo; its texts are finished texts.
RowLayout {
    id: root

    property var coin: null

    readonly property string code: root.coin && root.coin.code ? String(root.coin.code).toUpperCase() : ""
    readonly property string fullname: root.coin && root.coin.fullname ? String(root.coin.fullname) : ""

    spacing: Responsive.responsiveWidth(1.2)

    BaseImage {
        Layout.preferredWidth: implicitWidth
        Layout.preferredHeight: implicitHeight
        path: {
            void IconKeys.revision;
            return IconKeys.coin(root.coin && root.coin.code ? root.coin.code : "",
                                 root.coin && root.coin.logo ? root.coin.logo : "");
        }
        isCoin: true
        widthFactor: Responsive.isMobile ? 3.8 : 3.9
    }
    ColumnLayout {
        visible: Responsive.isMobile
        spacing: 0
        Layout.fillWidth: true
        BaseText {
            Layout.alignment: Qt.AlignLeft
            text: root.code
            translated: false
            textAlign: "start"
            textStyleType: TextStyleTypes.SmallBody
            color: Theme.textColor
            fontWeight: Font.Black
        }
        BaseText {
            Layout.alignment: Qt.AlignLeft
            text: root.fullname
            translated: false
            textAlign: "start"
            textStyleType: TextStyleTypes.LargeLabel
        }
    }
    BaseText {
        visible: !Responsive.isMobile
        Layout.maximumWidth: implicitWidth
        Layout.fillWidth: true
        text: root.fullname
        translated: false
        textAlign: "start"
        textStyleType: TextStyleTypes.SmallBody
        color: Theme.textColor
        fontWeight: Font.Black
    }
    Item {
        visible: !Responsive.isMobile
        implicitWidth: Responsive.responsiveWidth(1.2) - 2 * root.spacing
    }
    BaseText {
        visible: !Responsive.isMobile
        text: root.code
        translated: false
        textAlign: "start"
        textStyleType: TextStyleTypes.LargeLabel
    }
}
