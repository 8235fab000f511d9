pragma ComponentBehavior: Bound
import QtQuick
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.ProTrade

// One public trade: price with an arrow against the next older trade, size over its share of the largest size,
// and the time, in the trade's side colour.
Item {
    id: row

    required property bool newest
    required property string priceText
    required property int direction
    required property bool isBuy
    // The size's faint leading zeros, then the rest.
    required property string sizeLead
    required property string sizeRest
    required property real size
    required property string timeText
    property real maxSize: 0
    // The first part of the top row's flash: texts in the text colour, the arrow in the side colour.
    property bool flashing: false
    // The flash's colour, the serial of the trade that last started one, and whether that flash is within its second.
    property color flashColor: "transparent"
    property int flashSerial: 0
    property bool flashShown: false
    // The serial whose flash this row has run: a row runs each flash once, and only while it is the top row.
    property int flashServed: -1

    readonly property color sideColor: row.isBuy ? KitColors.or(Theme.buyTextColor, "transparent")
                                                 : KitColors.or(Theme.sellTextColor, "transparent")
    readonly property color rowColor: row.flashing ? KitColors.or(Theme.textColor, "white") : row.sideColor
    readonly property real share: row.maxSize > 0 ? Math.min(1, Math.max(0, row.size / row.maxSize)) : 0

    implicitHeight: Responsive.responsiveSize * (Responsive.isMobile ? 5 : 3.2)

    // Only the top row takes part in the flash (the tape binds the flash's values to it alone): it starts the flash
    // of a trade it has not run yet; a row that leaves the top (the next trade pushed it down, or the view put it
    // back in its pool) drops its flash at once.
    readonly property bool atTop: row.newest
    function followFlash() {
        if (row.atTop && row.flashShown && row.flashServed !== row.flashSerial) {
            row.flashServed = row.flashSerial;
            flashFill.flash();
        }
    }
    function dropFlash() {
        flashFill.stop();
    }
    onAtTopChanged: row.atTop ? row.followFlash() : row.dropFlash()
    onFlashSerialChanged: row.followFlash()
    Component.onCompleted: row.followFlash()
    ListView.onPooled: row.dropFlash()
    ListView.onReused: row.followFlash()

    // The flash: the background, in the side's colour, fades out over one second on a bounce-in-out curve. The
    // fade runs on the render thread where there is one, so a stream of trades costs the UI thread no work per
    // frame.
    FlashFill {
        id: flashFill
        objectName: "tradeFlash"
        anchors.fill: parent
        color: row.flashColor
        duration: 1000
    }

    // The three columns share the width equally, on whole pixels as a layout places them. Fixed columns rather
    // than layouts: a reused row's new texts change their widths, and a layout then polishes the row again.
    function columnStart(column: int): real {
        return Math.round(row.width * column / 3)
    }
    // Numbers need no shaping: their cells are laid out again with each message.
    readonly property font cellFont: NumberFont.unshaped(TextStyles.font(TextStyleTypes.MediumLabel,
                                                                         Responsive.windowWidth,
                                                                         Responsive.windowHeight))

    Rectangle {
        id: arrowBox
        objectName: "arrowBox"
        width: Responsive.responsiveWidth(3, 2.4)
        height: arrowBox.width
        y: Math.round((row.height - arrowBox.height) / 2)
        color: row.rowColor
        Text {
            objectName: "arrow"
            anchors.centerIn: parent
            visible: row.direction !== 0
            text: row.direction < 0 ? "↓" : "↑"
            color: row.flashing ? row.sideColor
                   : (Theme.isLight && !row.isBuy ? KitColors.or(Theme.baseBackgroundColor, "white")
                                                  : KitColors.or(Theme.textColor, "white"))
            font.pixelSize: parent.height * 0.8
        }
    }
    Text {
        id: priceText
        objectName: "tradePrice"
        x: Math.round(arrowBox.width + Responsive.responsiveSize * 0.5)
        y: Math.round((row.height - priceText.height) / 2)
        width: Math.max(0, row.columnStart(1) - priceText.x)
        text: row.priceText
        textFormat: Text.PlainText
        color: row.rowColor
        font: row.cellFont
    }
    Item {
        objectName: "sizeCell"
        x: row.columnStart(1)
        width: row.columnStart(2) - x
        height: Math.round(row.height)
        // The bar grows from the right edge by the trade's share of the largest size.
        Rectangle {
            objectName: "sizeBar"
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            width: parent.width * row.share
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: KitColors.alpha(KitColors.or(row.rowColor, "white"), 0.10) }
                GradientStop { position: 1; color: KitColors.alpha(KitColors.or(row.rowColor, "white"), 0.22) }
            }
        }
        // The size, its leading zeros faint: two texts from the model's split, so a new size costs no string work
        // on the script heap and no positioner pass.
        Text {
            id: sizeRest
            objectName: "sizeText"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: row.sizeRest
            textFormat: Text.PlainText
            color: KitColors.or(row.rowColor, KitColors.or(Theme.textColor, "#ffffff"))
            font: row.cellFont
        }
        Text {
            id: sizeLead
            anchors.right: sizeRest.left
            anchors.verticalCenter: parent.verticalCenter
            text: row.sizeLead
            textFormat: Text.PlainText
            color: KitColors.alpha(sizeRest.color, 0.5)
            font: row.cellFont
            Component.onCompleted: ZeroLead.releaseViewport(sizeLead)
        }
    }
    Text {
        id: timeText
        objectName: "tradeTime"
        x: row.columnStart(2)
        y: Math.round((row.height - timeText.height) / 2)
        width: row.width - x
        horizontalAlignment: Text.AlignRight
        text: row.timeText
        textFormat: Text.PlainText
        color: row.rowColor
        font: row.cellFont
    }
}
