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
    navigation->setInitialRoutePath(navigation->defaultScreenConfig());
}

} // namespace mirvex
