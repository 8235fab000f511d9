#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace mirvex {

// The keyboard intents of the numeric fields: what a bound key asks for. They carry no data; each field runs its
// own action for the intents it binds (the quick-trade amounts bind only the increment and decrement).
class FieldIntents : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    enum Intent
    {
        NoIntent,
        IncrementIntent,
        DecrementIntent,
        TabIntent,
    };
    Q_ENUM(Intent)

    using QObject::QObject;

    // The intent a key press invokes: Up, Down and Tab, each only without Shift, Control, Alt or Meta (the keypad
    // flag aside), so that Shift+Tab keeps moving the focus backwards.
    Q_INVOKABLE [[nodiscard]] static mirvex::FieldIntents::Intent intentOf(int key, int modifiers);
};

} // namespace mirvex
