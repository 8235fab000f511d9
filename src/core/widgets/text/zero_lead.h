#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

namespace mirvex {

// How a number's text splits into its faint lead (leading zeros and dots) and the rest: "0.000123" leads with
// "0.000"; "0.000", "12.50" and negative numbers have no faint lead.
class ZeroLead : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    struct Parts
    {
        QString lead;
        QString rest;
        bool operator==(const Parts&) const = default;
    };

    using QObject::QObject;

    // Position of the first character that is neither "0" nor "."; -1 when there is none.
    Q_INVOKABLE [[nodiscard]] static int leadLength(const QString& text);
    [[nodiscard]] static Parts split(const QString& text);

    // A lead is often empty, and a Qt 6.4 text item whose text never left the empty default keeps watching the
    // viewport (only setting a text clears that), so every move of a row above it walks down to it and rebuilds
    // its drawing. A lead's text item lets go of the viewport here once it is made.
    Q_INVOKABLE static void releaseViewport(QQuickItem* text);
};

} // namespace mirvex
