#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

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
};

} // namespace mirvex
