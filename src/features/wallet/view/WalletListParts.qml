import QtQuick

// What a list shows above and below its rows, as a placeholder that holds an item its owner made. (Qt 6.4 makes a
// list's header and footer in a context of their own, which a component bound to its file refuses; this file's
// component is not bound, and the owner's parts keep their bindings in the owner's file.)
QtObject {
    readonly property Component holder: Component {
        Item {
            id: box
            property Item content: null
            width: box.content ? box.content.width : 0
            height: box.content ? box.content.height : 0
            onContentChanged: {
                if (box.content)
                    box.content.parent = box;
            }
        }
    }
}
