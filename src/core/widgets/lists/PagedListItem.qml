pragma ComponentBehavior: Bound
import QtQuick
import Mirvex.Core
import Mirvex.Widgets

// One row of a PagedList: a cell per title. Row 0 shows the titles; a data row shows valueBuilder(column) (or "-")
// or the view of cellBuilder(column) (a Component); a data row without an item shows placeholders.
Item {
    id: root

    property var rowItem: null
    property int rowIndex: 0
    property var titles: []
    property var flexes: []
    // function(column) -> Component or null
    property var cellBuilder: null
    // function(column) -> text or null
    property var valueBuilder: null
    property var titleValues: null
    property bool fixedWidthOnMobile: false
    property var styleType: undefined
    property var textColor: undefined

    readonly property bool header: root.rowIndex === 0
    readonly property bool rtl: Translations.isRightToLeft
    readonly property bool fixedWidths: Responsive.isMobile && root.fixedWidthOnMobile
    readonly property real flexSum: root.flexes.reduce((a, b) => a + b, 0)
    readonly property real cellPadding: root.fixedWidths ? Responsive.sizedWidth(Responsive.Low)
                                                         : Responsive.sizedWidth(Responsive.ExtremeLow)
    readonly property var effectiveStyleType: root.styleType !== undefined ? root.styleType
                                              : (Responsive.isMobile ? TextStyleTypes.SmallBody : undefined)

    implicitWidth: root.fixedWidths ? cells.implicitWidth : 200
    implicitHeight: cells.implicitHeight + 2 * Responsive.responsiveSize

    // Text alignment of a column: "start", "center" or "end" in reading order.
    function columnAlignment(column: int): string {
        const n = root.titles.length;
        if (n === 3 && column === 1)
            return "center";
        if (column === n - 1 && n > 1)
            return root.rtl ? "left" : "right";
        return root.rtl ? "right" : "left";
    }

    Row {
        id: cells
        y: Responsive.responsiveSize
        Repeater {
            model: root.titles.length
            delegate: Item {
                id: cell
                required property int index
                readonly property string align: root.columnAlignment(cell.index)
                readonly property var customComponent: typeof root.cellBuilder === "function" ? KitActions.runWith(root.cellBuilder, cell.index) : null
                width: root.fixedWidths ? root.flexes[cell.index] * 5 * Responsive.widthUnit
                                        : (root.flexSum > 0 ? root.width * root.flexes[cell.index] / root.flexSum : 0)
                height: Math.max(content.implicitHeight, placeholder.visible ? placeholder.height : 0)
                implicitWidth: cell.width

                Item {
                    id: content
                    x: root.cellPadding
                    width: cell.width - 2 * root.cellPadding
                    implicitHeight: (!root.header && !root.rowItem) ? 0
                                  : (custom.item ? (custom.item as Item).implicitHeight
                                                 : (root.header ? title.implicitHeight : value.implicitHeight))

                    ImagePlaceholder {
                        id: placeholder
                        visible: !root.header && !root.rowItem
                        width: parent.width
                        height: Responsive.responsiveSize * (Responsive.isMobile ? 3.4 : 5.0)
                        delay: root.rowIndex * 100
                    }
                    Loader {
                        id: custom
                        active: !placeholder.visible && cell.customComponent !== null
                        sourceComponent: cell.customComponent
                        x: cell.align === "center" ? (content.width - width) / 2
                         : cell.align === "right" ? content.width - width : 0
                    }
                    BaseText {
                        id: title
                        visible: root.header && !custom.active
                        width: Math.min(implicitWidth, content.width)
                        x: cell.align === "center" ? (content.width - width) / 2
                         : cell.align === "right" ? content.width - width : 0
                        text: root.titles[cell.index]
                        replaceValues: root.titleValues && root.titleValues[cell.index] ? root.titleValues[cell.index] : []
                        color: Theme.inactiveTextColor
                        fontWeight: Font.Black
                        textStyleType: root.effectiveStyleType
                        textAlign: cell.align
                    }
                    NotFittedText {
                        id: value
                        visible: !root.header && !!root.rowItem && !custom.active
                        width: content.width
                        readonly property var given: typeof root.valueBuilder === "function" && value.visible
                                                     ? KitActions.runWith(root.valueBuilder, cell.index) : null
                        text: value.given === null || value.given === undefined ? "-" : String(value.given)
                        translated: false
                        maxLines: 4
                        textStyleType: root.effectiveStyleType
                        color: KitColors.or(root.textColor, Theme.textColor)
                        textAlign: cell.align
                    }
                }
            }
        }
    }
}
