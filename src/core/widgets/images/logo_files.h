#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace mirvex {

// The exchange's logo files named by the environment file, for the logo of each theme.
class LogoFiles : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    static LogoFiles* create(QQmlEngine*, QJSEngine*) { return new LogoFiles; }

    // ASSET_LOGO_LIGHT for the light theme, ASSET_LOGO_DARK otherwise; "" when the setting is missing.
    Q_INVOKABLE [[nodiscard]] static QString file(bool light);
};

} // namespace mirvex
