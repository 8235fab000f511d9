pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Walkthrough

// "/walkthrough": swipeable introduction pages with a skip link, a "next" line (a get-started button on the last
// page) and the page dots. Leaving stores that the app has been opened.
BaseView {
    id: root

    property string screenName
    // Fixed brand colours of these pages, not the theme's.
    readonly property color accent: "#5D63FF"
    readonly property color hintGrey: "#4B4B4B"
    readonly property bool lastPage: WalkThroughViewModel.lastPage

    viewModelName: "WalkThroughViewModel"
    pageScaffold: true
    scaffoldColor: KitColors.or(Theme.baseBackgroundColor, Theme.isLight ? "#FFFFFF" : "#202020")

    mobile: Component {
        Item {
            id: walk

            readonly property bool lastPage: root.lastPage

            // The last page swaps the focused "next" link for the get-started button: the keyboard moves on to it.
            onLastPageChanged: {
                if (walk.lastPage && nextLink.activeFocus)
                    getStarted.forceActiveFocus(Qt.TabFocusReason);
                else if (!walk.lastPage && getStarted.activeFocus)
                    nextLink.forceActiveFocus(Qt.TabFocusReason);
            }

            // The keyboard starts on "next"; the arrow keys turn the pages.
            Component.onCompleted: {
                WalkThroughViewModel.animateToPage.connect(walk.turnTo);
                (walk.lastPage ? getStarted : nextLink).forceActiveFocus(Qt.TabFocusReason);
            }
            Keys.onRightPressed: event => {
                event.accepted = true;
                WalkThroughViewModel.next();
            }
            Keys.onLeftPressed: event => {
                event.accepted = true;
                walk.turnTo(Math.round(WalkThroughViewModel.position) - 1, WalkThroughViewModel.pageTurnMs);
            }
            Component.onDestruction: WalkThroughViewModel.animateToPage.disconnect(walk.turnTo)

            function turnTo(target: int, durationMs: int) {
                const last = Math.max(0, WalkThroughViewModel.pageCount - 1);
                const to = Math.max(0, Math.min(target, last));
                turn.stop();
                turn.duration = durationMs;
                turn.from = pages.contentX;
                turn.to = to * pages.width;
                turn.start();
            }

            Item {
                id: content
                anchors.fill: parent
                anchors.leftMargin: Responsive.isMobile ? Responsive.sizedWidth(Responsive.High) : 30 * Responsive.responsiveSize
                anchors.rightMargin: content.anchors.leftMargin
                anchors.topMargin: Responsive.isMobile ? Responsive.sizedHeight(Responsive.LowMed) : 8 * Responsive.responsiveSize
                anchors.bottomMargin: content.anchors.topMargin

                Flickable {
                    id: pages
                    objectName: "pageView"
                    readonly property int count: WalkThroughViewModel.pageCount
                    anchors.fill: parent
                    contentWidth: pages.width * pages.count
                    contentHeight: pages.height
                    flickableDirection: Flickable.HorizontalFlick
                    boundsBehavior: Flickable.StopAtBounds
                    clip: true
                    onContentXChanged: WalkThroughViewModel.onScroll(pages.width > 0 ? pages.contentX / pages.width : 0)
                    // A new window width keeps the page shown.
                    onWidthChanged: pages.contentX = Math.round(WalkThroughViewModel.position) * pages.width
                    // A swipe settles on the nearest page.
                    onMovementEnded: walk.turnTo(Math.round(pages.contentX / Math.max(1, pages.width)), WalkThroughViewModel.pageTurnMs)

                    Row {
                        Repeater {
                            model: pages.count
                    delegate: Item {
                        id: page
                        required property int index
                        width: pages.width
                        height: pages.height

                        ColumnLayout {
                            anchors.fill: parent
                            // The controls lie over the page: keep the title clear of the skip link and the picture of
                            // the bottom controls.
                            anchors.topMargin: skipLink.implicitHeight + Responsive.responsiveHeight(2)
                            anchors.bottomMargin: bottomControls.implicitHeight + Responsive.responsiveHeight(2)
                            spacing: Responsive.responsiveHeight(2)

                            NotFittedText {
                                objectName: "pageTitle" + page.index
                                Layout.fillWidth: true
                                text: WalkThroughViewModel.titles[page.index] ?? ""
                                translated: false
                                textAlign: "center"
                                maxLines: 3
                                color: Theme.textColor
                                textStyleType: TextStyleTypes.LargeDisplay
                                fontWeight: 700
                                style: ({ pixelSize: 12 * Responsive.responsiveSize, letterSpacing: 1.1 })
                            }

                            NotFittedText {
                                objectName: "pageDescription" + page.index
                                Layout.fillWidth: true
                                text: WalkThroughViewModel.descriptions[page.index] ?? ""
                                translated: false
                                textAlign: "center"
                                maxLines: 6
                                color: Theme.textColor
                                textStyleType: TextStyleTypes.LargeTitle
                                // Only the last description carries a value: the dashboard link.
                                replaceValues: page.index === 4 ? [{
                                        value: WalkThroughViewModel.dashboardHost,
                                        underline: true,
                                        color: root.accent,
                                        onTap: () => WalkThroughViewModel.openDashboard()
                                    }] : []
                            }

                            Item {
                                id: pictureArea
                                Layout.fillWidth: true
                                Layout.fillHeight: true
                                // Only the pages in view hold a drawing: the next one is drawn as a swipe or a turn
                                // starts to reveal it (a small drawing, a millisecond or two), not kept ready at rest.
                                // A page settles a hair off a whole position when its width has a fraction: the
                                // neighbour's first hundredth shows no picture, which sits further in.
                                // A Repeater, not a Loader: a Loader cannot build a bound component made in a delegate.
                                Repeater {
                                    model: Math.abs(page.index - WalkThroughViewModel.position) < 0.99 ? 1 : 0
                                    delegate: BaseImage {
                                        objectName: "pagePicture" + page.index
                                        anchors.centerIn: pictureArea
                                        path: {
                                            void IconKeys.revision;
                                            return IconKeys.tutorial(page.index);
                                        }
                                        // Square drawings: the largest square that fits the space left.
                                        readonly property real side: Math.max(1, Math.min(pictureArea.width, pictureArea.height))
                                        widthFactor: side / Math.max(0.01, Responsive.responsiveWidth(1))
                                        heightFactor: side / Math.max(0.01, Responsive.responsiveHeight(1))
                                    }
                                }
                            }
                        }
                    }
                        }
                    }
                }

                NumberAnimation {
                    id: turn
                    target: pages
                    property: "contentX"
                    duration: WalkThroughViewModel.pageTurnMs
                    easing.type: Easing.InOutQuad
                }

                ColumnLayout {
                    anchors.fill: parent
                    spacing: 0

                    Item {
                        Layout.fillWidth: true
                        implicitHeight: skipLink.implicitHeight
                        BaseTextButton {
                            id: skipLink
                            objectName: "skipLink"
                            anchors.right: parent.right
                            visible: !root.lastPage
                            text: "SKIP"
                            color: root.accent
                            textStyleType: TextStyleTypes.LargeTitle
                            fontWeight: 600
                            pressedAction: () => WalkThroughViewModel.skip()
                        }
                    }

                    Item {
                        Layout.fillHeight: true
                    }

                    ColumnLayout {
                        id: bottomControls
                        Layout.fillWidth: true
                        spacing: Responsive.responsiveHeight(2)

                        Item {
                            Layout.fillWidth: true
                            implicitHeight: Math.max(nextLine.implicitHeight, getStarted.implicitHeight)

                            BaseText {
                                id: nextLine
                                objectName: "nextLine"
                                anchors.centerIn: parent
                                visible: !root.lastPage
                                text: "SWIPE_TO_CONTINUE"
                                color: root.hintGrey
                                textStyleType: TextStyleTypes.LargeBody
                                style: ({ letterSpacing: 0.9 })
                                replaceValues: [{
                                        value: Translations.revision >= 0 ? Translations.tr("stake_next").toLowerCase() : "",
                                        underline: true,
                                        color: root.hintGrey,
                                        onTap: () => WalkThroughViewModel.next()
                                    }]
                                TextLinkStop {
                                    id: nextLink
                                    objectName: "nextLink"
                                    visible: nextLine.visible
                                    name: Translations.revision >= 0 ? Translations.tr("stake_next") : ""
                                    onActivated: WalkThroughViewModel.next()
                                }
                                FocusMark {
                                    target: nextLine
                                    shown: nextLink.activeFocus
                                }
                            }

                            ElevatedTextButton {
                                id: getStarted
                                objectName: "getStartedButton"
                                anchors.centerIn: parent
                                visible: root.lastPage
                                text: "GET_STARTED"
                                fillColor: root.accent
                                textStyle: ({ color: "#FFFFFF", letterSpacing: 0.9 })
                                pressedAction: () => WalkThroughViewModel.skip()
                            }
                        }

                        SlidingIndicator {
                            objectName: "pageIndicator"
                            Layout.alignment: Qt.AlignHCenter
                            count: WalkThroughViewModel.pageCount
                            position: WalkThroughViewModel.position
                            color: root.accent
                        }
                    }
                }
            }
        }
    }
}
