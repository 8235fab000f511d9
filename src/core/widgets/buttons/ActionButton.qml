pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets

// The main button of forms and dialogs. A press (mouse, Space, Enter or the accessible press action) runs
// `action`, shows a spinner and narrows while it runs, and ignores further presses meanwhile. `busy` binds the
// spinner to a view model's running operation.
//
// `action` is a function without arguments. It may return nothing (the run ends at once), a Promise, or any
// thenable (an object with then(onDone, onFailed), e.g. what a C++ coroutine exposed to QML returns). The button
// leaves its loading state when the action ends in every way: resolved, rejected, or thrown.
Item {
    id: root

    property var action: null
    property string text
    property string alternateText: ""
    property var color: undefined
    // Inner padding {left, top, right, bottom}; none: the filled-button default.
    property var padding: undefined
    // [widthFactor, heightFactor]
    property var sizeFactors: undefined
    property bool translated: true
    property var textStyle: null
    property var textStyleType: undefined
    // Shown in place of the text.
    property Component contentComponent: null
    property Component icon: null
    property Component trailingIcon: null
    property var fixedWidth: undefined
    property var heightFactor: undefined
    property real borderRadius: 5
    property var replaceValues: []

    property bool isLoading: false
    // Set from outside, e.g. a view model's busy state; the button spins and ignores presses while it is true.
    property bool busy: false
    readonly property bool loading: root.isLoading || root.busy
    property bool showAlternate: false
    // The focus ring; a bar that is dark in every theme sets white.
    property color focusMarkColor: KitColors.or(Theme.textColor, "#ffffff")

    readonly property real loadingSize: Responsive.responsiveWidth(5, 4.0)
    readonly property real defaultWidth: Responsive.responsiveWidth(root.sizeFactors ? root.sizeFactors[0] : 70)
    readonly property bool hasIcons: root.icon !== null || root.trailingIcon !== null
    readonly property real targetWidth: root.fixedWidth !== undefined && root.fixedWidth !== null ? root.fixedWidth
                                      : root.loading ? root.loadingSize * (root.hasIcons ? 3.4 : 2.4)
                                      : root.defaultWidth
    readonly property real targetHeight: root.heightFactor !== undefined && root.heightFactor !== null
                                         ? root.heightFactor * Responsive.responsiveSize
                                         : (root.sizeFactors ? Responsive.responsiveHeight(root.sizeFactors[1])
                                                             : Responsive.responsiveHeight(4.0, 7.8))
    readonly property color background: root.enabled ? KitColors.or(root.color, KitColors.or(Theme.highlightColor, "#0066b4"))
                                                     : KitColors.alpha(KitColors.or(Theme.textColor, "#ffffff"), 20 / 255)
    readonly property color labelColor: root.textStyle && KitColors.valid(root.textStyle.color) ? root.textStyle.color
                                      : root.enabled ? KitColors.readableOn(root.background, KitColors.or(Theme.textColor, "#ffffff"))
                                      : KitColors.or(Theme.inactiveTextColor, "#b3ffffff")
    readonly property var insets: root.padding ? root.padding : ({
        left: Responsive.responsiveWidth(5), right: Responsive.responsiveWidth(5),
        top: Responsive.responsiveHeight(0.8, 1.2), bottom: Responsive.responsiveHeight(0.8, 1.2)
    })

    implicitWidth: box.width
    implicitHeight: box.height
    // Kept while the control holds the focus: Qt refuses to take it away from the focused item, and the focus
    // moves on by itself when the control is hidden or disabled.
    activeFocusOnTab: root.visible && root.enabled || root.activeFocus

    Accessible.role: Accessible.Button
    Accessible.name: label.shownText
    Accessible.focusable: true
    Accessible.onPressAction: root.localOnPressed()
    Accessible.onToggleAction: root.localOnPressed()
    Keys.onSpacePressed: event => { event.accepted = true; root.localOnPressed(); }
    Keys.onReturnPressed: event => { event.accepted = true; root.localOnPressed(); }
    Keys.onEnterPressed: event => { event.accepted = true; root.localOnPressed(); }

    // The press handler: one run of the action at a time. A key press keeps the focus where the user is.
    function localOnPressed() {
        if (root.loading || !root.enabled)
            return;
        root.isLoading = true;
        root.showAlternate = true;
        alternateTimer.restart();
        let result;
        try {
            result = KitActions.run(root.action);
        } catch (error) {
            console.warn("ActionButton: the action failed:", error);
            root.switchLoading(false);
            return;
        }
        if (result !== null && result !== undefined && typeof result.then === "function") {
            try {
                result.then(() => root.switchLoading(false), error => {
                    console.warn("ActionButton: the action failed:", error);
                    root.switchLoading(false);
                });
            } catch (error) {
                root.switchLoading(false);
            }
        } else {
            root.switchLoading(false);
        }
    }

    // A short button gives up its vertical padding before its text shrinks to fit.
    function verticalInset(inset: real): real {
        return Math.max(0, Math.min(inset, (root.targetHeight - label.implicitHeight) / 2));
    }

    function switchLoading(loading: bool): void {
        root.isLoading = loading;
    }

    Timer {
        id: alternateTimer
        interval: 3000
        onTriggered: root.showAlternate = false
    }

    Rectangle {
        id: box
        objectName: "actionBox"
        width: root.targetWidth
        height: root.targetHeight
        radius: root.borderRadius
        color: root.background
        // Only the narrowing while loading is animated; a width the layout hands down follows it at once.
        Behavior on width {
            enabled: root.fixedWidth === undefined || root.fixedWidth === null
            NumberAnimation { duration: 450; easing.type: Easing.Linear }
        }
        Behavior on height { NumberAnimation { duration: 450; easing.type: Easing.Linear } }

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: root.icon !== null ? Responsive.sizedWidth(Responsive.LowMed) : root.insets.left
            anchors.rightMargin: root.icon !== null ? Responsive.sizedWidth(Responsive.LowMed) : root.insets.right
            anchors.topMargin: root.icon !== null ? Responsive.responsiveSize : root.verticalInset(root.insets.top)
            anchors.bottomMargin: root.icon !== null ? Responsive.responsiveSize
                                                     : root.verticalInset(root.insets.bottom)
            spacing: Responsive.responsiveWidth(1)
            visible: !root.loading

            Loader {
                active: root.icon !== null && !root.loading
                visible: active
                sourceComponent: root.icon
            }
            Loader {
                active: root.contentComponent !== null
                visible: active
                Layout.fillWidth: true
                Layout.fillHeight: true
                sourceComponent: root.contentComponent
            }
            BaseText {
                id: label
                objectName: "label"
                visible: root.contentComponent === null
                Layout.fillWidth: true
                Layout.fillHeight: true
                text: root.showAlternate && root.alternateText !== "" ? root.alternateText : root.text
                translated: root.translated
                replaceValues: root.replaceValues
                capitalizeAll: true
                style: root.textStyle
                textStyleType: root.textStyleType
                color: root.labelColor
            }
            Loader {
                active: root.trailingIcon !== null && root.icon === null
                visible: active
                sourceComponent: root.trailingIcon
            }
        }
        CustomCircularIndicator {
            objectName: "spinner"
            anchors.centerIn: parent
            visible: root.loading
            size: root.loadingSize
            color: KitColors.or(Theme.textColor, KitColors.primary)
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: root.enabled ? Qt.PointingHandCursor : Qt.ForbiddenCursor
            onClicked: {
                if (!root.loading && root.enabled)
                    FocusHelpers.clearFocus(root);
                root.localOnPressed();
            }
        }
    }
    FocusMark {
        target: box
        shown: root.activeFocus
        border.color: root.focusMarkColor
    }
}
