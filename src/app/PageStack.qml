pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Mirvex.Core
import Mirvex.App

// Shows the navigation manager's page stack: pages it keeps stay, the rest are replaced.
StackView {
    id: root
    objectName: "pageStack"
    focus: true

    readonly property NavigationManager navigation: NavigationManager
    property var shownKeys: []

    function sync() {
        const pages = root.navigation.pages;
        let common = 0;
        while (common < pages.length && common < root.shownKeys.length && pages[common].key === root.shownKeys[common])
            ++common;
        if (common === 0)
            root.clear(StackView.Immediate);
        else if (root.depth > common)
            root.pop(root.get(common - 1), StackView.Immediate);
        for (let i = common; i < pages.length; ++i)
            root.push(String(pages[i].url), Object.assign({}, pages[i].properties), StackView.Immediate);
        root.shownKeys = pages.map(page => page.key);
    }

    // Builds every page afresh (their own states start again).
    function rebuild() {
        root.shownKeys = [];
        root.sync();
    }

    // A change between desktop and narrow window shapes builds every page anew on the default screen.
    readonly property bool desktopShape: Responsive.isDesktop
    onDesktopShapeChanged: {
        AppNavigation.resetToDefaultScreen();
        root.rebuild();
    }

    Connections {
        target: root.navigation
        function onPagesChanged() {
            root.sync();
        }
    }

    Component.onCompleted: {
        root.navigation.navigator = root;
        root.sync();
    }
    Component.onDestruction: {
        if (root.navigation.navigator === root)
            root.navigation.navigator = null;
    }
}
