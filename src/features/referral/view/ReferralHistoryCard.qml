import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.History
import Mirvex.Referral

// The settlement events: the programme's collection start, the total earned and the settled earnings, 20 a page.
AccountContainer {
    id: root
    objectName: "historyCard"

    property string currency
    readonly property ReferralViewModel vm: ReferralViewModel
    readonly property bool mobile: Responsive.isMobile
    readonly property var titles: ["settlement_time", "code", "earnings_value_coin"]
    readonly property var rows: {
        const out = [];
        const source = root.vm.settledRows;
        for (let i = 0; i < source.length; ++i) {
            const row = source[i];
            out.push(row.placeholder ? null : row);
        }
        return out;
    }

    // The card takes the page's width; the picture at its right edge must not widen it.
    implicitWidth: 0

    BaseImage {
        visible: !root.mobile
        anchors.right: parent.right
        path: "images/earnings.svg"
        color: KitColors.or(Theme.inactiveTextColor, "grey")
        widthFactor: 14
        opacity: 0.4
    }

    ColumnLayout {
        width: parent.width
        spacing: Responsive.responsiveSize * 1.5

        RowLayout {
            spacing: Responsive.responsiveSize
            BaseImage {
                path: "images/earnings.svg"
                color: KitColors.or(Theme.textColor, "white")
                widthFactor: 4
            }
            BaseText {
                text: "referral_all_settlement_events"
                textStyleType: TextStyleTypes.MediumTitle
                textAlign: "left"
            }
        }
        NotFittedText {
            Layout.fillWidth: true
            text: "referral_settlement_event_description"
            maxLines: 4
        }
        CustomDivider {
            Layout.preferredWidth: Math.max(0, parent.width - 0.6 * Responsive.windowWidth)
        }
        NotFittedText {
            objectName: "collectionStart"
            text: "referral_settlement_event_collection_start"
            replaceValues: [{ value: ReferralScreenState.collectionStart(), translate: false }]
        }
        NotFittedText {
            objectName: "historyTotal"
            text: "referral_total_earnt"
            replaceValues: [{ value: ReferralScreenState.amount(root.vm.totalEarned), translate: false },
                            { value: root.currency, translate: false }]
        }

        PagedList {
            objectName: "settledList"
            Layout.fillWidth: true
            items: root.rows
            count: root.vm.settledLoaded ? root.vm.settledCount : root.rows.length
            page: root.vm.page
            showPager: true
            viewModel: root.vm
            emptyText: "NO_LOGINS"
            // The paged list of another file builds these, which a bound component may not enter under Qt 6.4: the
            // file stays unbound and the components read the card's ids from the file's scope.
            // qmllint disable unqualified compiler
            itemBuilder: Component {
                PagedListItem {
                    id: row
                    width: parent ? parent.width : 0
                    titles: root.titles
                    flexes: root.mobile ? [6, 4, 6] : [6, 6, 4]
                    titleValues: [null, null, [{ value: root.currency, translate: false }]]
                    valueBuilder: column => row.valueOf(column)
                    cellBuilder: column => column === 1 && row.rowItem && row.rowItem.code ? codeCell : null

                    function valueOf(column: int): var {
                        const item = row.rowItem;
                        if (!item)
                            return null;
                        if (column === 0)
                            return ReferralScreenState.settlementTime(item.lastSettled);
                        if (column === 1)
                            return item.code || "-";
                        return item.fees !== undefined ? ReferralScreenState.amount(item.fees, false) : "-";
                    }

                    Component {
                        id: codeCell
                        HighlightedSelectableText {
                            text: row.rowItem ? row.rowItem.code : ""
                            textAlign: Translations.isRightToLeft ? TextEdit.AlignRight : TextEdit.AlignLeft
                        }
                    }
                }
            }
            // qmllint enable unqualified compiler
        }
    }
}
