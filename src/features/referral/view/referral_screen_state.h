#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace mirvex {

// The referral page's texts that come from the kit and the catalogue: the programme's currency, the minimum
// settle amount, the collection start, and amounts in the digits of the currency's coin.
class ReferralScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    static ReferralScreenState* create(QQmlEngine*, QJSEngine*);

    // The kit's referral currency in capitals (its native currency when it names none); empty without a kit.
    Q_INVOKABLE static QString currency();
    // The kit's minimum settle amount; 0 without a kit.
    Q_INVOKABLE static double minimumAmount();
    // The amount in the digits of the currency's coin, rounded; without a coin when `withCoin` is false.
    Q_INVOKABLE static QString amount(double value, bool withCoin = true);
    // The settle button: enabled from the minimum on.
    Q_INVOKABLE static bool canSettle(double openTotal) { return openTotal >= minimumAmount(); }
    // The kit's collection start (year, month and day); empty without a kit.
    Q_INVOKABLE static QString collectionStart();
    // The creation date of a code as it is, by the locale; "-" when none.
    Q_INVOKABLE static QString creationDate(const QVariant& date);
    // A settlement's time in local time; "-" when none.
    Q_INVOKABLE static QString settlementTime(const QVariant& date);
    // The page went: the summary returns to its main view for the next time, without a rebuild now (it keeps
    // whatever view the user went on to).
    Q_INVOKABLE static void pageClosed();
    // The shortened link a table row shows.
    Q_INVOKABLE static QString shownLink(const QString& code)
    {
        return QStringLiteral(".../signup?affiliation_code=") + code;
    }
};

} // namespace mirvex
