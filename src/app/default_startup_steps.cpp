/*
 * Connects the steps of the start sequence to the storage manager and the splash and home view
 * models that do the work.
 */
#include "app/default_startup_steps.h"

#include "core/managers/storage/auth_local_manager.h"
#include "features/home/service/i_home_service.h"
#include "features/home/store/catalogue_store.h"
#include "features/home/view_model/home_view_model.h"
#include "features/splash/view_model/splash_view_model.h"

namespace mirvex {

QCoro::Task<> DefaultStartupSteps::openAuthStorage()
{
    co_await AuthLocalManager::instance().initStorage();
}

QCoro::Task<> DefaultStartupSteps::fetchKits(ThemeProvider* theme, LanguageProvider* language)
{
    auto task = SplashViewModel::fetchKits(theme, language);
    co_await std::move(task);
}

QCoro::Task<> DefaultStartupSteps::initialUnauthorizedData()
{
    // The plug-in list and the catalogue load side by side.
    auto plugins = SplashViewModel::fetchPlugins();
    auto catalogue = HomeViewModel::getConstants(DI::safeGetI<IHomeService>(), DI::safeGetI<CatalogueStore>());
    // Both tasks were created before this first await; a QCoro task starts running when called, so
    // awaiting each call in turn would make the catalogue wait for the plug-ins.
    co_await std::move(plugins);
    co_await std::move(catalogue);
}

} // namespace mirvex
