#pragma once

class QQuickItem;

namespace mirvex {

// Where the keyboard starts in a dialog that has just opened: the first field to type in, else the first of its
// actions, else its first other stop, the close mark last. None when the dialog holds no stop.
[[nodiscard]] QQuickItem* firstSensibleStop(QQuickItem* scope);

// Puts the focus on the dialog's first sensible stop, unless the dialog's content has already put it on one of its
// own controls (a code input focuses itself).
void focusFirstControl(QQuickItem* scope);

} // namespace mirvex
