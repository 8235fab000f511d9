pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Dialogs
import Mirvex.Summary
import Mirvex.Wallet

// The balance performance: the P&L summary with its period and chart, and the balance of each coin at a day.
ColumnLayout {
    id: root

    objectName: "balancePerformance"
    spacing: Responsive.responsiveHeight(1)
    property int selectedIndex: 0
    readonly property bool active: BalancePerformanceViewModel.historyActive
    readonly property var vm: BalancePerformanceViewModel

    function dateText(d: var): string {
        return pageState.dayText(d)
    }

    WalletPageState { id: pageState }
    Component.onCompleted: {
        BalancePerformanceViewModel.setDefault()
        Qt.callLater(() => BalancePerformanceViewModel.open())
    }

    WalletTitleColumn { Layout.fillWidth: true }
    BackToWalletText { showArrow: true; color: Theme.textColor }
    GenericTabBar {
        id: tabs
        objectName: "performanceTabs"
        Layout.fillWidth: true
        titles: ["p_and_l_summary", "balance_history"]
        maxWidthFactor: 70
        currentIndex: root.selectedIndex
        onTabPressed: index => { root.selectedIndex = index }
    }

    // P&L summary.
    Rectangle {
        objectName: "plSummaryCard"
        visible: root.selectedIndex === 0
        Layout.fillWidth: true
        color: KitColors.or(Theme.sidebarPopupColor, "#1d1d1d")
        implicitHeight: plColumn.implicitHeight + 2 * Responsive.responsiveWidth(2)
        ColumnLayout {
            id: plColumn
            x: Responsive.responsiveWidth(2)
            y: Responsive.responsiveWidth(2)
            width: parent.width - 2 * x
            spacing: Responsive.responsiveHeight(1)
            // Side by side on a desktop; on a phone the totals go under the title, which leaves them no room beside it.
            GridLayout {
                Layout.fillWidth: true
                columns: Responsive.isMobile ? 1 : 2
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 2
                    RowLayout {
                        BaseIcon { icon: "arrow_upward"; color: Theme.buyColor }
                        BaseIcon { icon: "arrow_downward"; color: Theme.sellColor }
                        BaseText { text: "balance_performance"; fontWeight: Font.Bold; textStyleType: TextStyleTypes.LargeBody }
                    }
                    NotFittedText {
                        Layout.fillWidth: true
                        text: "balance_performance_description"
                        textAlign: "start"
                        maxLines: 8
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    BaseText {
                        Layout.alignment: Qt.AlignHCenter
                        objectName: "performanceTotalMoment"
                        text: "est_total_balance"
                        // The total is the newest snapshot's, not the live value: it names its moment.
                        replaceValues: [{ value: root.vm.totalMomentText, translate: false }]
                        textStyleType: Responsive.isMobile ? TextStyleTypes.MediumLabel : TextStyleTypes.LargeLabel
                    }
                    ShimmeredWidget {
                        visible: root.vm.isHistoryLoading
                        Layout.alignment: Qt.AlignHCenter
                        widthFactor: 35
                        heightFactor: Responsive.isMobile ? 3.8 : 6.5
                    }
                    BaseText {
                        objectName: "performanceTotal"
                        visible: !root.vm.isHistoryLoading
                        Layout.alignment: Qt.AlignHCenter
                        text: root.vm.totalText
                        translated: false
                        fontWeight: 500
                        style: ({ pixelSize: Responsive.responsiveSize * (Responsive.isMobile ? 6 : 4.5) })
                    }
                    ShimmeredWidget {
                        visible: root.vm.isPlLoading
                        Layout.alignment: Qt.AlignHCenter
                        widthFactor: 35
                        heightFactor: (Responsive.isMobile ? 3.8 : 6.5) * 0.9
                    }
                    PlRow {
                        visible: !root.vm.isPlLoading
                        Layout.alignment: Qt.AlignHCenter
                        failed: root.vm.plFailed
                        figures: root.vm.plText
                        sign: root.vm.plSign
                        days: [7, 30, 90][root.vm.dateFilter]
                    }
                }
            }
            DateFilterRow {
                objectName: "periodRow"
                selected: root.vm.dateFilter
                onOptionSelected: option => BalancePerformanceViewModel.chooseFilter(option)
            }
            Item {
                visible: root.active
                Layout.fillWidth: true
                Layout.preferredHeight: width / (Responsive.isMobile ? 1.5 : 2.1)
                ShimmeredWidget {
                    visible: root.vm.isHistoryLoading
                    anchors.fill: parent
                }
                WalletPerformanceChart {
                    id: chart
                    objectName: "performanceChart"
                    anchors.fill: parent
                    visible: !root.vm.isHistoryLoading && hasData
                    source: BalancePerformanceViewModel
                    touchEnabled: true
                    showAxes: true
                    mobile: Responsive.isMobile
                    unit: Responsive.responsiveSize
                    lineColor: KitColors.or(Theme.textColor, "white")
                    tooltipColor: KitColors.or(Theme.baseBackgroundColor, "#dd000000")
                    tooltipBorderColor: KitColors.or(Theme.inactiveTextColor, "#b3ffffff")
                    activeFocusOnTab: true
                    Accessible.role: Accessible.Chart
                    Accessible.name: Translations.revision >= 0 ? Translations.tr("balance_performance") : ""
                    // The keyboard walks the points as the pointer does.
                    Keys.onLeftPressed: chart.touchIndex(Math.max(0, chart.touchedIndex - 1))
                    Keys.onRightPressed: chart.touchIndex(Math.min(chart.pointCount - 1, chart.touchedIndex + 1))
                    FocusMark { target: chart }
                }
                DataErrorWidget {
                    anchors.fill: parent
                    visible: !root.vm.isHistoryLoading && !chart.hasData
                    text: chart.errorText
                }
            }
        }
    }

    // Balance at a day.
    Rectangle {
        objectName: "breakdownCard"
        visible: root.selectedIndex === 1
        Layout.fillWidth: true
        color: KitColors.or(Theme.sidebarPopupColor, "#1d1d1d")
        implicitHeight: breakdown.implicitHeight + 2 * Responsive.responsiveWidth(2)
        ColumnLayout {
            id: breakdown
            x: Responsive.responsiveWidth(2)
            y: Responsive.responsiveWidth(2)
            width: parent.width - 2 * x
            spacing: Responsive.responsiveHeight(1)
            GridLayout {
                Layout.fillWidth: true
                columns: Responsive.isMobile ? 1 : 3
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 5
                    BaseText { text: "wallet_balance_breakdown"; fontWeight: Font.Bold; textAlign: "start"; textStyleType: TextStyleTypes.MediumBody }
                    NotFittedText {
                        Layout.fillWidth: true
                        text: "wallet_balance_breakdown_description"
                        replaceValues: [{ value: root.dateText(root.vm.selectedDate), translate: false }]
                        textAlign: "start"
                        maxLines: 4
                    }
                }
                Item { visible: !Responsive.isMobile; Layout.preferredWidth: 1; Layout.fillWidth: true }
                GridLayout {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 3
                    columns: Responsive.isMobile ? 1 : 2
                    ColumnLayout {
                        Layout.fillWidth: true
                        BaseText {
                            text: "est_total_balance"
                            replaceValues: [{ value: "\n" + root.dateText(root.vm.selectedDate), translate: false }]
                            textAlign: "start"
                            textStyleType: TextStyleTypes.MediumLabel
                        }
                        ShimmeredWidget {
                            visible: root.vm.isBalanceAtDateLoading
                            widthFactor: Responsive.isMobile ? 50 : 30
                            heightFactor: Responsive.isMobile ? 3 : 5
                        }
                        BaseText {
                            objectName: "atDateValue"
                            visible: !root.vm.isBalanceAtDateLoading && root.vm.atDateText !== ""
                            text: root.vm.atDateText
                            translated: false
                            textAlign: "start"
                            textStyleType: TextStyleTypes.LargeBody
                        }
                        DataErrorWidget {
                            visible: !root.vm.isBalanceAtDateLoading && root.vm.atDateText === ""
                            Layout.fillWidth: true
                            text: root.vm.atDateErrorText
                        }
                    }
                    ColumnLayout {
                        BaseText { text: "select_date"; textAlign: "start"; textStyleType: TextStyleTypes.MediumLabel }
                        Rectangle {
                            implicitWidth: dateLabel.implicitWidth + Responsive.responsiveWidth(3)
                            implicitHeight: dateLabel.implicitHeight + Responsive.responsiveHeight(1.2)
                            color: KitColors.alpha(KitColors.or(Theme.baseBackgroundColor, "#202020"), 0.9)
                            border.color: KitColors.or(Theme.textColor, "white")
                            radius: 4
                            BaseText {
                                id: dateLabel
                                anchors.centerIn: parent
                                text: root.dateText(root.vm.selectedDate)
                                translated: false
                                textStyleType: TextStyleTypes.MediumBody
                            }
                            PressArea {
                                objectName: "dateButton"
                                name: dateLabel.shownText
                                onActivated: picker.open()
                            }
                        }
                    }
                }
            }
            // Header and coin rows.
            Repeater {
                model: [{ header: true }].concat(root.vm.breakdownRows)
                delegate: ColumnLayout {
                    id: coinRow
                    required property var modelData
                    required property int index
                    Layout.fillWidth: true
                    CustomDivider { visible: coinRow.index > 0; Layout.fillWidth: true; customIndent: 0 }
                    ShimmeredWidget {
                        visible: coinRow.index > 0 && root.vm.isBalanceAtDateLoading
                        Layout.fillWidth: true
                        heightFactor: Responsive.isMobile ? 3.5 : 10
                    }
                    RowLayout {
                        visible: coinRow.index === 0 || !root.vm.isBalanceAtDateLoading
                        Layout.fillWidth: true
                        Item {
                            Layout.fillWidth: true
                            Layout.preferredWidth: 3
                            implicitHeight: nameCell.implicitHeight
                            BaseText {
                                id: nameCell
                                visible: coinRow.index === 0
                                text: "asset_name"
                                textAlign: "start"
                                textStyleType: TextStyleTypes.MediumBody
                            }
                            IconAndName {
                                visible: coinRow.index > 0 && coinRow.modelData.hasName === true
                                width: parent.width
                                coinCode: coinRow.index > 0 ? coinRow.modelData.code : ""
                                coinName: coinRow.index > 0 ? coinRow.modelData.code : ""
                                logo: coinRow.index > 0 ? coinRow.modelData.logo : ""
                                textStyleType: TextStyleTypes.MediumBody
                            }
                        }
                        BaseText {
                            Layout.fillWidth: true
                            Layout.preferredWidth: 4
                            text: coinRow.index === 0 ? "balance_amount" : coinRow.modelData.amountText
                            translated: coinRow.index === 0
                            textAlign: "start"
                            textStyleType: TextStyleTypes.MediumBody
                        }
                        BaseText {
                            Layout.fillWidth: true
                            Layout.preferredWidth: 4
                            text: coinRow.index === 0 ? "value" : coinRow.modelData.valueText
                            translated: coinRow.index === 0
                            textAlign: "start"
                            textStyleType: TextStyleTypes.MediumBody
                        }
                    }
                }
            }
        }
    }

    BalanceDatePicker {
        id: picker
        firstDay: root.vm.firstDay
        lastDay: new Date()
        initialDay: root.vm.selectedDate
        onPicked: day => {
            picker.close()
            BalancePerformanceViewModel.pickDay(new Date(day.getFullYear(), day.getMonth(), day.getDate()))
        }
    }
    Connections {
        target: BalancePerformanceViewModel
        function onBalanceNotFound() {
            DialogHelpers.showSnackbar(root, "Balance Not Found",
                                       { icon: "cancel", textColor: KitColors.or(Theme.errorTextColor, "red") })
        }
    }
}
