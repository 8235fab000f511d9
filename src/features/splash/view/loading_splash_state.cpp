/*
 * Gives the loading splash its logo name and edition through one object for the whole process. QML
 * goes through logo, which tests that the environment is loaded before it asks logoFileName.
 */
#include "features/splash/view/loading_splash_state.h"

#include "core/managers/env/env.h"
#include "features/home/constants/home_constants.h"

#include <QQmlEngine>

namespace mirvex {

LoadingSplashState* LoadingSplashState::create(QQmlEngine*, QJSEngine*)
{
    static LoadingSplashState* state = new LoadingSplashState(); // lives until the process ends
    // Without this the QML engine would own the object and delete it, leaving the static pointer
    // dangling for the next engine.
    QQmlEngine::setObjectOwnership(state, QQmlEngine::CppOwnership);
    return state;
}

std::optional<QString> LoadingSplashState::logoFileName(bool light)
{
    return Env::instance().maybeGet(light ? QStringLiteral("ASSET_LOGO_LIGHT") : QStringLiteral("ASSET_LOGO_DARK"));
}

QString LoadingSplashState::logo(bool light) const
{
    if (!Env::instance().isLoaded())
        return {};
    return logoFileName(light).value_or(QString());
}

bool LoadingSplashState::isMirvex() const
{
    return HomeConstants::isMirvex();
}

} // namespace mirvex
