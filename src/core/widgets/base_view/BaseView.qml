pragma ComponentBehavior: Bound
import QtQuick
import Mirvex.Core
import Mirvex.Widgets

// The frame of every screen: takes its view model from the app-wide provider list, runs the view model's
// per-screen hooks while it shows, and lays the content out. When the screen goes, the view model's pending
// operation is cancelled (once its initialisation has ended).
FocusScope {
    id: root

    required property string viewModelName
    property Component mobile: null
    property Component desktop: null
    property var initialise: null
    property bool scrollable: false
    property bool pageScaffold: false
    property bool centered: false
    property bool showLoadingUntilReady: false
    property Component overlay: null

    readonly property BaseViewModel viewModel: root.lookUp(Providers.generation)
    property BaseViewModel hookedViewModel: null

    function lookUp(generation: int): BaseViewModel {
        return generation >= 0 ? Providers.get(root.viewModelName) as BaseViewModel : null;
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
        color: KitColors.or(Theme.baseBackgroundColor, "transparent")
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
