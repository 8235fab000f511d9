pragma ComponentBehavior: Bound
import QtQuick
import Mirvex.Core
import Mirvex.Widgets

// A page of the home shell whose own screen comes later: its title in a vertically scrolling view, the view the
// arrow keys scroll while the page shows.
Flickable {
    id: root

    required property string title
    property real contentLength: root.height * 2

    objectName: "shellPage"
    clip: true
    contentWidth: width
    contentHeight: Math.max(root.height, root.contentLength)
    boundsBehavior: Flickable.StopAtBounds
    onTitleChanged: root.contentY = 0

    Column {
        width: root.width
        topPadding: Responsive.responsiveHeight(3)
        spacing: Responsive.responsiveHeight(2)

        NotFittedText {
            objectName: "shellPageTitle"
            width: parent.width
            text: root.title
            textAlign: "center"
            textStyleType: TextStyleTypes.MediumTitle
        }
    }
}
