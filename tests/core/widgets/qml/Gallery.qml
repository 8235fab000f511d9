import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets

// Every component of the kit's first batch in one window, for the screenshots.
Rectangle {
    id: root
    width: 1600
    height: 1000
    color: KitColors.or(Theme.baseBackgroundColor, "#202020")

    property string serverBase: ""
    readonly property bool fetchedSvgReady: fetchedSvg.picture !== null && fetchedSvg.picture.status === Image.Ready
    readonly property bool fetchedPngReady: fetchedPng.picture !== null && fetchedPng.picture.status === Image.Ready
    readonly property bool missingFailed: missing.picture !== null && missing.picture.failed
    readonly property bool buttonLoading: busyButton.isLoading

    readonly property var styleNames: ["smallLabel", "mediumLabel", "largeLabel", "smallBody", "mediumBody",
                                       "largeBody", "smallTitle", "mediumTitle", "largeTitle", "smallDisplay",
                                       "mediumDisplay", "largeDisplay"]

    component Caption: BaseText {
        translated: false
        textStyleType: TextStyleTypes.SmallLabel
        textAlign: "start"
    }

    RowLayout {
        anchors.fill: parent
        anchors.margins: 24
        spacing: 32

        // Text styles.
        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            Layout.preferredWidth: 520
            spacing: 6
            Caption { text: "Text styles (" + Theme.name + ")" }
            Repeater {
                model: 12
                delegate: BaseText {
                    required property int index
                    Layout.fillWidth: true
                    Layout.maximumWidth: 520
                    translated: false
                    textAlign: "start"
                    textStyleType: index
                    text: root.styleNames[index] + " " + TextStyles.fontSize(index, Responsive.windowWidth,
                                                                             Responsive.windowHeight).toFixed(1)
                          + " Aa 0.0012"
                }
            }
            CustomDivider { Layout.fillWidth: true; customIndent: 0 }
            Caption { text: "ZeroLeadText" }
            ZeroLeadText { text: "0.000123" }
            LinedText { Layout.fillWidth: true; text: "ORDERBOOK_BUYERS"; color: Theme.buyColor }
        }

        // Pictures, buttons, progress.
        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            Layout.preferredWidth: 440
            spacing: 14

            Caption { text: "Shipped PNG, shipped SVG, fetched SVG, fetched PNG, fetched 404" }
            RowLayout {
                spacing: 18
                BaseImage { path: "images/sample_badge.png"; widthFactor: 8 }
                BaseImage { path: "images/sample_mark.svg"; widthFactor: 8; heightFactor: 8 }
                BaseImage { id: fetchedSvg; path: root.serverBase + "/static/images/mark.svg"; widthFactor: 8; heightFactor: 8 }
                BaseImage { id: fetchedPng; path: root.serverBase + "/static/images/badge.png"; widthFactor: 8; heightFactor: 8 }
                BaseImage { id: missing; path: root.serverBase + "/static/images/missing.png"; widthFactor: 8; heightFactor: 8 }
            }
            Caption { text: "ActionButton while its action runs, and idle" }
            RowLayout {
                spacing: 18
                ActionButton {
                    id: busyButton
                    text: "SUBMIT"
                    translated: false
                    sizeFactors: [24, 7]
                    action: () => new Promise(() => {})
                    Component.onCompleted: busyButton.localOnPressed()
                }
                ActionButton {
                    text: "SUBMIT"
                    translated: false
                    sizeFactors: [24, 7]
                }
                ActionButton {
                    text: "DISABLED"
                    translated: false
                    enabled: false
                    sizeFactors: [24, 7]
                }
            }
            Caption { text: "LoadingIndicator and CustomCircularIndicator" }
            RowLayout {
                spacing: 24
                LoadingIndicator { sizeFactor: 8 }
                CustomCircularIndicator { size: 40 }
            }
            Caption { text: "HorizontalCountdown, 30 s of 60 s" }
            HorizontalCountdown {
                Layout.fillWidth: true
                remainingMs: 30000
                remainingText: "QUOTE_REMAINING_SECONDS"
            }
            Caption { text: "Buttons" }
            RowLayout {
                spacing: 12
                BaseIconButton { icon: "arrow_back"; sizeFactor: 3; pressedAction: () => {} }
                BaseIconButton { icon: "arrow_forward"; sizeFactor: 3 }
                ElevatedTextButton { text: "COPY" }
                ButtonWidget { label: "DEPOSIT"; bordered: true; tapAction: () => {} }
                CopyCodeButton { code: "ABC123" }
            }
            CopyableCode { Layout.fillWidth: true; code: "0x7a3b9c1d2e4f5061728394a5b6c7d8e9f0a1b2c3" }
            TextWithButton { text: "login_no_account"; buttonText: "login_create_account"; underline: true }
        }

        // Lists and stepper.
        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            Layout.fillWidth: true
            spacing: 14

            Caption { text: "PagedList, page 2 of 7" }
            PagedList {
                Layout.fillWidth: true
                items: [["BTC", "0.0012", "Done"], ["ETH", "1.5", "Pending"], ["USDT", "120", "Done"]]
                count: 130
                page: 2
                showPager: true
                viewModel: QtObject {
                    readonly property bool canNext: true
                    readonly property bool canPrevious: true
                    function nextPage() {}
                    function previousPage() {}
                }
                itemBuilder: PagedListItem {
                    titles: ["Coin", "Amount", "Status"]
                    flexes: [2, 2, 2]
                    valueBuilder: column => rowItem ? rowItem[column] : null
                }
            }
            Caption { text: "CustomExpansionTile, open" }
            CustomExpansionTile {
                Layout.fillWidth: true
                titleText: "Security"
                initiallyExpanded: true
                content: Column {
                    spacing: 6
                    BulletText { text: "Two-factor authentication" }
                    BulletText { text: "Withdrawal addresses" }
                }
            }
            Caption { text: "CustomStepper, 3 steps (third inactive)" }
            CustomStepper {
                Layout.fillWidth: true
                steps: [
                    CustomStep {
                        titleKey: "Asset"
                        content: BaseText { text: "BTC"; translated: false; textAlign: "start" }
                    },
                    CustomStep {
                        titleKey: "Network"
                        content: BaseText { text: "Bitcoin"; translated: false; textAlign: "start" }
                    },
                    CustomStep {
                        titleKey: "Amount"
                        isActive: false
                        content: BaseText { text: "—"; translated: false; textAlign: "start" }
                    }
                ]
            }
        }
    }
}
