#include "app/app_navigation.h"

#include <QQmlEngine>

namespace mirvex {

AppNavigation* AppNavigation::create(QQmlEngine*, QJSEngine*)
{
    static AppNavigation* navigation = new AppNavigation(); // lives until the process ends
    QQmlEngine::setObjectOwnership(navigation, QQmlEngine::CppOwnership);
    QQmlEngine::setObjectOwnership(NavigationManager::instance(), QQmlEngine::CppOwnership);
    return navigation;
}

void AppNavigation::resetToDefaultScreen() const
{
    NavigationManager* navigation = NavigationManager::instance();
    // Before the start-up sequence has chosen the first screen there is no stack to reset: the default would be
    // the sign-in stand-in, built (its full-window picture decoded) only to be replaced at once.
    if (navigation->pagePaths().isEmpty())
        return;
    navigation->setInitialRoutePath(navigation->defaultScreenConfig());
}

} // namespace mirvex
