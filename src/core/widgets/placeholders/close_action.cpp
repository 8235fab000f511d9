/*
 * Gives QML one process-wide object whose call pops the navigation manager's current route.
 */
#include "core/widgets/placeholders/close_action.h"

#include "core/managers/navigation/navigation_manager.h"

#include <QQmlEngine>

namespace mirvex {

CloseAction* CloseAction::create(QQmlEngine*, QJSEngine*)
{
    static CloseAction* action = new CloseAction(); // lives until the process ends
    // Without this the QML engine could delete the shared static object.
    QQmlEngine::setObjectOwnership(action, QQmlEngine::CppOwnership);
    return action;
}

void CloseAction::popRoute()
{
    auto pop = NavigationManager::instance()->popRoute();
    Q_UNUSED(pop)
}

} // namespace mirvex
