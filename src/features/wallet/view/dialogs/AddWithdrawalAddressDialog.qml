pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Dialogs
import Mirvex.Wallet

// The first step of adding a book entry: asset, network, address and, for a coin that needs one, the tag. The
// address's "SCAN" shows the QR scanner in place of the form; a code read fills this form's address (and tag), and
// the form comes back with the focus on "SCAN".
DialogFrame {
    id: root

    property bool scanning: false

    objectName: "addWithdrawalAddressDialog"
    accessibleName: titleText.shownText
    // While the scanner shows, its back button is the only way out of it.
    showClose: !root.scanning

    // Made afresh for each scan: only the first code of a scan counts.
    function startScan() {
        // The link hides with the form: the focus waits on the dialog until the scanner takes it.
        root.forceActiveFocus();
        root.scanning = true;
        scanner.setSource(Qt.resolvedUrl("../components/ScanQrView.qml"), { target: "book", closesPage: false });
    }
    // Later: the scanner that reports its end is still running its own handler.
    function endScan() {
        Qt.callLater(() => {
            root.scanning = false;
            scanner.source = "";
            scanLink.forceActiveFocus(Qt.TabFocusReason);
        });
    }

    // The wizard starts at its first control; later, once the builder has focused the dialog itself, and only
    // while no control of it has been given the focus since.
    function focusFirstControl() {
        for (let item = root.Window.activeFocusItem; item; item = item.parent) {
            if (item === root)
                return;
        }
        for (let i = 0; i < coinChoice.children.length; ++i) {
            const child = coinChoice.children[i];
            if (child.objectName === coinChoice.objectName + "Box") {
                child.forceActiveFocus(FocusHelpers.keyboardFocus ? Qt.TabFocusReason : Qt.OtherFocusReason);
                return;
            }
        }
    }
    Component.onCompleted: Qt.callLater(root.focusFirstControl)

    TransferScreenState {
        id: coins
    }

    titleData: [
        ColumnLayout {
            Layout.fillWidth: true
            BaseText {
                id: titleText
                Layout.fillWidth: true
                text: "address_add_withdrawal_address"
                textAlign: "left"
                textStyleType: TextStyleTypes.MediumTitle
            }
            NotFittedText {
                Layout.fillWidth: true
                text: "address_add_withdrawal_address_description"
                textAlign: "left"
                maxLines: 4
            }
        }
    ]
    contentData: [
        Loader {
            id: scanner
            objectName: "bookScanner"
            visible: root.scanning
            Layout.fillWidth: true
            Layout.preferredHeight: Responsive.isMobile ? Responsive.windowHeight * 0.5 : Responsive.windowHeight * 0.4
            onLoaded: (scanner.item as ScanQrView).backControl.forceActiveFocus(Qt.TabFocusReason)
            Connections {
                target: scanner.item
                ignoreUnknownSignals: true
                function onClosed() {
                    root.endScan();
                }
            }
        },
        ColumnLayout {
            Layout.fillWidth: true
            visible: !root.scanning
            spacing: Responsive.sizedHeight(Responsive.Low)
            readonly property var steps: AddressBookViewModel.isTagActive ? ["asset", "network", "address", "tag"]
                                                                          : ["asset", "network", "address"]
            readonly property var active: {
                const out = ["asset"];
                if (AddressBookViewModel.newCoinCode.length > 0 && coins.coinAllowsWithdrawal(AddressBookViewModel.newCoinCode))
                    out.push("network");
                if (AddressBookViewModel.newCoinCode.length > 0 && AddressBookViewModel.hasNewNetwork
                        && coins.coinAllowsWithdrawal(AddressBookViewModel.newCoinCode))
                    out.push("address", "tag");
                return out;
            }
            id: steps
            TransferStep {
                stepId: "asset"
                titleKey: "select_asset"
                presentSteps: steps.steps
                activeSteps: steps.active
                Layout.fillWidth: true
                WalletChoice {
                    id: coinChoice
                    objectName: "bookCoin"
                    Layout.fillWidth: true
                    accessibleName: Translations.revision >= 0 ? Translations.tr("select_asset") : ""
                    items: coins.coinLabels
                    selectedIndex: coins.coinIndexOf(AddressBookViewModel.newCoinCode)
                    onPicked: index => AddressBookViewModel.selectCoinByCode(coins.coinCodeAt(index))
                    onCleared: AddressBookViewModel.clearCoinSelection()
                }
            }
            SelectNetworkStep {
                id: networkStep
                presentSteps: steps.steps
                activeSteps: steps.active
                Layout.fillWidth: true
                choiceName: "bookNetwork"
                networks: coins.networkItemsOf(AddressBookViewModel.newCoinCode)
                selectedIndex: networkStep.networks.findIndex(n => n.network === AddressBookViewModel.newNetwork)
                onPicked: (index, network) => AddressBookViewModel.selectNetwork(network)
                onCleared: AddressBookViewModel.clearNetwork()
            }
            TransferStep {
                stepId: "address"
                titleKey: "USER_VERIFICATION_USER_DOCUMENTATION_FORM_FORM_FIELDS_ADDRESS_LABEL"
                presentSteps: steps.steps
                activeSteps: steps.active
                Layout.fillWidth: true
                RowLayout {
                    WalletField {
                        objectName: "bookAddress"
                        hintKey: "withdrawal_address"
                        value: AddressBookViewModel.newAddress
                        validator: RegularExpressionValidator { regularExpression: /\S*/ }
                        onEdited: text => AddressBookViewModel.assignAddress(text)
                    }
                    WalletLink {
                        id: scanLink
                        objectName: "bookScanLink"
                        key: "SCAN"
                        onActivated: root.startScan()
                    }
                    StepCheck {
                        valid: AddressBookViewModel.newAddress.trim().length >= 3
                    }
                }
                Text {
                    visible: AddressBookViewModel.newAddress.length > 0 && AddressBookViewModel.newAddress.trim().length < 3
                    text: "Must be longer than or equal to 3 characters"
                    color: KitColors.or(Theme.errorTextColor, "red")
                    textFormat: Text.PlainText
                }
            }
            TransferStep {
                stepId: "tag"
                titleKey: "TAG_OPTIONAL"
                presentSteps: steps.steps
                activeSteps: steps.active
                Layout.fillWidth: true
                RowLayout {
                    WalletField {
                        objectName: "bookTag"
                        accessibleName: Translations.revision >= 0 ? Translations.tr("TAG_OPTIONAL") : ""
                        value: AddressBookViewModel.newTag
                        validator: RegularExpressionValidator { regularExpression: /[0-9]*\.?[0-9]*/ }
                        onEdited: text => AddressBookViewModel.assignTag(text)
                    }
                    StepCheck {
                        valid: AddressBookViewModel.newTag.length > 0
                    }
                }
                NotFittedText {
                    Layout.fillWidth: true
                    text: "WITHDRAWALS_FORM_DESTINATION_TAG_WARNING"
                    color: KitColors.or(Theme.pendingCautionColor, "orange")
                    textAlign: "left"
                    maxLines: 5
                }
            }
        }
    ]
    actionData: [
        DialogAction {
            objectName: "backAction"
            visible: !root.scanning
            text: "BACK"
            action: () => {
                if (DialogViewModel.isCompleted && root.route)
                    root.route.close(false);
            }
        },
        DialogAction {
            objectName: "nextAction"
            visible: !root.scanning
            text: "stake_next"
            enabled: AddressBookViewModel.canCreateAddress
            action: () => {
                if (AddressBookViewModel.canCreateAddress && root.route)
                    root.route.close(true);
            }
        }
    ]
}
