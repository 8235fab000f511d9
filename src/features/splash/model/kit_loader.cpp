/*
 * Loads the exchange's kit and spreads it over the app. fetchKits requests the kit and passes the
 * answer to saveKits, which waits for theme and language, starts the file updates of the other
 * languages without waiting for them, and finally sets the links.
 */
#include "features/splash/model/kit_loader.h"

#include "core/managers/localisation/language_file_manager.h"
#include "core/managers/network/i_network_manager.h"
#include "core/providers/language_provider.h"
#include "core/providers/theme_provider.h"
#include "product/constants/link_keys.h"

#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcKit, "mirvex.kit")

namespace mirvex {

namespace {

// Runs on after the kit load has completed; nothing waits for it.
QCoro::Task<void> storeAndMerge(Languages language, LanguageChanges texts)
{
    // The caller drops this task, so an exception has to end here; the kit stays applied and only
    // a debug line tells of it.
    try {
        LanguageFileManager& files = LanguageFileManager::instance();
        // The file is stored before the texts are merged into it; if storing throws, the merge is
        // skipped.
        co_await files.storeALanguage(language);
        co_await files.updateFile(std::move(texts));
    } catch (const std::exception& e) {
        qCDebug(lcKit) << "Language file of the kit not written:" << e.what();
    }
}

} // namespace

QCoro::Task<ResponseModel<KitsResponse>> KitLoader::getKits(std::shared_ptr<INetworkManager> network)
{
    SendOptions options;
    options.requireAuth = false;
    options.showErrorDialog = false;
    options.showErrorScreen = false;
    co_return co_await network->send<KitsResponse>(QStringLiteral("/kit"), MethodTypes::get, KitsResponse{},
                                                   std::move(options));
}

QCoro::Task<void> KitLoader::fetchKits(std::shared_ptr<INetworkManager> network, ThemeProvider* theme,
                                       LanguageProvider* language, std::shared_ptr<IProviderSettings> settings)
{
    // Either provider may be destroyed while the request runs, so both are tracked from before the
    // wait and tested after it.
    const QPointer<ThemeProvider> themeGuard(theme);
    const QPointer<LanguageProvider> languageGuard(language);
    ResponseModel<KitsResponse> response = co_await getKits(std::move(network));
    if (!themeGuard || !languageGuard)
        co_return;
    co_await saveKits(theme, language, std::move(response), std::move(settings));
}

QCoro::Task<void> KitLoader::saveKits(ThemeProvider* theme, LanguageProvider* language,
                                      ResponseModel<KitsResponse> response, std::shared_ptr<IProviderSettings> settings)
{
    if (response.error() || !response.data())
        co_return;
    const KitsResponse kit = *response.data();
    const Languages defaultLanguage = kit.language();
    // A stored language wins over the kit's default, which applies when the stored name is missing
    // or unknown.
    const Languages chosen =
        LanguagesHelpers::fromName(settings->get(SettingsStorageKeys::language)).value_or(defaultLanguage);

    // Theme and language at the same time.
    QCoro::Task<void> themeDone = theme->setTheme(kit);
    // A QCoro task starts running when it is created, so both are under way before the first
    // co_await.
    QCoro::Task<void> languageDone = language->setLanguage(chosen, kit.currentLangChanges());
    co_await themeDone;
    co_await languageDone;

    for (const LanguageChanges& entry : kit.strings) {
        const auto entryLanguage = LanguagesHelpers::fromName(entry.language);
        // Skips names the app does not know and the kit's default language, not the chosen one
        // when that differs.
        if (!entryLanguage || *entryLanguage == defaultLanguage)
            continue;
        // Both arguments are taken by value, so the detached coroutine keeps its own copies after
        // this loop and the kit are gone.
        storeAndMerge(*entryLanguage, entry);
    }
    LinkKeys::setLinks(kit.links);
}

} // namespace mirvex
