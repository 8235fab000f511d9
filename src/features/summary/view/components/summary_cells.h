#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace mirvex {

// Texts of the shared market cells.
class SummaryCells : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    // Two decimals floored, trailing zeros and point removed, then "%": 12.5 reads "12.5%", 3 reads "3%".
    Q_INVOKABLE [[nodiscard]] static QString percentText(double value);
    // The share of an allocation slice's title: floored to a whole number.
    Q_INVOKABLE [[nodiscard]] static QString wholePercentText(double value);
};

} // namespace mirvex
