#include "app/default_startup_steps.h"

#include "core/extensions/settings_box_provider_settings.h"
#include "core/managers/network/i_network_manager.h"
#include "core/managers/storage/auth_local_manager.h"
#include "features/splash/model/kit_loader.h"

namespace mirvex {

QCoro::Task<> DefaultStartupSteps::openAuthStorage()
{
    co_await AuthLocalManager::instance().initStorage();
}

QCoro::Task<> DefaultStartupSteps::fetchKits(ThemeProvider* theme, LanguageProvider* language)
{
    std::shared_ptr<INetworkManager> network = DI::safeGetI<INetworkManager>();
    if (!network)
        co_return;
    auto task = KitLoader::fetchKits(std::move(network), theme, language, SettingsBoxProviderSettings::shared());
    co_await std::move(task);
}

QCoro::Task<> DefaultStartupSteps::initialUnauthorizedData()
{
    co_return;
}

} // namespace mirvex
