pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Home

// The desktop home's top bar: logo, top tabs, deposit, language, theme, the account menu (or the login button for
// a guest) and the connection dot. The bar is black in both themes, so every focus ring on it is white.
DefaultAppBar {
    id: root

    readonly property HomeViewModel home: HomeViewModel
    // A selected pair's trading page shows under the trading tab, whichever tab a narrow window left behind.
    readonly property int shownTab: root.home.selectedPairId !== -1 ? 2 : root.home.topTabIndex
    // The tab lit and checked: the account tab is the summary's only while its drawer shows the summary, not the
    // history, security or settings reached through it.
    readonly property int litTab: root.shownTab === 0 && root.home.drawerIndex > 0 ? -1 : root.shownTab

    barHeight: Responsive.responsiveSize * 9.3
    objectName: "homeAppBarDesktop"

    AppBarSettings {
        id: settings
    }

    leadingData: [
        Item {
            implicitWidth: Responsive.responsiveWidth(12)
            implicitHeight: root.barHeight * 0.7
            clip: true
            objectName: "appBarLogo"
            BaseLogo {
                anchors.centerIn: parent
                alwaysDark: true
                heightFactor: 10
                widthFactor: 18
            }
            // The ring inside the edge: the item clips its picture.
            PressArea {
                objectName: "appBarLogoPress"
                name: "logo"
                markGap: 0
                markColor: "#FFFFFF"
                onActivated: HomeShell.logoPressed()
            }
        }
    ]

    HomeTopTabs {
        id: tabs
        objectName: "topTabs"
        Layout.fillWidth: true
        Layout.fillHeight: true
        titles: HomeShell.barTabTexts
        currentIndex: root.litTab
        enabled: root.home.isBottomReady
        onTabPressed: index => {
            HomeShell.topTabPressed(index);
            tabs.currentIndex = Qt.binding(() => root.litTab);
        }
    }

    Rectangle {
        id: depositFrame
        objectName: "depositButton"
        Layout.minimumWidth: implicitWidth
        implicitWidth: depositRow.implicitWidth + Responsive.responsiveSize * 3
        implicitHeight: depositRow.implicitHeight + Responsive.responsiveSize * 1.2
        radius: 5
        color: KitColors.or(Theme.highlightColor, "#9C27B0")
        RowLayout {
            id: depositRow
            anchors.centerIn: parent
            spacing: Responsive.responsiveSize * 0.5
            BaseImage {
                path: "images/deposit.svg"
                widthFactor: 2.3
                color: KitColors.readableOn(depositFrame.color, KitColors.or(Theme.textColor, "#ffffff"))
            }
            BaseText {
                text: "WALLET_BUTTON_BASE_DEPOSIT"
                capitalize: true
                color: KitColors.readableOn(depositFrame.color, KitColors.or(Theme.textColor, "#ffffff"))
                textStyleType: TextStyleTypes.LargeLabel
            }
        }
        PressArea {
            objectName: "depositPress"
            name: Translations.revision >= 0 ? Translations.tr("WALLET_BUTTON_BASE_DEPOSIT") : ""
            markColor: "#FFFFFF"
            onActivated: root.home.openDepositScreen()
        }
    }

    FocusedMenu {
        id: languageMenu
        objectName: "languageMenu"
        Accessible.name: "Language " + settings.currentLabel
        focusMarkColor: "#FFFFFF"
        Layout.preferredHeight: root.barHeight * 0.6
        itemHeightFactor: 5
        menuWidth: Responsive.responsiveSize * 28
        maxVisibleItems: 17
        model: settings.languages
        selectedIndex: settings.currentIndex
        onTriggered: index => settings.chooseLanguage(settings.languages[index].label)
        contentItem: RowLayout {
            spacing: Responsive.responsiveSize * 0.4
            Repeater {
                model: settings.currentFlag !== "" ? 1 : 0
                BaseImage {
                    objectName: "languageFlag"
                    path: settings.currentFlag
                    widthFactor: 3
                }
            }
            BaseText {
                objectName: "languageLabel"
                text: settings.currentLabel
                translated: false
                color: "#FFFFFF"
                textStyleType: TextStyleTypes.LargeLabel
            }
            BaseIcon {
                icon: "expand_more"
                size: Responsive.responsiveSize * 3
                color: "#FFFFFF"
            }
        }
        rowDelegate: FocusedMenuRow {
            id: languageRow
            required property var modelData
            menu: languageMenu
            accessibleName: languageRow.modelData.label
            BaseImage {
                path: languageRow.modelData.flag
                widthFactor: 3
            }
            NotFittedText {
                Layout.fillWidth: true
                text: " " + languageRow.modelData.label
                translated: false
                textStyleType: TextStyleTypes.LargeLabel
            }
        }
    }

    FocusedMenu {
        id: themeMenu
        objectName: "themeMenu"
        Accessible.name: "Theme " + settings.storedTheme
        focusMarkColor: "#FFFFFF"
        visible: settings.palettes.length > 2
        itemHeightFactor: 5
        menuWidth: Responsive.responsiveSize * 24
        model: settings.palettes
        onTriggered: index => settings.chooseTheme(settings.palettes[index])
        contentItem: BaseText {
            text: settings.storedTheme
            translated: false
            color: "#FFFFFF"
            textStyleType: TextStyleTypes.LargeLabel
        }
        rowDelegate: FocusedMenuRow {
            id: themeRow
            required property string modelData
            menu: themeMenu
            accessibleName: themeRow.modelData
            NotFittedText {
                Layout.fillWidth: true
                text: themeRow.modelData
                translated: false
                textStyleType: TextStyleTypes.LargeLabel
            }
        }
    }
    CustomCupertinoSwitch {
        objectName: "themeSwitch"
        Accessible.name: "Dark theme"
        visible: settings.palettes.length <= 2
        value: settings.darkOn
        switchWidth: 18
        showOnOff: false
        // The bar is black in both themes: off, the pill is the background at 30 % over black, where the light
        // palette's grey knob would vanish.
        toggleColor: settings.darkOn ? undefined : "#FFFFFF"
        focusMarkColor: "#FFFFFF"
        activeIcon: IconKeys.revision >= 0 ? IconKeys.named("moonTheme") : ""
        inactiveIcon: IconKeys.revision >= 0 ? IconKeys.named("sunTheme") : ""
        onToggled: value => settings.chooseTheme(value ? "dark" : "white")
    }

    BaseImage {
        objectName: "accountIcon"
        visible: root.home.isLoggedIn
        path: IconKeys.revision >= 0 ? HomeShell.accountIcon() : ""
        color: "#FFFFFF"
        widthFactor: 3.4
    }
    FocusedMenu {
        id: accountMenu
        objectName: "accountMenu"
        Accessible.name: (Translations.revision >= 0 ? Translations.tr("account_text") : "") + " " + root.home.userEmail
        focusMarkColor: "#FFFFFF"
        visible: root.home.isLoggedIn
        itemHeightFactor: 5.5
        maxVisibleItems: HomeShell.accountMenuEntries.length
        selectedIndex: root.home.popupMenuIndex
        model: HomeShell.accountMenuEntries
        onTriggered: index => HomeShell.accountMenuPressed(index)
        contentItem: Item {
            implicitWidth: Responsive.responsiveSize * 22
            implicitHeight: Responsive.responsiveSize * 4.7
            NotFittedText {
                objectName: "accountEmail"
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width
                visible: root.home.userEmail !== ""
                text: root.home.userEmail
                translated: false
                // An address has no place to break: one line, cut with an ellipsis.
                maxLines: 1
                color: "#FFFFFF"
                textStyleType: TextStyleTypes.LargeLabel
            }
            ShimmeredWidget {
                anchors.verticalCenter: parent.verticalCenter
                visible: root.home.userEmail === ""
                widthFactor: 20
                heightFactor: 4.7
            }
        }
        rowDelegate: FocusedMenuRow {
            id: accountRow
            required property var modelData
            menu: accountMenu
            accessibleName: Translations.revision >= 0 ? Translations.tr(accountRow.modelData.title) : ""
            BaseImage {
                path: IconKeys.revision >= 0 ? IconKeys.named(accountRow.modelData.iconKey) : ""
                color: Theme.textColor
                widthFactor: 4
            }
            NotFittedText {
                Layout.fillWidth: true
                text: accountRow.modelData.title
                textStyleType: TextStyleTypes.LargeLabel
                Layout.leftMargin: Responsive.responsiveSize
            }
        }
    }

    ActionButton {
        objectName: "loginButton"
        focusMarkColor: "#FFFFFF"
        visible: !root.home.isLoggedIn
        text: "login_text"
        fixedWidth: Responsive.responsiveSize * 12
        heightFactor: 5
        padding: ({
                left: Responsive.responsiveSize * 0.5,
                right: Responsive.responsiveSize * 0.5,
                top: 0,
                bottom: 0
            })
        action: () => HomeShell.loginPressed()
    }

    ConnectionIndicator {
        Layout.rightMargin: Responsive.responsiveWidth(1)
    }
}
