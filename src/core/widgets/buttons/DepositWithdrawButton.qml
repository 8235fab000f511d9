import QtQuick
import Mirvex.Widgets

// A ButtonWidget drawn at half opacity when it has no action.
ButtonWidget {
    opacity: typeof tapAction === "function" ? 1 : 0.5
}
