pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets

// The card provider line: "powered by" the plug-in, then its logo (the built-in one when it has none).
ColumnLayout {
    id: root

    property string pluginName
    property string pluginLogo
    // The built-in logo is the edition's provider's.
    property bool banxa: true

    spacing: Responsive.sizedHeight(Responsive.ExtremeLow)

    NotFittedText {
        objectName: "poweredByText"
        Layout.fillWidth: true
        text: "CREDIT_CARD_POWERED_BY"
        textAlign: "center"
        replaceValues: [{ value: root.pluginName }]
        textStyleType: TextStyleTypes.SmallBody
        maxLines: 3
    }
    BaseImage {
        Layout.alignment: Qt.AlignHCenter
        Layout.preferredWidth: implicitWidth
        Layout.preferredHeight: implicitHeight
        path: root.pluginLogo !== "" ? root.pluginLogo
              : IconKeys.revision >= 0 ? IconKeys.named(root.banxa ? "parluneCreditCard" : "simplex") : ""
        isCircle: false
        widthFactor: Responsive.isMobile ? 20 : 16
        heightFactor: Responsive.isMobile ? 5 : 4
    }
}
