import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.History
import Mirvex.Referral

// The user's referral links: the table of codes with their copyable links, and the entry to the creation wizard
// while fewer than three codes exist.
AccountContainer {
    id: root
    objectName: "linksCard"

    readonly property ReferralViewModel vm: ReferralViewModel
    readonly property bool mobile: Responsive.isMobile
    readonly property var titles: root.mobile
                                  ? ["creation_date", "link", "code", "referral_count", "earning_rate", "discount_given"]
                                  : ["creation_date", "code", "referral_count", "earning_rate", "discount_given", "link"]
    readonly property var flexes: root.mobile ? [5, 8, 4, 5, 5, 5] : [4, 4, 4, 4, 4, 11]
    // Placeholder rows stand for codes not loaded yet.
    readonly property var rows: {
        const out = [];
        const source = root.vm.codeRows;
        for (let i = 0; i < source.length; ++i) {
            const row = source[i];
            out.push(row.placeholder ? null : row);
        }
        return out;
    }

    ColumnLayout {
        id: linksColumn
        width: parent.width
        spacing: Responsive.responsiveSize * 2

        RowLayout {
            Layout.fillWidth: true
            spacing: Responsive.responsiveSize * 2
            BaseImage {
                Layout.alignment: Qt.AlignTop
                path: "images/invite_link.svg"
                color: KitColors.or(Theme.textColor, "white")
                widthFactor: 4
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Responsive.responsiveSize
                BaseText {
                    text: "referral_invite_links"
                    textStyleType: TextStyleTypes.MediumTitle
                    textAlign: "left"
                }
                NotFittedText {
                    objectName: "createLink"
                    visible: root.vm.canCreateLink
                    text: "referral_create_link"
                    underline: true
                    color: KitColors.or(Theme.highlightColor, "#4a8cff")
                    clickAction: () => ReferralDialogs.openCreateNewReferral()
                }
                NotFittedText {
                    Layout.fillWidth: true
                    text: "referral_share_link_description"
                    textStyleType: TextStyleTypes.SmallBody
                    maxLines: 4
                }
            }
        }

        PagedList {
            objectName: "linksTable"
            Layout.fillWidth: true
            items: root.rows
            count: root.rows.length
            showPager: false
            scrollableRows: root.rows.length + 1
            // The paged list of another file builds these, which a bound component may not enter under Qt 6.4: the
            // file stays unbound and the components read the card's ids from the file's scope.
            // qmllint disable unqualified compiler
            emptyWidget: Component {
                // The whole card's width, so that the picture, the text and the link stand centred.
                Item {
                    implicitWidth: linksColumn.width
                    implicitHeight: empty.implicitHeight
                    ColumnLayout {
                        id: empty
                        width: parent.width
                        spacing: Responsive.responsiveSize
                        BaseImage {
                            Layout.alignment: Qt.AlignHCenter
                            path: "images/referral.svg"
                            color: KitColors.or(Theme.inactiveTextColor, "grey")
                            widthFactor: 6
                        }
                        NotFittedText {
                            objectName: "noLinkText"
                            Layout.fillWidth: true
                            textAlign: "center"
                            text: "referral_no_link"
                            maxLines: 4
                        }
                        NotFittedText {
                            Layout.alignment: Qt.AlignHCenter
                            text: "referral_create_link"
                            underline: true
                            color: KitColors.or(Theme.highlightColor, "#4a8cff")
                            clickAction: () => ReferralDialogs.openCreateNewReferral()
                        }
                    }
                }
            }
            itemBuilder: Component {
                PagedListItem {
                    id: row
                    width: parent ? parent.width : 0
                    titles: root.titles
                    flexes: root.flexes
                    fixedWidthOnMobile: true
                    valueBuilder: column => row.valueOf(root.titles[column])
                    cellBuilder: column => ["code", "link"].includes(root.titles[column]) && row.rowItem
                                           && row.rowItem.code ? (root.titles[column] === "code" ? codeCell : linkCell)
                                                               : null

                    function valueOf(title: string): var {
                        const item = row.rowItem;
                        if (!item)
                            return null;
                        switch (title) {
                        case "creation_date":
                            return ReferralScreenState.creationDate(item.createdAt);
                        case "code":
                            return item.code || "-";
                        case "referral_count":
                            return item.referralCount !== undefined ? String(item.referralCount) : "-";
                        case "earning_rate":
                            return item.earningRate !== undefined ? item.earningRate + "%" : "-";
                        case "discount_given":
                            return item.discount !== undefined ? item.discount + "%" : "-";
                        }
                        return "-";
                    }

                    Component {
                        id: codeCell
                        HighlightedSelectableText {
                            text: row.rowItem ? row.rowItem.code : ""
                        }
                    }
                    Component {
                        id: linkCell
                        CopyableCode {
                            objectName: "linkCopy"
                            // Within its cell (the loader's parent): a narrow column wraps the link.
                            width: Math.min(implicitWidth, parent && parent.parent ? parent.parent.width : implicitWidth)
                            isRow: true
                            code: ReferralScreenState.shownLink(row.rowItem ? row.rowItem.code : "")
                            copyContent: root.vm.linkOf(row.rowItem ? row.rowItem.code : "")
                        }
                    }
                }
            }
            // qmllint enable unqualified compiler
        }
    }
}
