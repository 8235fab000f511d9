#pragma once

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace mirvex {

// The sign-in forms' field validators for QML: the message, or null when the value is valid. An empty field is
// reported as required before any other rule.
class AuthValidators : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit AuthValidators(QObject* parent = nullptr) : QObject(parent) {}

    Q_INVOKABLE QVariant email(const QString& value) const;
    Q_INVOKABLE QVariant password(const QString& value) const;
    // The repeated password: the password rules, then equal to the first one.
    Q_INVOKABLE QVariant repeatPassword(const QString& value, const QString& password) const;
};

} // namespace mirvex
