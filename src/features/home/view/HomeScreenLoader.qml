pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Home

// The screen of "/": loads the home data at once and again each time the connection returns, and shows the home
// screen while it loads. After a failed load the maintenance page (503), the server page (500 to 599) or the
// error text stands in the home screen's place; the home screen stays built underneath, so it comes back as it was.
Item {
    id: root

    property string screenName

    HomeScreenLoaderState {
        id: loader
        objectName: "homeLoaderState"
    }

    Component.onCompleted: loader.start()
    // Back on top after a page above it (sign-in) went.
    StackView.onActivated: home.shownAgain()
    Component.onDestruction: loader.dispose()

    HomeScreen {
        id: home
        objectName: "homeScreen"
        anchors.fill: parent
        visible: loader.showsHome
        enabled: loader.showsHome
        focus: loader.showsHome
    }

    Loader {
        id: errorPage
        objectName: "homeErrorPage"
        anchors.fill: parent
        active: loader.page === 1 || loader.page === 2

        // Always the page of the latest failed load, also when a reload fails with another status.
        function show() {
            if (!errorPage.active)
                return;
            errorPage.source = "";
            errorPage.setSource(loader.errorScreenUrl, loader.errorScreenProperties);
        }
        onActiveChanged: errorPage.show()
        Connections {
            target: loader
            function onErrorChanged() {
                errorPage.show();
            }
        }
    }

    Rectangle {
        objectName: "homeErrorTextPage"
        anchors.fill: parent
        visible: loader.page === 3
        color: KitColors.or(Theme.baseBackgroundColor, Theme.isLight ? "#FFFFFF" : "#202020")

        Text {
            objectName: "homeErrorText"
            anchors.fill: parent
            anchors.margins: Responsive.allPadding(Responsive.High)
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.Wrap
            // The exchange's message is shown as it is, never as markup.
            textFormat: Text.PlainText
            text: loader.errorText
            color: KitColors.or(Theme.textColor, "#FFFFFF")
            font: TextStyles.font(TextStyleTypes.LargeTitle, Responsive.windowWidth, Responsive.windowHeight)
        }
    }
}
