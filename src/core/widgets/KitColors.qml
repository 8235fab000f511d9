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
    // Relative luminance of an opaque colour (sRGB, as the accessibility guidelines define it).
    function luminance(c: color): real {
        const lin = v => v <= 0.03928 ? v / 12.92 : Math.pow((v + 0.055) / 1.055, 2.4);
        const k = Qt.darker(c, 1.0); // a colour name or value alike
        return 0.2126 * lin(k.r) + 0.7152 * lin(k.g) + 0.0722 * lin(k.b);
    }
    function contrast(a: color, b: color): real {
        const la = luminance(a);
        const lb = luminance(b);
        return (Math.max(la, lb) + 0.05) / (Math.min(la, lb) + 0.05);
    }
    // Text on a filled button: the preferred colour where it reads at 4.5:1 or more, else white or black,
    // whichever reads better (one of them always reaches 4.5:1).
    function readableOn(background: color, preferred: color): color {
        if (contrast(preferred, background) >= 4.5)
            return preferred;
        const white = Qt.rgba(1, 1, 1, 1);
        const black = Qt.rgba(0, 0, 0, 1);
        return contrast(white, background) >= contrast(black, background) ? white : black;
    }
    function alpha(c: var, a: real): var {
        if (!valid(c))
            return c;
        const col = Qt.darker(c, 1.0);
        return Qt.rgba(col.r, col.g, col.b, col.a * a);
    }
}
