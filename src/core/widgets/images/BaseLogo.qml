pragma ComponentBehavior: Bound
import QtQuick
import Mirvex.Core
import Mirvex.Widgets

// The exchange's logo for the current theme: the kit's logo unless `alwaysDark`, else the environment's light or
// dark logo file. Rebuilds only when that path changes.
Item {
    id: root

    property bool alwaysDark: false
    property var color: undefined
    property var heightFactor: undefined
    property var widthFactor: undefined
    // The environment's logo files (the splash settings); "" when the setting is missing.
    property string lightLogoFile: LogoFiles.file(true)
    property string darkLogoFile: LogoFiles.file(false)
    // Editions whose logo follows the text colour.
    property bool forceTextColor: false

    readonly property string logoPath: {
        void IconKeys.revision;
        const kitLogo = IconKeys.named("logo");
        if (kitLogo !== "" && !root.alwaysDark)
            return kitLogo;
        return Theme.isLight && !root.alwaysDark ? root.lightLogoFile : root.darkLogoFile;
    }

    implicitWidth: image.implicitWidth
    implicitHeight: image.implicitHeight

    BaseImage {
        id: image
        anchors.fill: parent
        path: root.logoPath
        heightFactor: root.heightFactor !== undefined ? root.heightFactor : (Responsive.isMobile ? 9.0 : 13.0)
        widthFactor: root.widthFactor !== undefined ? root.widthFactor : (Responsive.isMobile ? 18.0 : 25.0)
        isCircle: false
        color: root.color
        forceTextColor: root.forceTextColor
    }
}
