pragma ComponentBehavior: Bound
import QtQuick
import Mirvex.Wallet

// The QR address scanner page: the camera picture fills the page; the first code read fills the form that opened
// the page, which then closes. Without a camera the page says so and offers only its back button.
ScanQrView {
    objectName: "scanQrScreen"
}
