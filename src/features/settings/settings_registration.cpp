/*
 * Connects the settings view model to the running app. settingsAppDependencies() supplies the
 * hooks through which a save reaches the held user, the language and the theme.
 * registerSettingsFeature() registers the service and declares a factory that seeds the view model
 * from the account store, then subscribes it to that store's changes. Each hook looks up its
 * target when called, so a target that is absent at that moment is skipped or read as empty.
 */
#include "features/settings/settings_registration.h"

#include "core/managers/di/di.h"
#include "core/managers/localisation/languages.h"
#include "core/managers/network/i_network_manager.h"
#include "core/providers/language_provider.h"
#include "core/providers/provider_list.h"
#include "core/providers/theme_provider.h"
#include "features/home/store/account_reset.h"
#include "features/home/store/account_store.h"
#include "features/home/view_model/home_view_model.h"
#include "features/security/view/security_dialogs.h"
#include "features/settings/service/settings_service.h"
#include "features/settings/view_model/settings_view_model.h"

#include <QLoggingCategory>

#include <exception>

Q_LOGGING_CATEGORY(lcSettingsApply, "mirvex.settings.apply")

namespace mirvex {

namespace {

// Callers drop the returned task, so nobody would see an exception: it is caught and logged here.
// The save that led here has already succeeded and is not undone.
QCoro::Task<> applyAppLanguage(Languages language)
{
    if (LanguageProvider* provider = LanguageProvider::current()) {
        try {
            co_await provider->setLanguage(language);
        } catch (const std::exception& e) {
            qCWarning(lcSettingsApply) << "The language could not be applied:" << e.what();
        }
    }
}

// The name is taken by value because the coroutine can outlive the caller's string.
QCoro::Task<> applyAppTheme(QString name)
{
    if (ThemeProvider* provider = ThemeProvider::current()) {
        try {
            // Without a kit: with one, the provider would keep the stored theme rather than the saved one.
            co_await provider->setTheme(std::nullopt, name);
        } catch (const std::exception& e) {
            qCWarning(lcSettingsApply) << "The theme could not be applied:" << e.what();
        }
    }
}

HomeViewModel* homeViewModel()
{
    // The declaration is checked before get(), so an app without a home view model yields null and
    // the update is skipped.
    ProviderList& list = ProviderList::instance();
    return list.isDeclared<HomeViewModel>() ? list.get<HomeViewModel>() : nullptr;
}

} // namespace

SettingsViewModel::Dependencies settingsAppDependencies()
{
    SettingsViewModel::Dependencies deps;
    deps.validLanguages = []() -> std::optional<QString> {
        const auto kit = ThemeProvider::kits();
        return kit ? std::optional(kit->validLanguages) : std::nullopt;
    };
    deps.applyUser = [](const GetUserResponse& user) {
        if (HomeViewModel* home = homeViewModel())
            home->updateUser(user);
    };
    deps.applyLanguage = [](const QString& code) {
        // A code that names no known language is ignored, and the app keeps its current one.
        if (const std::optional<Languages> language = LanguagesHelpers::fromName(code)) {
            auto applying = applyAppLanguage(*language);
            Q_UNUSED(applying);
        }
    };
    deps.applyTheme = [](const QString& theme) {
        auto applying = applyAppTheme(theme);
        Q_UNUSED(applying);
    };
    deps.signedIn = [] {
        const auto account = DI::safeGetI<AccountStore>();
        // Without an account store the user counts as signed out.
        return account && account->isLoggedIn();
    };
    deps.confirmAccountDelete = [] {
        auto confirming = SecurityDialogs::confirmAccountDelete();
        Q_UNUSED(confirming);
    };
    return deps;
}

void registerSettingsFeature(ServiceLocator& locator)
{
    // The network manager is looked up when the factory runs, not at registration.
    locator.registerLazySingleton<ISettingsService>(
        [] { return std::make_shared<SettingsService>(DI::getI<INetworkManager>()); });
    ProviderList& list = ProviderList::instance();
    // A repeated registration stops here and keeps the view model's existing declaration.
    if (list.isDeclared<SettingsViewModel>())
        return;
    list.declare<SettingsViewModel>([] {
        const auto account = DI::safeGetI<AccountStore>();
        const std::optional<GetUserResponse> user = account ? account->user() : std::nullopt;
        // With no held user the view model starts from fallback settings, an empty name and an
        // empty record.
        auto* vm = new SettingsViewModel(settingsAppDependencies(), SettingsViewModel::settingsOf(user),
                                         user ? user->username.value_or(QString()) : QString(),
                                         user.value_or(GetUserResponse{}));
        if (account) {
            resetWithAccount(*account, vm, [vm] { vm->resetAccount(); });
            // Every change of the held user reaches the settings; unsaved edits go with it.
            QObject::connect(account.get(), &AccountStore::loggedInChanged, vm, &SettingsViewModel::notifySignedIn);
            // With vm as context the connection ends when vm is destroyed. The raw store pointer
            // is enough, since the lambda runs on that store's own signal.
            QObject::connect(account.get(), &AccountStore::userChanged, vm, [vm, store = account.get()] {
                const std::optional<GetUserResponse>& held = store->user();
                // A held user without settings, or no user at all, leaves the saved settings in
                // place; a missing name likewise leaves the names alone in updateData(). Blanking
                // them is the work of resetAccount().
                const Settings settings = held && held->settings ? *held->settings : vm->savedSettings();
                vm->updateData(settings, held ? held->username : std::nullopt, held.value_or(GetUserResponse{}));
            });
        }
        return vm;
    });
}

} // namespace mirvex
