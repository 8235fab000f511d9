pragma ComponentBehavior: Bound
import QtQuick

// One page of a tab view that stays built while another page of the view shows, so that its fields, lists and
// chart keep what they hold; it shows its one child unchanged, filling the page.
Item {
    id: root

    // The page, made with the tab and kept until the tab view goes.
    default property Item page: null
    // The tab view never lets this page go.
    readonly property bool keepAlive: true

    implicitWidth: root.page ? root.page.implicitWidth : 0
    implicitHeight: root.page ? root.page.implicitHeight : 0

    Binding {
        target: root.page
        property: "parent"
        value: root
        when: root.page !== null
    }
    Binding {
        target: root.page
        property: "width"
        value: root.width
        when: root.page !== null
    }
    Binding {
        target: root.page
        property: "height"
        value: root.height
        when: root.page !== null
    }
}
