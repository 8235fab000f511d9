pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Home

// One pair as code, price and 24-hour change ({code, price, hasPrice, change, changeText, pairId}). Price and
// change are loading placeholders while the pair has no price. Clickable entries select the pair.
Item {
    id: root

    required property var entry
    property bool clickable: true
    property bool emphasised: false
    property bool showCoinIcon: false
    property int textStyleType: TextStyleTypes.SmallBody
    property real horizontalPadding: Responsive.responsiveSize * (Responsive.isMobile ? 0.6 : 1) * 1.4

    readonly property color textColor: root.emphasised ? (Theme.isLight ? "#000000" : "#FFFFFF")
                                                       : Qt.alpha(KitColors.or(Theme.textColor, "#FFFFFF"), 0.65)
    readonly property real change: Number(root.entry.change ?? 0)

    implicitWidth: row.implicitWidth + 2 * root.horizontalPadding
    implicitHeight: row.implicitHeight
    activeFocusOnTab: root.clickable
    Accessible.role: Accessible.Button
    Accessible.name: String(root.entry.code ?? "")

    function select() {
        if (root.clickable && Number(root.entry.pairId ?? -1) >= 0)
            HomeViewModel.selectPairHelper(Number(root.entry.pairId), "", !Responsive.isMobile);
    }
    Accessible.onPressAction: root.select()
    Keys.onSpacePressed: root.select()
    Keys.onReturnPressed: root.select()
    Keys.onEnterPressed: root.select()

    RowLayout {
        id: row
        anchors.centerIn: parent
        spacing: Responsive.responsiveSize * 0.3

        Repeater {
            model: root.showCoinIcon && Responsive.isMobile && (root.entry.coinIcon ?? "") !== "" ? 1 : 0
            BaseImage {
                path: root.entry.coinIcon ?? ""
                widthFactor: 5
            }
        }
        NotFittedText {
            objectName: "favCode"
            text: String(root.entry.code ?? "")
            translated: false
            color: root.textColor
            textStyleType: root.textStyleType
            maxLines: 1
        }
        NotFittedText {
            objectName: "favPrice"
            visible: root.entry.hasPrice === true
            text: String(root.entry.price ?? "")
            translated: false
            color: Qt.alpha(root.textColor, root.emphasised ? 0.9 : 0.7)
            textStyleType: root.textStyleType
            maxLines: 1
            Layout.leftMargin: Responsive.responsiveSize * 0.4
        }
        NotFittedText {
            objectName: "favChange"
            visible: root.entry.hasPrice === true
            text: String(root.entry.changeText ?? "")
            translated: false
            color: root.change > 0 ? KitColors.or(Theme.buyTextColor, "#00C853")
                 : root.change < 0 ? KitColors.or(Theme.sellTextColor, "#FF1744") : root.textColor
            textStyleType: TextStyleTypes.MediumLabel
            maxLines: 1
        }
        ShimmeredWidget {
            visible: root.entry.hasPrice !== true
            widthFactor: 5.6
            heightFactor: 3
        }
        ShimmeredWidget {
            visible: root.entry.hasPrice !== true
            widthFactor: 5.6
            heightFactor: 3
        }
    }
    MouseArea {
        anchors.fill: parent
        enabled: root.clickable
        cursorShape: root.clickable ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: root.select()
    }
    FocusMark {
        target: root
    }
}
