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

    spacing: Responsive.sizedHeight(Responsive.ExtremeLow)

    NotFittedText {
        objectName: "poweredByText"
        Layout.fillWidth: true
        text: "CREDIT_CARD_POWERED_BY"
        replaceValues: [{ value: root.pluginName }]
        textStyleType: TextStyleTypes.SmallBody
        maxLines: 3
    }
    BaseImage {
        Layout.alignment: Qt.AlignHCenter
        Layout.preferredWidth: implicitWidth
        Layout.preferredHeight: implicitHeight
        path: root.pluginLogo !== "" ? root.pluginLogo
              : IconKeys.revision >= 0 ? IconKeys.named("parluneCreditCard") : ""
        isCircle: false
        heightFactor: Responsive.isMobile ? 5 : 4
    }
}
