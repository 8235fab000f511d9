#pragma once

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace mirvex {

// What a session row asks of the security flows: the revoke confirmation of one session.
class SessionListActions : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE static void revoke(const QVariant& id);
};

} // namespace mirvex
