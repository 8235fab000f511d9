/*
 * Maps a key press to an intent by its key and modifiers alone.
 */
#include "core/widgets/fields/field_intents.h"

namespace mirvex {

FieldIntents::Intent FieldIntents::intentOf(int key, int modifiers)
{
    // Masking out the keypad bit lets keypad arrows through.
    if ((modifiers & ~int(Qt::KeypadModifier)) != 0)
        return NoIntent;
    switch (key) {
    case Qt::Key_Up:
        return IncrementIntent;
    case Qt::Key_Down:
        return DecrementIntent;
    case Qt::Key_Tab:
        return TabIntent;
    default:
        return NoIntent;
    }
}

} // namespace mirvex
