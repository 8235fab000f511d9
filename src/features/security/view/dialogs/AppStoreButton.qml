pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Security

// A store badge (0 Google Play, 1 App Store) that opens the authenticator's store page.
Rectangle {
    id: root

    property int storeType: 0
    property string address

    readonly property string titleKey: root.storeType === 0 ? "account_security_otp_content_GOOGLE_PLAY"
                                                            : "account_security_otp_content_APP_STORE"

    implicitWidth: row.implicitWidth + Responsive.responsiveSize * 3
    implicitHeight: row.implicitHeight + Responsive.responsiveSize * 1.5
    radius: 10
    color: "white"

    RowLayout {
        id: row
        anchors.centerIn: parent
        spacing: Responsive.responsiveSize
        ColumnLayout {
            spacing: 0
            BaseText {
                text: "account_security_otp_content_DOWNLOAD_FROM"
                color: "black"
                textStyleType: TextStyleTypes.SmallBody
            }
            BaseText {
                text: root.titleKey
                color: "black"
                fontWeight: Font.Bold
                textStyleType: TextStyleTypes.MediumBody
            }
        }
    }
    PressArea {
        name: Translations.revision >= 0 ? Translations.tr(root.titleKey) : ""
        role: Accessible.Link
        markRadius: root.radius
        onActivated: AuthenticatorStores.open(root.address)
    }
}
