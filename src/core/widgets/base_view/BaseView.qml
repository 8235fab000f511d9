pragma ComponentBehavior: Bound
import QtQuick
import Mirvex.Core
import Mirvex.Widgets

// The frame of every screen: takes its view model from the app-wide provider list, runs the view model's
// per-screen hooks while it shows, and lays the content out. When the screen goes, the view model's pending
// operation is cancelled (once its initialisation has ended).
FocusScope {
    id: root

    // The provided view model's class name; a screen without one leaves it empty.
    property string viewModelName: ""
    property Component mobile: null
    property Component desktop: null
    property var initialise: null
    property bool scrollable: false
    property bool pageScaffold: false
    property bool centered: false
    property bool showLoadingUntilReady: false
    property Component overlay: null
    // The page's background when it has its own scaffold.
    property color scaffoldColor: KitColors.or(Theme.baseBackgroundColor, "#202020")

    readonly property BaseViewModel viewModel: root.lookUp(Providers.generation)
    property BaseViewModel hookedViewModel: null
    // The view model's operation runs: the screen's main button shows its spinner.
    readonly property bool busy: root.viewModel !== null && root.viewModel.busy

    function lookUp(generation: int): BaseViewModel {
        if (generation < 0 || root.viewModelName === "")
            return null;
        return Providers.get(root.viewModelName) as BaseViewModel;
    }

    Component.onCompleted: {
        root.hookedViewModel = root.viewModel;
        if (root.hookedViewModel !== null)
            root.hookedViewModel.initView();
    }
    Component.onDestruction: {
        if (root.hookedViewModel === null)
            return;
        root.hookedViewModel.deactivateView();
        root.hookedViewModel.disposeView();
        root.hookedViewModel.customDispose();
    }

    Rectangle {
        anchors.fill: parent
        visible: root.pageScaffold
        color: root.scaffoldColor
    }

    // A tap that no child takes removes the keyboard focus.
    TapHandler {
        onTapped: root.forceActiveFocus()
    }

    BaseSingleChildScrollView {
        id: scroller
        anchors.fill: parent
        visible: root.scrollable
        interactive: root.scrollable

        Item {
            id: scrollBox
            width: scroller.width
            height: Math.max(scroller.height, root.scrollable && child.shown !== null ? child.shown.implicitHeight : 0)
        }
    }

    Item {
        id: plainBox
        anchors.fill: parent
        visible: !root.scrollable
    }

    InitializedChild {
        id: child
        parent: root.scrollable ? scrollBox : plainBox
        width: root.centered ? Math.min(parent.width, implicitWidth > 0 ? implicitWidth : parent.width) : parent.width
        height: parent.height
        anchors.centerIn: root.centered ? parent : undefined
        viewModel: root.viewModel
        mobile: root.mobile
        desktop: root.desktop
        initialise: root.initialise
        showLoadingUntilReady: root.showLoadingUntilReady
    }

    Loader {
        anchors.fill: parent
        sourceComponent: root.overlay
        active: root.overlay !== null
    }
}
