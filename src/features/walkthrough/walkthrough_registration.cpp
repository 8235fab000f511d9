#include "features/walkthrough/walkthrough_registration.h"

#include "core/providers/provider_list.h"
#include "features/walkthrough/view_model/walk_through_view_model.h"

namespace mirvex {

void registerWalkthroughFeature(ServiceLocator& /*locator*/)
{
    ProviderList& list = ProviderList::instance();
    if (!list.isDeclared<WalkThroughViewModel>())
        list.declare<WalkThroughViewModel>([] { return new WalkThroughViewModel(nullptr); });
}

} // namespace mirvex
