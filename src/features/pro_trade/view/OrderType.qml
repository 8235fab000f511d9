pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.ProTrade
import Mirvex.Home

// The order entry panel: order mode, market or limit tab, side, the form, the share of the balance, the status
// line, the order's price, the fees and coin links and the submit button.
Item {
    id: root

    property ProTradeViewModel viewModel: root.lookUp(Providers.generation)
    property HomeViewModel home: root.lookUpHomeViewModel(Providers.generation)
    function lookUpHomeViewModel(generation: int): HomeViewModel {
        return generation >= 0 ? Providers.get("HomeViewModel") as HomeViewModel : null
    }
    readonly property OrderEntryState entry: entryState
    readonly property bool isMarket: root.viewModel ? root.viewModel.tabIndex === 0 : false
    readonly property bool isStops: root.viewModel ? root.viewModel.orderType === "STOPS" : false
    readonly property color textColor: KitColors.or(Theme.textColor, "white")
    readonly property color inactiveTextColor: KitColors.or(Theme.inactiveTextColor, "grey")
    readonly property color highlightColor: KitColors.or(Theme.highlightColor, "white")

    function lookUp(generation: int): ProTradeViewModel {
        return generation >= 0 ? Providers.get("ProTradeViewModel") as ProTradeViewModel : null
    }
    function translate(key: string): string {
        return Translations.revision >= 0 ? Translations.tr(key) : key
    }

    OrderEntryState {
        id: entryState
        viewModel: root.viewModel
        home: root.home
        Component.onCompleted: entryState.start()
    }

    component Link: Text {
        id: link
        signal activated()
        textFormat: Text.PlainText
        font: TextStyles.font(TextStyleTypes.MediumLabel, Responsive.windowWidth, Responsive.windowHeight)
        PressArea {
            name: link.text
            role: Accessible.Link
            onActivated: link.activated()
        }
    }
    component RowLabel: Text {
        textFormat: Text.PlainText
        color: root.textColor
        font: TextStyles.font(TextStyleTypes.MediumLabel, Responsive.windowWidth, Responsive.windowHeight)
    }

    // A panel shorter than its form scrolls: the bar shows that more lies below, and the field or button that takes
    // the keyboard focus is brought into view.
    Flickable {
        id: scroll
        objectName: "entryScroll"
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 2 * column.inset
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        readonly property Item focusedItem: root.Window.activeFocusItem
        onFocusedItemChanged: scroll.reveal(scroll.focusedItem)

        function reveal(item: Item) {
            let inside = item
            while (inside !== null && inside !== column)
                inside = inside.parent
            if (inside === null)
                return
            // With the inset around it, so that its focus ring shows too.
            const top = item.mapToItem(scroll.contentItem, 0, 0).y - column.inset
            const bottom = top + item.height + 2 * column.inset
            if (top < scroll.contentY)
                scroll.contentY = Math.max(0, top)
            else if (bottom > scroll.contentY + scroll.height)
                scroll.contentY = Math.max(0, Math.min(bottom, scroll.contentHeight) - scroll.height)
        }

        ScrollBar.vertical: ScrollBar {
            id: bar
            objectName: "entryScrollBar"
            policy: scroll.contentHeight > scroll.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
        }

        ColumnLayout {
            id: column
            // The view clips: the frames and the focus ring around them keep clear of its edges, where a
            // renderer's rounding of the clip would cut their outer column of pixels.
            readonly property real inset: 4
            x: column.inset
            y: column.inset
            width: scroll.width - (bar.policy === ScrollBar.AlwaysOn ? bar.width : 0) - 2 * column.inset
            spacing: Responsive.responsiveSize * 1.2

            RowLayout {
                Layout.fillWidth: true
                RowLabel {
                    text: root.translate("ORDER_MODE") + ":"
                }
                Item {
                    Layout.fillWidth: true
                }
                Rectangle {
                    // Never narrower than the choice it shows: a wrapped "Regular" reads as two words.
                    Layout.preferredWidth: Math.max(Responsive.responsiveSize * 18, orderMode.implicitWidth)
                    implicitHeight: orderMode.implicitHeight
                    color: "transparent"
                    border.width: 0.7
                    border.color: root.textColor
                    PopMenuButton {
                        id: orderMode
                        objectName: "orderModeMenu"
                        anchors.fill: parent
                        items: ["REGULAR", "STOPS"]
                        selected: root.viewModel ? root.viewModel.orderType : "REGULAR"
                        translated: true
                        onPicked: item => entryState.pickOrderType(item)
                    }
                }
            }

            TabBar {
                id: tabs
                objectName: "orderTabs"
                Layout.fillWidth: true
                currentIndex: root.viewModel ? root.viewModel.tabIndex : 1
                background: Item {}
                Repeater {
                    model: ["TYPES_market", "TYPES_limit"]
                    delegate: TabButton {
                        id: tab
                        required property string modelData
                        required property int index
                        objectName: tab.index === 0 ? "marketTab" : "limitTab"
                        Accessible.name: root.translate(tab.modelData)
                        onClicked: entryState.setTab(tab.index)
                        contentItem: Text {
                            text: root.translate(tab.modelData).toUpperCase()
                            textFormat: Text.PlainText
                            horizontalAlignment: Text.AlignHCenter
                            color: tabs.currentIndex === tab.index ? root.textColor : root.inactiveTextColor
                            font: TextStyles.font(TextStyleTypes.LargeLabel, Responsive.windowWidth, Responsive.windowHeight)
                        }
                        background: Rectangle {
                            color: "transparent"
                            Rectangle {
                                visible: tabs.currentIndex === tab.index
                                anchors.bottom: parent.bottom
                                width: parent.width
                                height: 1.8
                                color: root.textColor
                            }
                        }
                    }
                }
            }

            BuySellButton {
                Layout.fillWidth: true
                isBuy: root.viewModel ? root.viewModel.isBuy : true
                onSideTapped: buy => entryState.setSide(buy)
            }

            Link {
                objectName: "clearLink"
                Layout.alignment: Qt.AlignRight
                text: root.translate("CLEAR").toUpperCase()
                color: root.highlightColor
                onActivated: if (root.viewModel) root.viewModel.clearOrderType()
            }

            OrderTypeForm {
                Layout.fillWidth: true
                entry: entryState
                isStops: root.isStops
                isMarket: root.isMarket
                submitButton: submit
            }

            CustomizedSlider {
                id: percentSlider
                objectName: "percentSlider"
                Layout.fillWidth: true
                values: [0, 25, 50, 75, 100]
                initialIndex: root.viewModel ? root.viewModel.orderEntrySliderIndex : 0
                labelBuilder: (value) => String(Math.round(value)) + "%"
                accessibleName: Translations.revision >= 0 ? Translations.tr("AMOUNT") + " %" : ""
                onChanged: position => entryState.sliderMoved(Math.floor(position))
            }
            // The slider always shows the view model's position.
            Binding {
                target: percentSlider
                property: "_valueIndex"
                value: root.viewModel ? root.viewModel.orderEntrySliderIndex : 0
            }

            Link {
                objectName: "advancedLink"
                visible: !root.isMarket
                Layout.alignment: Qt.AlignRight
                text: {
                    const t = root.translate("ORDER_ENTRY_ADVANCED")
                    return t.length > 0 ? t.charAt(0).toUpperCase() + t.slice(1) : t
                }
                font.underline: true
                color: root.inactiveTextColor
                onActivated: if (root.viewModel) root.viewModel.setShowAdvanced()
            }
            CustomCheckboxTile {
                objectName: "postOnly"
                // Opening the section turns post-only off, so the box opens unticked.
                visible: !root.isMarket && root.viewModel !== null && root.viewModel.showAdvanced
                value: root.viewModel ? root.viewModel.isAdvanced : false
                text: "POST_ONLY"
                accept: function(value) { entryState.setPostOnly(value); return true }
            }

            Text {
                objectName: "statusLine"
                visible: entryState.statusVisible
                Layout.fillWidth: true
                text: entryState.statusText
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 4
                color: KitColors.or(Theme.errorTextColor, "red")
                font: TextStyles.font(TextStyleTypes.LargeLabel, Responsive.windowWidth, Responsive.windowHeight)
            }

            CustomDivider {
                Layout.fillWidth: true
            }

            RowLayout {
                Layout.fillWidth: true
                RowLabel {
                    text: root.translate(root.isMarket ? "ESTIMATED_PRICE" : "ORDER_PRICE") + ":"
                }
                Item {
                    Layout.fillWidth: true
                }
                RowLabel {
                    objectName: "orderPrice"
                    text: entryState.orderPriceText
                }
            }
            RowLayout {
                Layout.fillWidth: true
                RowLabel {
                    text: root.translate("FEES") + ":"
                }
                Item {
                    Layout.fillWidth: true
                }
                Link {
                    objectName: "feesLink"
                    text: root.translate("VIEW_MY_FEES").toUpperCase()
                    color: root.textColor
                    onActivated: entryState.openFees(!Responsive.isMobile)
                }
            }
            Link {
                objectName: "aboutCoinLink"
                Layout.alignment: Qt.AlignRight
                text: (Translations.revision >= 0 ? Translations.tr("about_coin", [entryState.baseCoinCode]) : "").toUpperCase()
                color: root.highlightColor
                onActivated: entryState.openCoin(!Responsive.isMobile)
            }

            ActionButton {
                id: submit
                objectName: "submitButton"
                Layout.fillWidth: true
                fixedWidth: column.width
                heightFactor: 6
                borderRadius: 0
                translated: false
                enabled: entryState.submitEnabled
                busy: entryState.busy
                text: entryState.submitLabel
                action: () => entryState.submit()
            }
        }
    }
}
