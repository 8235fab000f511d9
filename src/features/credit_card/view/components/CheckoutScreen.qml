pragma ComponentBehavior: Bound
import QtQuick
import Mirvex.Core
import Mirvex.CreditCard

// The checkout inside the app: the provider's page in an embedded browser. Banxa's order page opens at its own
// https address; the Simplex form is posted from a blank page. The page takes every gesture over it.
Item {
    id: root

    readonly property CreditCardViewModel vm: CreditCardViewModel
    readonly property var browser: browserLoader.item

    // The order's page, once known; the browser starts blank.
    property string address: ""

    objectName: "checkoutScreen"

    function start(): void {
        if (!root.browser)
            return;
        const address = root.vm.checkoutPageAddress();
        if (address !== "") {
            root.address = address;
            return;
        }
        const script = root.vm.checkoutPageScript();
        if (script !== "")
            root.browser.runScript(script);
    }

    Binding {
        target: browserLoader.item
        property: "url"
        value: root.address
        when: browserLoader.item !== null && root.address !== ""
    }
    Loader {
        id: browserLoader
        objectName: "checkoutBrowser"
        anchors.fill: parent
        onLoaded: root.start()
        Component.onCompleted: browserLoader.setSource("qrc:/qt/qml/Mirvex/Core/managers/web_view/WebViewBrowser.qml")
    }
}
