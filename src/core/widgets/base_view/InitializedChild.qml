pragma ComponentBehavior: Bound
import QtQuick
import Mirvex.Core
import Mirvex.Widgets

// A view model's screen content: runs the screen's own initialisation once, shows the loading indicator until
// both it and the view model are ready (when asked to), and picks the desktop or mobile layout.
Item {
    id: root

    property BaseViewModel viewModel: null
    property Component mobile: null
    property Component desktop: null
    // Optional function(item); when it returns a promise, the screen is ready once that resolves.
    property var initialise: null
    property bool showLoadingUntilReady: false

    property bool initialized: root.initialise === null
    property bool calledInit: root.initialise === null
    readonly property bool viewModelReady: root.viewModel !== null
                                           && root.viewModel.viewState !== ViewStates.Uninitialized
    readonly property bool showLoading: root.showLoadingUntilReady && (!root.viewModelReady || !root.initialized)
    readonly property Component layout: (root.desktop !== null && Responsive.useDesktopLayout(true)) ? root.desktop
                                                                                                       : root.mobile
    property Item shown: null

    function rebuild() {
        if (root.shown !== null) {
            // destroy() takes effect only when the event loop next runs: until then the old layout would show
            // beside the new one and could take the keyboard's focus.
            const old = root.shown;
            root.shown = null;
            old.visible = false;
            old.destroy();
        }
        if (root.showLoading || root.layout === null)
            return;
        // Anchored rather than bound with Qt.binding: after a restart of the app the engine's Qt object is gone.
        const item = root.layout.createObject(root) as Item;
        if (item !== null)
            item.anchors.fill = root;
        root.shown = item;
    }

    onShowLoadingChanged: root.rebuild()
    onLayoutChanged: root.rebuild()

    Component.onCompleted: {
        if (!root.calledInit) {
            root.calledInit = true;
            const result = root.initialise(root);
            if (result && typeof result.then === "function")
                // A failed initialisation leaves the screen unready.
                result.then(() => { root.initialized = true; }, () => {});
            else
                root.initialized = true;
        }
        root.rebuild();
    }

    LoadingIndicator {
        anchors.centerIn: parent
        visible: root.showLoading
    }
}
