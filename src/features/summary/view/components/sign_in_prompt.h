#pragma once

#include "core/managers/navigation/i_navigation_manager.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace mirvex {

// Leaves guest mode for the sign-up or login page: the home and trading state go back to their defaults at once,
// then the page stack is cut back to the page (or starts anew with it).
class SignInPrompt : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    static void signUpLoginAction(const ScreenConfig& route);
    Q_INVOKABLE static void openSignUp() { signUpLoginAction({QStringLiteral("/signup")}); }
    Q_INVOKABLE static void openLogin() { signUpLoginAction(ScreenConfig::login()); }
};

} // namespace mirvex
