/*
 * Adds the walkthrough's route and declares its view model with a factory; registering the feature
 * also registers the route.
 */
#include "features/walkthrough/walkthrough_registration.h"

#include "core/managers/navigation/route_table.h"
#include "core/providers/provider_list.h"
#include "features/walkthrough/view_model/walk_through_view_model.h"

namespace mirvex {

void registerWalkthroughRoutes()
{
    RouteTable::add({QStringLiteral("/walkthrough"),
                     QStringLiteral("WalkThroughScreens"),
                     RouteTable::moduleUrl(QStringLiteral("Walkthrough/view/WalkThroughScreens.qml")),
                     true,
                     {}});
}

void registerWalkthroughFeature(ServiceLocator& /*locator*/)
{
    ProviderList& list = ProviderList::instance();
    // A repeated call keeps the factory declared first, while the route registration below runs on
    // each call.
    if (!list.isDeclared<WalkThroughViewModel>())
        list.declare<WalkThroughViewModel>([] { return new WalkThroughViewModel(nullptr); });
    registerWalkthroughRoutes();
}

} // namespace mirvex
