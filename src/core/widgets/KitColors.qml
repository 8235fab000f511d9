pragma Singleton
import QtQuick
import Mirvex.Core

// Theme colours may be missing ("none"): callers give their own fallback through or().
QtObject {
    // The toolkit's primary colours, which no palette key sets: blue in the light theme, light blue in the dark.
    readonly property color primary: Theme.isLight ? "#2196F3" : "#90CAF9"
    readonly property color primaryLight: Theme.isLight ? "#BBDEFB" : "#E3F2FD"

    function valid(c: var): bool {
        return c !== undefined && c !== null && c !== "" && c.valid !== false;
    }
    function or(c: var, fallback: var): var {
        return valid(c) ? c : fallback;
    }
    function alpha(c: var, a: real): var {
        if (!valid(c))
            return c;
        const col = Qt.darker(c, 1.0);
        return Qt.rgba(col.r, col.g, col.b, col.a * a);
    }
}
