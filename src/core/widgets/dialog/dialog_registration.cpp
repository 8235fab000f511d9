/*
 * Wires the dialogs into the app, adding a lazily made builder behind its interface and a factory
 * for the view model; each step is skipped when already done, so repeated calls are harmless.
 */
#include "dialog_registration.h"

#include "core/managers/di/di.h"
#include "core/providers/provider_list.h"
#include "dialog_builder.h"
#include "dialog_view_model.h"

namespace mirvex {

void registerDialogs(ServiceLocator& locator)
{
    if (!locator.isRegistered<IDialogBuilder>())
        locator.registerLazySingleton<IDialogBuilder>([] { return std::make_shared<DialogBuilder>(); });
    declareDialogProviders();
}

void declareDialogProviders()
{
    ProviderList& providers = ProviderList::instance();
    if (!providers.isDeclared<DialogViewModel>())
        providers.declare<DialogViewModel>([] { return new DialogViewModel(nullptr); });
}

} // namespace mirvex
