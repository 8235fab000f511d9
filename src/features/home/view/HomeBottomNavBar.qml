pragma ComponentBehavior: Bound
import QtQuick
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Home

// The home's mobile bottom bar: a tap moves the home to the item only when the home data are usable; otherwise
// the bar stays where it is, and it follows the home's own item once the gates open.
CustomBottomNavBar {
    id: root

    readonly property HomeViewModel home: HomeViewModel

    objectName: "bottomNavBar"
    items: BottomBarItems.items

    function follow(): void {
        if (HomeShell.bottomTapAllowed(root.home.bottomBarPosition, root.selectedIndex))
            root.selectedIndex = root.home.bottomBarPosition;
    }

    onTapped: index => {
        if (!HomeShell.bottomTapAllowed(index, root.selectedIndex))
            return;
        root.selectedIndex = index;
        HomeShell.bottomTapped(index);
    }
    Connections {
        target: root.home
        function onChanged() {
            root.follow();
        }
    }
    Component.onCompleted: root.follow()
}
