pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QtQuick.Templates as T
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Verification

// The country picker as a sheet from the window's bottom: the favourite countries first, then every country
// with its dialling code, narrowed by the search field. Up and Down move through the rows, Enter picks.
Popup {
    id: root

    signal picked(string isoCode)

    objectName: "countryPicker"
    parent: T.Overlay.overlay
    modal: true
    focus: true
    width: parent ? parent.width : 0
    height: parent ? parent.height * (Responsive.isMobile ? 0.7 : 0.8) : 0
    x: 0
    y: parent ? parent.height - root.height : 0
    padding: Responsive.responsiveSize * 2
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    onOpened: {
        search.text = "";
        search.input.forceActiveFocus();
    }

    background: Rectangle {
        color: KitColors.or(Theme.sidebarPopupColor, KitColors.or(Theme.baseBackgroundColor, "#202020"))
        radius: 8
    }

    CountryPickerModel {
        id: countries
        search: search.text
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: Responsive.responsiveSize

        BaseText {
            text: "search_txt"
            textAlign: "start"
            textStyleType: TextStyleTypes.SmallBody
        }
        SearchBox {
            id: search
            objectName: "countrySearch"
            Layout.fillWidth: true
            hintText: "USER_VERIFICATION_USER_DOCUMENTATION_FORM_FORM_FIELDS_PHONE_CODE_PLACEHOLDER"
            accessibleName: Translations.revision >= 0 ? Translations.tr("search_txt") : ""
            styleType: TextStyleTypes.SmallBody
            maximumWidth: root.availableWidth
            input.Keys.onDownPressed: {
                list.currentIndex = 0;
                list.forceActiveFocus();
            }
            onSubmitted: {
                if (countries.count > 0)
                    list.pick(list.currentIndex >= 0 ? list.currentIndex : 0);
            }
        }
        ListView {
            id: list
            objectName: "countryList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: countries
            keyNavigationEnabled: true
            activeFocusOnTab: true
            currentIndex: -1
            highlightMoveDuration: 0
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            Accessible.role: Accessible.List
            Accessible.name: Translations.revision >= 0 ? Translations.tr("search_txt") : ""

            function pick(index: int): void {
                const code = countries.isoCodeAt(index);
                if (code) {
                    root.picked(code);
                    root.close();
                }
            }
            Keys.onReturnPressed: list.pick(list.currentIndex)
            Keys.onEnterPressed: list.pick(list.currentIndex)

            delegate: Rectangle {
                id: row
                required property int index
                required property string isoCode
                required property string name
                required property string dialCode
                required property string flag
                required property bool favourite

                width: ListView.view.width
                implicitHeight: Responsive.responsiveSize * (Responsive.isMobile ? 7 : 5)
                color: ListView.isCurrentItem && list.activeFocus ? KitColors.alpha(KitColors.or(Theme.textColor, "white"), 0.12)
                                                                  : "transparent"
                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: Responsive.responsiveSize
                    spacing: Responsive.responsiveSize * 1.5
                    Image {
                        Layout.preferredHeight: Responsive.responsiveSize * 2.4
                        Layout.preferredWidth: Layout.preferredHeight * 4 / 3
                        source: ImageKinds.assetUrl(row.flag)
                        sourceSize.height: 48
                        fillMode: Image.PreserveAspectFit
                    }
                    BaseText {
                        translated: false
                        text: row.dialCode
                        textStyleType: TextStyleTypes.SmallBody
                        Layout.preferredWidth: Responsive.responsiveSize * 8
                        textAlign: "start"
                    }
                    NotFittedText {
                        Layout.fillWidth: true
                        translated: false
                        text: row.name
                        maxLines: 1
                        textStyleType: TextStyleTypes.SmallBody
                    }
                }
                PressArea {
                    activeFocusOnTab: false
                    name: row.name + " " + row.dialCode
                    onActivated: list.pick(row.index)
                }
            }
        }
    }
}
