pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Home

// The ping row: "check_ping" until asked, the wait text while measuring, then the bars, the time and its class.
ConnectionInfoRow {
    id: root

    required property PingIndicator indicator

    title: "ping"
    InfoTooltip {
        Layout.alignment: Qt.AlignTop
        message: Translations.revision >= 0 ? Translations.tr("check_ping_desc") : ""
    }
    BaseText {
        objectName: "checkPing"
        visible: root.indicator.state === 0
        text: "check_ping"
        textAlign: "left"
        underline: true
        color: Theme.highlightColor
        textStyleType: TextStyleTypes.MediumBody
        clickAction: () => root.indicator.measure()
    }
    BaseText {
        objectName: "pingLoading"
        visible: root.indicator.state === 1
        text: "ping_loading_desc"
        textAlign: "left"
        color: Theme.inactiveTextColor
        textStyleType: TextStyleTypes.MediumBody
    }
    Row {
        objectName: "pingBars"
        visible: root.indicator.state === 2
        spacing: 2.5
        Repeater {
            model: root.indicator.bars
            Rectangle {
                width: 4
                height: 18
                color: root.indicator.barColor
            }
        }
    }
    BaseText {
        objectName: "pingResult"
        visible: root.indicator.state === 2
        Layout.leftMargin: Responsive.responsiveWidth(2, 1.2)
        text: root.indicator.milliseconds + " ms (" + root.indicator.label + ")"
        translated: false
        textAlign: "left"
        textStyleType: TextStyleTypes.MediumBody
    }
    BaseText {
        objectName: "recheckPing"
        visible: root.indicator.state === 2
        text: "(" + (Translations.revision >= 0 ? Translations.tr("recheck_ping") : "") + ")"
        translated: false
        underline: true
        color: Theme.highlightColor
        textStyleType: TextStyleTypes.MediumBody
        clickAction: () => root.indicator.measure()
    }
    Item {
        Layout.fillWidth: true
    }
}
