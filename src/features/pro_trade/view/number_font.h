#pragma once

#include <QFont>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace mirvex {

// Fonts for the streaming numbers of the book and the tape. Digits, separators and signs need none of a font's
// shaping rules, and a text laid out without them is laid out in a fraction of the time: under a stream these cells
// are laid out again dozens of times a second.
class NumberFont : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    // The font as given, laid out without shaping where its script does not need it.
    Q_INVOKABLE [[nodiscard]] static QFont unshaped(const QFont& font);
};

} // namespace mirvex
