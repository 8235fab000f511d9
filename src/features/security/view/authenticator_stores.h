#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace mirvex {

// The authenticator app's store pages, opened from the two-factor set-up.
class AuthenticatorStores : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString googlePlay READ googlePlay CONSTANT FINAL)
    Q_PROPERTY(QString appStore READ appStore CONSTANT FINAL)
public:
    using QObject::QObject;

    [[nodiscard]] static QString googlePlay()
    {
        return QStringLiteral("https://play.google.com/store/apps/details?id=com.google.android.apps.authenticator2");
    }
    [[nodiscard]] static QString appStore()
    {
        return QStringLiteral("https://apps.apple.com/app/google-authenticator/id388497605");
    }
    // Opens an http or https address in the system's handler.
    Q_INVOKABLE static bool open(const QString& address);
};

} // namespace mirvex
