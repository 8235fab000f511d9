#include "app/default_startup_steps.h"

#include "core/managers/storage/auth_local_manager.h"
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
    auto task = SplashViewModel::fetchPlugins();
    co_await std::move(task);
}

} // namespace mirvex
