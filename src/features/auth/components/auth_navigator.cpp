#include "features/auth/components/auth_navigator.h"

#include "core/managers/di/di.h"
#include "core/managers/navigation/navigation_manager.h"

namespace mirvex {

namespace {

QCoro::Task<void> popOnce(std::shared_ptr<INavigationManager> navigation)
{
    auto pending = navigation->popRoute();
    co_await std::move(pending);
}

} // namespace

AuthNavigator::AuthNavigator(QObject* parent) : QObject(parent)
{
    connect(NavigationManager::instance(), &NavigationManager::pagesChanged, this, &AuthNavigator::pageCountChanged);
}

int AuthNavigator::pageCount() const
{
    return static_cast<int>(NavigationManager::instance()->pageList().size());
}

void AuthNavigator::popRoute()
{
    if (auto navigation = DI::safeGetI<INavigationManager>())
        popOnce(navigation);
}

void AuthNavigator::pushRoute(const QString& path)
{
    if (auto navigation = DI::safeGetI<INavigationManager>())
        navigation->setNewRoutePath(ScreenConfig{path});
}

void AuthNavigator::popUntil(const QString& path)
{
    if (auto navigation = DI::safeGetI<INavigationManager>())
        navigation->popUntil(ScreenConfig{path});
}

} // namespace mirvex
