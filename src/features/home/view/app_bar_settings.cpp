/*
 * Feeds the app bar's language and theme controls and carries out their choices. The offer is the
 * part of a fixed language table that the current kit allows, plus the kit's palette names. A
 * choice starts a coroutine that applies it through its provider and, for a logged-in user, sends
 * the account's settings with that one field changed; the answer then updates the home view model.
 * These coroutines can outlive the object, so they check a guarded pointer after a wait before
 * they touch its members.
 */
#include "features/home/view/app_bar_settings.h"

#include "core/managers/di/di.h"
#include "core/managers/localisation/languages.h"
#include "core/managers/network/i_network_manager.h"
#include "core/managers/storage/settings_local_manager.h"
#include "core/providers/language_provider.h"
#include "core/providers/provider_list.h"
#include "core/providers/theme_provider.h"
#include "features/home/store/account_ticket.h"
#include "features/home/view_model/home_view_model.h"

#include <QLoggingCategory>
#include <QVariantMap>

#include <exception>

Q_LOGGING_CATEGORY(lcAppBar, "mirvex.home.appbar")

namespace mirvex {

namespace {

// Nothing until the local store is initialised, so each caller supplies its own default.
std::optional<QString> stored(SettingsStorageKeys key)
{
    SettingsLocalManager& settings = SettingsLocalManager::instance();
    if (!settings.isInitialised())
        return std::nullopt;
    return settings.get(key);
}

HomeViewModel* home()
{
    return ProviderList::instance().get<HomeViewModel>();
}

} // namespace

// Built once, in the order the menu shows. Labels are UTF-8 and must be read as such, while codes
// and flag paths are plain Latin-1. A code that LanguagesHelpers does not know would still be
// offered and sent, but not applied locally.
const QList<AppBarSettings::Row>& AppBarSettings::table()
{
    static const QList<Row> rows{{"en", "English", "phone-flags/gb.svg"},
                                 {"fr", "Français", "phone-flags/fr.svg"},
                                 {"es", "Español", "phone-flags/es.svg"},
                                 {"de", "Deutsch", "phone-flags/de.svg"},
                                 {"it", "Italiano", "phone-flags/it.svg"},
                                 {"pt", "Português", "phone-flags/br.svg"},
                                 {"nl", "Dutch", "phone-flags/nl.svg"},
                                 {"tr", "Türkçe", "phone-flags/tr.svg"},
                                 {"ru", "русский", "phone-flags/ru.svg"},
                                 {"ko", "한국어", "phone-flags/kr.svg"},
                                 {"ja", "日本語", "phone-flags/jp.svg"},
                                 {"zh", "中文", "phone-flags/cn.svg"},
                                 {"id", "Bahasa Indonesia", "phone-flags/id.svg"},
                                 {"vi", "Tiếng Việt", "phone-flags/vn.svg"},
                                 {"fa", "فارسی", "phone-flags/ir.svg"},
                                 {"ar", "العربية", "phone-flags/ae.svg"},
                                 {"mn", "Монгол", "phone-flags/mn.svg"}};
    return rows;
}

// Maps a shown label back to its code without regard to case: "english" gives "en". An unknown
// label gives nothing.
std::optional<QString> AppBarSettings::languageCode(const QString& label)
{
    for (const Row& row : table()) {
        if (QString::fromUtf8(row.label).compare(label, Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(row.value);
    }
    return std::nullopt;
}

// Codes must match exactly and be separated by bare commas. The result follows the table's order,
// not the kit's: "fr,en" still puts English first.
QList<AppBarSettings::Row> AppBarSettings::offered(const QString& validLanguages)
{
    const QStringList codes = validLanguages.split(QLatin1Char(','));
    QList<Row> out;
    for (const Row& row : table()) {
        if (codes.contains(QString::fromLatin1(row.value)))
            out.append(row);
    }
    return out;
}

AppBarSettings::AppBarSettings(QObject* parent) : QObject(parent)
{
    readOffer();
    // Signals are connected only here, so the view model and the theme provider have to exist by
    // now for their changes to be followed.
    if (HomeViewModel* vm = home()) {
        connect(vm, &HomeViewModel::languageSettingChanged, this, &AppBarSettings::changed);
        connect(vm, &HomeViewModel::appThemeSettingChanged, this, &AppBarSettings::changed);
    }
    if (ThemeProvider* provider = ThemeProvider::current()) {
        connect(provider, &ThemeProvider::themeChanged, this, [this] {
            // The offer is rebuilt before the signal, so whoever reacts to it finds the new kit's
            // languages and palettes.
            readOffer();
            Q_EMIT changed();
        });
    }
}

void AppBarSettings::readOffer()
{
    const auto kit = ThemeProvider::kits();
    QVariantList languages;
    // Without a kit the list of codes is empty, no row matches, and both the languages and the
    // palettes end up empty.
    for (const Row& row : offered(kit ? kit->validLanguages : QString())) {
        languages.append(QVariantMap{{QStringLiteral("value"), QString::fromLatin1(row.value)},
                                     {QStringLiteral("label"), QString::fromUtf8(row.label)},
                                     {QStringLiteral("flag"), QString::fromLatin1(row.flag)}});
    }
    QStringList palettes;
    if (kit) {
        for (const auto& palette : kit->color)
            palettes.append(palette.first);
    }
    // An unchanged offer emits nothing, which spares the menus a rebuild on each theme change.
    if (languages == m_languages && palettes == m_palettes)
        return;
    m_languages = std::move(languages);
    m_palettes = std::move(palettes);
    Q_EMIT offerChanged();
}

QString AppBarSettings::currentLanguage() const
{
    // A choice made in this session wins over the store, so the bar shows it before the provider
    // has finished. After that comes the stored code, then the language the provider is using.
    if (m_pendingLanguage)
        return *m_pendingLanguage;
    return stored(SettingsStorageKeys::language).value_or(LanguagesHelpers::name(LanguageProvider::lang()));
}

QString AppBarSettings::currentLabel() const
{
    const QString code = currentLanguage();
    for (const QVariant& row : languages()) {
        if (row.toMap().value(QStringLiteral("value")).toString().compare(code, Qt::CaseInsensitive) == 0)
            return row.toMap().value(QStringLiteral("label")).toString();
    }
    // Reached when the current language is not in the offer, for example a stored "mn" under a kit
    // that allows only "en,fr".
    return {};
}

// The position counts within the offered rows, not the full table: with "en,fr,de" offered, "de"
// is 2 although its table row is 3. A language outside the offer gives -1.
int AppBarSettings::currentIndex() const
{
    const QString code = currentLanguage();
    const QVariantList rows = languages();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (rows.at(i).toMap().value(QStringLiteral("value")).toString().compare(code, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

QString AppBarSettings::currentFlag() const
{
    const QString code = currentLanguage();
    for (const QVariant& row : languages()) {
        if (row.toMap().value(QStringLiteral("value")).toString().compare(code, Qt::CaseInsensitive) == 0)
            return row.toMap().value(QStringLiteral("flag")).toString();
    }
    return {};
}

QString AppBarSettings::storedTheme() const
{
    return stored(SettingsStorageKeys::appTheme).value_or(QStringLiteral("dark"));
}

bool AppBarSettings::darkOn() const
{
    // The switch follows the page, not the stored name: a first start takes the kit's default theme, which the
    // store does not hold yet.
    if (const ThemeProvider* provider = ThemeProvider::current())
        return provider->isThemeDark();
    // Without a provider the stored name decides, and a name other than "white" or "light" counts
    // as dark, including a kit's own palette name.
    const QString name = storedTheme().toLower();
    return name != QLatin1String("white") && name != QLatin1String("light");
}

bool AppBarSettings::chooseLanguage(const QString& label)
{
    const std::optional<QString> code = languageCode(label);
    // An unknown label or the language already in use changes nothing and sends nothing. True
    // means that the change has started, not that it succeeded, since the coroutine is not
    // awaited.
    if (!code || *code == currentLanguage())
        return false;
    (void)setLanguage(*code);
    return true;
}

void AppBarSettings::chooseTheme(const QString& name)
{
    (void)setTheme(name);
}

// The code is taken by value because the coroutine reads it again after its waits.
QCoro::Task<> AppBarSettings::setLanguage(QString code)
{
    QPointer<AppBarSettings> self(this);
    // Set and announced before the first wait, so the controls react at once.
    m_pendingLanguage = code;
    Q_EMIT changed();
    if (const std::optional<Languages> language = LanguagesHelpers::fromName(code)) {
        if (LanguageProvider* provider = LanguageProvider::current()) {
            try {
                co_await provider->setLanguage(*language);
            } catch (const std::exception& e) {
                // A failure here is only logged; the choice is still sent to the account below.
                qCWarning(lcAppBar) << "The language could not be applied:" << e.what();
            }
        }
    }
    if (!self)
        co_return;
    HomeViewModel* vm = home();
    if (!vm || !vm->isLoggedIn())
        co_return;
    // Starts from a copy of the whole record, so the request carries the user's other settings
    // along with the new language. A user without settings starts from an empty record.
    Settings settings =
        vm->account().user() && vm->account().user()->settings ? *vm->account().user()->settings : Settings{};
    settings.language = code;
    co_await sendSettings(std::move(settings));
}

QCoro::Task<> AppBarSettings::setTheme(QString name)
{
    QPointer<AppBarSettings> self(this);
    if (ThemeProvider* provider = ThemeProvider::current()) {
        // Without a kit: with one, the provider would keep the stored theme rather than the chosen one.
        try {
            co_await provider->setTheme(std::nullopt, name);
        } catch (const std::exception& e) {
            qCWarning(lcAppBar) << "The theme could not be applied:" << e.what();
        }
    }
    if (!self)
        co_return;
    // Announced after the provider has run, unlike the language, because darkOn reads the
    // provider's state rather than a pending choice.
    Q_EMIT changed();
    HomeViewModel* vm = home();
    if (!vm || !vm->isLoggedIn())
        co_return;
    Settings settings =
        vm->account().user() && vm->account().user()->settings ? *vm->account().user()->settings : Settings{};
    // The existing interface settings are copied first, so changing the theme keeps their other
    // fields.
    Interface interface = settings.interfaceSettings.value_or(Interface{});
    interface.theme = name;
    settings.interfaceSettings = interface;
    co_await sendSettings(std::move(settings));
}

// Puts the settings to the server and takes the returned user into the app. Without a network
// manager it ends quietly, with no busy state and no settingsSent.
QCoro::Task<> AppBarSettings::sendSettings(Settings settings)
{
    QPointer<AppBarSettings> self(this);
    const auto network = DI::safeGetI<INetworkManager>();
    if (!network)
        co_return;
    setBusy(true);
    SendOptions options;
    json::object body = settings.toJson();
    // The PIN lock belongs to this device: the exchange never gets it.
    body.erase("requiresLocalAuth");
    body.erase("pin");
    options.body = std::move(body);
    // Taken before the request leaves, so that a sign-out during the wait can be noticed when the
    // answer arrives.
    const AccountTicket ticket = AccountTicket::current();
    auto pending = network->send<GetUserResponse>(QStringLiteral("/user/settings"), MethodTypes::put, GetUserResponse{},
                                                  std::move(options));
    const ResponseModel<GetUserResponse> answer = co_await std::move(pending);
    if (!self)
        co_return;
    // Cleared before the ticket check, otherwise an answer for a signed-out account would leave
    // the bar busy.
    setBusy(false);
    // A signed-out account's record never comes back into the app.
    if (!ticket.holds())
        co_return;
    // Success needs both no error and a user record. A failure is reported through
    // settingsSent(false), and the choice already applied locally is not rolled back.
    const bool ok = !answer.error() && answer.data();
    if (ok) {
        if (HomeViewModel* vm = home())
            vm->updateUser(*answer.data());
    }
    Q_EMIT settingsSent(ok);
}

void AppBarSettings::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged();
}

} // namespace mirvex
