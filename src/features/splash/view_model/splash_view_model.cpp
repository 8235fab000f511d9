/*
 * Prepares the app at start-up: it finds out whether local authentication is offered, applies the
 * exchange's kit and reads the plug-in list. The requests go through the registered splash
 * service. What the plug-in list yields is kept in one process-wide store, which applyPlugins
 * fills, the static getters read and resetLoadedValues empties. The getters therefore work without
 * a view model object, but give empty results until a list has been applied. A small helper at the
 * end remembers whether local authentication was already started.
 */
#include "features/splash/view_model/splash_view_model.h"

#include "product/init/app_version.h"

#include "core/extensions/settings_box_provider_settings.h"
#include "core/managers/env/env.h"
#include "core/managers/localisation/language_file_manager.h"
#include "core/managers/storage/auth_local_manager.h"
#include "core/managers/storage/settings_local_manager.h"
#include "core/providers/language_provider.h"
#include "core/providers/theme_provider.h"
#include "features/home/constants/home_constants.h"
#include "features/splash/service/i_splash_service.h"
#include "product/constants/link_keys.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcSplash, "mirvex.splash")

namespace mirvex {

namespace {

// An empty optional means that no list was applied yet; an empty fiatPluginMeta object means that
// a list came without usable settings for the fiat plug-in.
struct LoadedValues
{
    std::optional<json::object> pluginList;
    std::optional<json::object> fiatPluginMeta;
    QList<FiatMetaBank> bankMetaList;
};

LoadedValues& loaded()
{
    // Created on first use, so it does not depend on the order in which other statics are
    // initialised.
    static LoadedValues values;
    return values;
}

QString printed(const json::value& value)
{
    // A string is taken as it is; other values go through jsonText, so a name of another type can
    // still be compared.
    if (value.is_string())
        return QString::fromStdString(std::string(value.get_string()));
    return BaseModel::jsonText(value);
}

// The first object of the list whose "name", printed, equals the name without regard to case.
const json::object* findNamed(const json::value& list, const QString& name)
{
    if (!list.is_array())
        return nullptr;
    // The returned pointer leads into this list and is valid only while the list is neither
    // changed nor destroyed.
    for (const json::value& item : list.get_array()) {
        if (!item.is_object())
            continue;
        const json::value* n = item.get_object().if_contains("name");
        if (n && printed(*n).compare(name, Qt::CaseInsensitive) == 0)
            return &item.get_object();
    }
    return nullptr;
}

// Accepts a null parent and returns null for a missing key or a value that is not an object, so
// calls can be nested and tested once at the end.
const json::object* childObject(const json::object* parent, std::string_view key)
{
    if (!parent)
        return nullptr;
    const json::value* v = parent->if_contains(key);
    return v && v->is_object() ? &v->get_object() : nullptr;
}

// Runs on after the kit load has completed; nothing waits for it.
QCoro::Task<void> storeAndMerge(Languages language, LanguageChanges texts)
{
    // No caller sees an exception from this detached task, so it is logged here and the start-up
    // goes on.
    try {
        LanguageFileManager& files = LanguageFileManager::instance();
        auto stored = files.storeALanguage(language);
        // The merge must wait for the stored file, as it works on the same language.
        co_await std::move(stored);
        auto merged = files.updateFile(std::move(texts));
        co_await std::move(merged);
    } catch (const std::exception& e) {
        qCDebug(lcSplash) << "Language file of the kit not written:" << e.what();
    }
}

} // namespace

SplashViewModel::SplashViewModel(QObject* parent) : BaseViewModel(parent) {}

QCoro::Task<> SplashViewModel::initViewModel()
{
    AuthLocalManager& store = AuthLocalManager::instance();
    bool available = false;
    // A PIN must be stored and local authentication switched on; a store that is not initialised
    // counts as not available.
    if (store.isInitialised())
        available = store.localAuthValue(SettingsStorageKeys::localPin).has_value() && store.localAuthOn();
    // The signal goes out only on a real change, so repeated calls do not disturb bindings.
    if (m_localAuthAvailable != available) {
        m_localAuthAvailable = available;
        Q_EMIT localAuthAvailableChanged();
    }
    // Nothing is awaited here; this statement makes the function a coroutine, and its work is done
    // by the time the call returns.
    co_return;
}

QCoro::Task<void> SplashViewModel::fetchKits(ThemeProvider* theme, LanguageProvider* language)
{
    auto pending = fetchKits(theme, language, SettingsBoxProviderSettings::shared());
    co_await std::move(pending);
}

QCoro::Task<void> SplashViewModel::fetchKits(ThemeProvider* theme, LanguageProvider* language,
                                             std::shared_ptr<IProviderSettings> settings)
{
    // Taken before the request, because the raw pointers cannot show that a provider was destroyed
    // during the wait.
    const QPointer<ThemeProvider> themeGuard(theme);
    const QPointer<LanguageProvider> languageGuard(language);
    std::shared_ptr<ISplashService> service = DI::safeGetI<ISplashService>();
    // Without a service the start-up continues with theme, language and links as they are.
    if (!service)
        co_return;
    auto pending = service->getKits();
    ResponseModel<KitsResponse> response = co_await std::move(pending);
    if (!themeGuard || !languageGuard)
        co_return;
    auto applied = saveKits(theme, language, std::move(response), std::move(settings));
    co_await std::move(applied);
}

QCoro::Task<void> SplashViewModel::saveKits(ThemeProvider* theme, LanguageProvider* language,
                                            ResponseModel<KitsResponse> response,
                                            std::shared_ptr<IProviderSettings> settings)
{
    // A failed or empty answer must stop here, before the kit is read and applied.
    if (response.error() || !response.data())
        co_return;
    const KitsResponse kit = *response.data();
    const Languages defaultLanguage = kit.language();
    // The user's stored choice comes first; the kit's default fills in for a missing or unknown
    // name.
    const Languages chosen =
        LanguagesHelpers::fromName(settings->get(SettingsStorageKeys::language)).value_or(defaultLanguage);

    // Theme and language at the same time.
    QCoro::Task<void> themeDone = theme->setTheme(kit);
    QCoro::Task<void> languageDone = language->setLanguage(chosen, kit.currentLangChanges());
    // Both tasks are already running, so waiting for them in turn does not make one start after
    // the other.
    co_await std::move(themeDone);
    co_await std::move(languageDone);

    for (const LanguageChanges& entry : kit.strings) {
        const auto entryLanguage = LanguagesHelpers::fromName(entry.language);
        if (!entryLanguage || *entryLanguage == defaultLanguage)
            continue;
        // Not awaited: the coroutine holds copies of its arguments and may finish after saveKits.
        storeAndMerge(*entryLanguage, entry);
    }
    LinkKeys::setLinks(kit.links);
}

QCoro::Task<void> SplashViewModel::fetchPlugins()
{
    std::shared_ptr<ISplashService> service = DI::safeGetI<ISplashService>();
    if (!service)
        co_return;
    auto pending = service->getPlugins();
    const ResponseModel<AnyModel> response = co_await std::move(pending);
    applyPlugins(response);
}

void SplashViewModel::applyPlugins(const ResponseModel<AnyModel>& response)
{
    // A failed request leaves the values of an earlier list in place.
    if (response.error() || !response.data() || !response.data()->data)
        return;
    LoadedValues& values = loaded();
    values.pluginList = *response.data()->data;
    // The pointers below lead into the stored copy, not the response, so pluginList must not be
    // assigned again before meta has been copied.
    const json::value* list = values.pluginList->if_contains("data");
    const json::object* fiat = list ? findNamed(*list, fiatCoin()) : nullptr;
    const json::object* meta = childObject(fiat, "public_meta");
    // Falls back to an empty object, so the loop below can always dereference the optional.
    values.fiatPluginMeta = meta ? *meta : json::object{};
    QList<FiatMetaBank> banks;
    // Tries accounts 1 to 10 and skips gaps: if only 1 and 3 are complete, they end up at
    // positions 0 and 1. A position in the list is therefore not the account number.
    for (int n = 1; n <= 10; ++n) {
        FiatMetaBank bank = FiatMetaBank::fromJson(*values.fiatPluginMeta, n);
        if (bank.isComplete())
            banks.append(std::move(bank));
    }
    values.bankMetaList = std::move(banks);
}

QCoro::Task<ResponseModel<AnyModel>> SplashViewModel::health()
{
    // Unlike the fetch methods this one must return a response and has no quiet way out, so the
    // service has to be registered before the call.
    std::shared_ptr<ISplashService> service = DI::getI<ISplashService>();
    auto pending = service->getHealth();
    co_return co_await std::move(pending);
}

void SplashViewModel::fetchVersionNumber()
{
    AppVersion::instance()->fetchVersionNumber();
}

QString SplashViewModel::appName()
{
    return Env::instance().isLoaded() ? Env::instance().get(QStringLiteral("APP_NAME")) : QString();
}

const std::optional<json::object>& SplashViewModel::pluginList()
{
    // Refers to the shared store, so a later applyPlugins or resetLoadedValues changes what the
    // caller sees; copy it to keep it.
    return loaded().pluginList;
}

const std::optional<json::object>& SplashViewModel::fiatPluginMeta()
{
    return loaded().fiatPluginMeta;
}

const QList<FiatMetaBank>& SplashViewModel::bankMetaList()
{
    return loaded().bankMetaList;
}

std::optional<QString> SplashViewModel::versionText()
{
    const QString text = AppVersion::instance()->versionText();
    // Turns an empty text into no value, so callers need only one test.
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

QString SplashViewModel::fiatCoin()
{
    // The edition is asked for only once the environment is loaded; until then the name is
    // "dop-fiat". applyPlugins searches the list for this name.
    const bool orun = Env::instance().isLoaded() && HomeConstants::isOrun();
    return orun ? QStringLiteral("irt-fiat") : QStringLiteral("dop-fiat");
}

QString SplashViewModel::creditCardPluginName()
{
    return Env::instance().isLoaded() ? Env::instance().get(QStringLiteral("CREDIT_CARD_PLUGIN")) : QString();
}

// Finds the configured plug-in in the stored list and returns a copy of the first entry of its
// "web_view" array. Each missing or wrongly typed step gives an empty object.
json::object SplashViewModel::creditCardPluginInfo()
{
    const auto& list = loaded().pluginList;
    if (!list)
        return {};
    const json::value* data = list->if_contains("data");
    const json::object* plugin = data ? findNamed(*data, creditCardPluginName()) : nullptr;
    if (!plugin)
        return {};
    const json::value* webView = plugin->if_contains("web_view");
    if (!webView || !webView->is_array() || webView->get_array().empty() || !webView->get_array()[0].is_object())
        return {};
    return webView->get_array()[0].get_object();
}

std::optional<QString> SplashViewModel::creditCardPluginLogo()
{
    const json::object info = creditCardPluginInfo();
    // Walks meta, icons, dark. The pointer leads into the local info, which must stay alive until
    // the text is copied out.
    const json::object* dark = childObject(childObject(childObject(&info, "meta"), "icons"), "dark");
    if (!dark)
        return std::nullopt;
    // This key must match the configured name exactly, while the search for the plug-in ignores
    // case.
    const json::value* logo = dark->if_contains(creditCardPluginName().toStdString());
    if (!logo || !logo->is_string())
        return std::nullopt;
    return QString::fromStdString(std::string(logo->get_string()));
}

void SplashViewModel::resetLoadedValues()
{
    // Replaces all three values together, so no bank list remains without the plug-in list it came
    // from.
    loaded() = LoadedValues{};
}

LocalAuthenticationHelper& LocalAuthenticationHelper::instance()
{
    static LocalAuthenticationHelper helper;
    return helper;
}

// The first call returns false and marks the start; later calls return no value and leave
// m_authenticated alone, until reset allows a new start.
std::optional<bool> LocalAuthenticationHelper::initLocalAuth()
{
    if (m_started)
        return std::nullopt;
    m_started = true;
    m_authenticated = false;
    return false;
}

void LocalAuthenticationHelper::reset()
{
    m_started = false;
    m_authenticated = false;
}

} // namespace mirvex
