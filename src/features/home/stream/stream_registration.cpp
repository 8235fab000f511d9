/*
 * Tells the registry how to build the stream's services and the provider list how to build the
 * stream's view model. The services are lazy, so registering them opens no socket and no bus
 * connection. At run time the session passes each text frame to a free function, which hands it to
 * the view model.
 */
#include "features/home/stream/stream_registration.h"

#include "core/managers/di/di.h"
#include "core/providers/provider_list.h"
#include "features/home/store/account_store.h"
#include "features/home/store/catalogue_store.h"
#include "features/home/stream/home_stream_view_model.h"
#include "features/home/stream/stream_socket_holder.h"
#include "features/home/stream/system_sleep_plugin.h"

namespace mirvex {

namespace {

// The view model is looked up anew for each frame, so the session keeps no pointer to it. A frame
// that arrives while no view model is declared is dropped.
void forwardFrame(const QString& text)
{
    ProviderList& list = ProviderList::instance();
    if (list.isDeclared<HomeStreamViewModel>())
        list.get<HomeStreamViewModel>()->handleFrame(text);
}

} // namespace

void registerStreamFeature(ServiceLocator& locator)
{
    locator.registerLazySingleton<StreamSocketHolder>([] { return std::make_shared<StreamSocketHolder>(); });
    locator.registerLazySingleton<HomeShellAdapter>([] { return std::make_shared<HomeShellAdapter>(); });
    // The stream gets a bare pointer, so the registry's holder has to stay alive as long as this
    // service uses it.
    locator.registerLazySingleton<OrderbookStream>(
        [] { return std::make_shared<OrderbookStream>(DI::getI<StreamSocketHolder>().get()); });
    locator.registerLazySingleton<SystemSleepPlugin>([] {
        auto plugin = std::make_shared<SystemSleepPlugin>();
        // Listening begins with the first lookup of the plugin, not with its registration.
        plugin->listenToSystem();
        return plugin;
    });
    locator.registerLazySingleton<StreamSession>(
        [] { return std::make_shared<StreamSession>(DI::getI<StreamSocketHolder>().get(), &forwardFrame); });
    ProviderList::instance().declare<HomeStreamViewModel>([] {
        HomeStreamViewModel::Dependencies deps;
        deps.home = DI::safeGetI<HomeShellAdapter>();
        deps.listeners = DI::safeGetI<IStreamListeners>();
        deps.alerts = DI::safeGetI<IStreamAlerts>();
        deps.catalogue = DI::safeGetI<CatalogueStore>();
        deps.account = DI::safeGetI<AccountStore>();
        return new HomeStreamViewModel(std::move(deps));
    });
}

} // namespace mirvex
