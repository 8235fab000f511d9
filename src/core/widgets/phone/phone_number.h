/*
 * A plain value that carries a phone number between C++ and QML. Only the three parts are stored;
 * the full number and the text form are joined from them on request.
 */
#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>

namespace mirvex {

// A phone number as ISO country code, "+" and dialling code, and the digits as typed.
struct PhoneNumber
{
    Q_GADGET
    QML_VALUE_TYPE(phoneNumber)
    Q_PROPERTY(QString countryISOCode MEMBER countryISOCode FINAL)
    Q_PROPERTY(QString countryCode MEMBER countryCode FINAL)
    Q_PROPERTY(QString number MEMBER number FINAL)
    Q_PROPERTY(QString completeNumber READ completeNumber FINAL)

public:
    // All three stay empty in a default-constructed value, which PhoneFieldState::numberFor()
    // returns when no country row is selected.
    QString countryISOCode;
    QString countryCode;
    QString number;

    // "+65" and "81234567" give "+6581234567".
    [[nodiscard]] QString completeNumber() const { return countryCode + number; }
    [[nodiscard]] Q_INVOKABLE QString toString() const
    {
        return QStringLiteral("PhoneNumber(countryISOCode: ") + countryISOCode + QStringLiteral(", countryCode: ") +
               countryCode + QStringLiteral(", number: ") + number + QLatin1Char(')');
    }

    bool operator==(const PhoneNumber&) const = default;
};

} // namespace mirvex
