#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QQmlEngine;
class QJSEngine;

namespace mirvex {

// What the loading splash reads outside itself: the logo named by the environment and the edition.
class LoadingSplashState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static LoadingSplashState* create(QQmlEngine*, QJSEngine*);

    // ASSET_LOGO_LIGHT for the light theme, ASSET_LOGO_DARK otherwise; none when the key is missing. Throws
    // EnvNotInitializedError before the environment file is loaded.
    [[nodiscard]] static std::optional<QString> logoFileName(bool light);
    // The same for QML: "" when there is no logo (or no environment yet).
    Q_INVOKABLE [[nodiscard]] QString logo(bool light) const;
    Q_INVOKABLE [[nodiscard]] bool isMirvex() const;

private:
    explicit LoadingSplashState(QObject* parent = nullptr) : QObject(parent) {}
};

} // namespace mirvex
