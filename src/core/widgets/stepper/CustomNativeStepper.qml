pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets

// Vertical stepper layout: header and content side by side (desktop 10 : 22) or, on mobile, the icon column
// beside the header stacked over the content.
Item {
    id: root

    property list<CustomStep> steps
    property real connectorThickness: 1.5
    readonly property real iconSide: Responsive.responsiveSize * (Responsive.isMobile ? 7.8 : 5.4)

    implicitWidth: 400
    implicitHeight: column.implicitHeight

    ColumnLayout {
        id: column
        width: root.width
        spacing: 0

        Repeater {
            model: root.steps.length
            delegate: Item {
                id: stepRow
                required property int index
                readonly property CustomStep step: root.steps[stepRow.index]
                readonly property bool last: stepRow.index === root.steps.length - 1
                readonly property color connectorColor: stepRow.last ? "transparent"
                                                                     : root.steps[stepRow.index + 1].adjustedColor
                readonly property real headerHeight: root.iconSide / 5 + header.implicitHeight
                readonly property real bodyHeight: body.implicitHeight + 3 * Responsive.responsiveSize

                Layout.fillWidth: true
                implicitHeight: Responsive.isMobile
                                ? Math.max(root.iconSide, stepRow.headerHeight + stepRow.bodyHeight)
                                : Math.max(root.iconSide, stepRow.headerHeight, stepRow.bodyHeight)

                // Icon column: numbered circle and the line to the next step.
                Item {
                    id: iconColumn
                    width: root.iconSide
                    height: stepRow.height
                    Rectangle {
                        objectName: "stepCircle"
                        width: root.iconSide
                        height: root.iconSide
                        radius: root.iconSide / 2
                        color: "transparent"
                        border.width: 2
                        border.color: stepRow.step.adjustedColor
                        Behavior on border.color { ColorAnimation { duration: 200; easing.type: Easing.OutCubic } }
                        Text {
                            anchors.centerIn: parent
                            text: String(stepRow.index + 1)
                            textFormat: Text.PlainText
                            font: TextStyles.font(TextStyleTypes.MediumBody, Responsive.windowWidth,
                                                  Responsive.windowHeight)
                            color: KitColors.or(Theme.textColor, "#ffffff")
                        }
                    }
                    Rectangle {
                        objectName: "connector"
                        anchors.horizontalCenter: parent.horizontalCenter
                        y: root.iconSide
                        width: stepRow.last ? 0 : root.connectorThickness
                        height: Math.max(0, stepRow.height - root.iconSide)
                        color: stepRow.connectorColor
                    }
                }

                // Header text: the step's title or its translated key, in the step colour.
                Item {
                    id: headerCell
                    x: iconColumn.width + (Responsive.isMobile ? Responsive.responsiveWidth(2.6) : Responsive.responsiveSize)
                    y: root.iconSide / 5
                    width: Responsive.isMobile ? root.width - headerCell.x
                                               : root.width * 10 / 32 - headerCell.x
                    implicitHeight: header.implicitHeight
                    Item {
                        id: header
                        x: 2 * Responsive.responsiveSize
                        width: headerCell.width - header.x
                        implicitHeight: titleLoader.active ? titleLoader.implicitHeight : titleText.implicitHeight
                        Loader {
                            id: titleLoader
                            active: stepRow.step.title !== null
                            sourceComponent: stepRow.step.title
                        }
                        BaseText {
                            id: titleText
                            visible: !titleLoader.active
                            width: Math.min(implicitWidth, header.width)
                            text: stepRow.step.titleKey
                            textAlign: "center"
                            color: stepRow.step.adjustedColor
                            textStyleType: Responsive.isMobile ? TextStyleTypes.MediumBody : TextStyleTypes.SmallBody
                        }
                    }
                }

                // Body: the content, inset 2.5 units left and 1 on top, with 3 units at the end and bottom.
                Item {
                    id: bodyCell
                    x: Responsive.isMobile ? headerCell.x : root.width * 10 / 32
                    y: Responsive.isMobile ? stepRow.headerHeight : 0
                    width: root.width - bodyCell.x
                    Item {
                        id: body
                        x: 2.5 * Responsive.responsiveSize
                        y: Responsive.responsiveSize
                        width: bodyCell.width - body.x - 3 * Responsive.responsiveSize
                        implicitHeight: (contentLoader.item ? (contentLoader.item as Item).implicitHeight : 0)
                                        + Responsive.responsiveSize
                        Loader {
                            id: contentLoader
                            width: body.width
                            sourceComponent: stepRow.step.content
                        }
                    }
                }
            }
        }
    }
}
