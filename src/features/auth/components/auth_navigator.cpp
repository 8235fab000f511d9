/*
 * Takes navigation requests as plain path strings, wraps them in a ScreenConfig and passes them to
 * the navigation manager. The manager is looked up on every call, and without one the request is
 * dropped silently. The page count instead comes straight from the NavigationManager singleton,
 * whose change signal is relayed.
 */
#include "features/auth/components/auth_navigator.h"

#include "core/managers/di/di.h"
#include "core/managers/navigation/navigation_manager.h"
#include "features/home/view/i_help_dialog.h"

#include <QLoggingCategory>

namespace mirvex {

namespace {

Q_LOGGING_CATEGORY(lcAuthNavigator, "mirvex.auth.navigator")

QCoro::Task<void> popOnce(std::shared_ptr<INavigationManager> navigation)
{
    // The by-value shared_ptr parameter lives in the coroutine frame and keeps the manager alive
    // until the pop has finished.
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
    // The returned task is dropped: a QCoro task starts at once and runs on without an awaiter, so
    // this does not wait for the pop.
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

void AuthNavigator::setRoot(const QString& path)
{
    if (auto navigation = DI::safeGetI<INavigationManager>())
        navigation->setInitialRoutePath(ScreenConfig{path});
}

void AuthNavigator::openHelp()
{
    if (auto help = DI::safeGetI<IHelpDialog>())
        (void)help->helpDialog();
    else
        qCWarning(lcAuthNavigator) << "No help dialog is registered";
}

} // namespace mirvex
