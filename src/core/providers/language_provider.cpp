/*
 * Holds the app's language and locale in function-local statics, so both outlive any single
 * provider, while the settings keep the language's name. Setting a language updates the static,
 * prepares the language file, derives the locale, stores the name and then notifies. Reading the
 * locale first fills it from the settings if it is still empty.
 */
#include "core/providers/language_provider.h"

#include "core/managers/localisation/language_file_manager.h"
#include "core/managers/localisation/translations.h"

#include <QLoggingCategory>
#include <QPointer>

Q_DECLARE_LOGGING_CATEGORY(lcLocalisation)

namespace mirvex {

namespace {

LanguageProvider*& currentLanguageRef()
{
    static LanguageProvider* provider = nullptr;
    return provider;
}

} // namespace

LanguageProvider::LanguageProvider(std::shared_ptr<IProviderSettings> settings, QObject* parent)
    : QObject(parent), m_settings(std::move(settings))
{
    currentLanguageRef() = this;
    Translations::instance()->attach(this);
}

LanguageProvider::~LanguageProvider()
{
    // If a newer provider has already registered itself, destroying this older one leaves that
    // registration alone.
    if (currentLanguageRef() == this)
        currentLanguageRef() = nullptr;
}

LanguageProvider* LanguageProvider::current()
{
    return currentLanguageRef();
}

Languages& LanguageProvider::langRef()
{
    static Languages language = Languages::en;
    return language;
}

std::optional<QLocale>& LanguageProvider::localeRef()
{
    static std::optional<QLocale> locale;
    return locale;
}

void LanguageProvider::resetLanguage()
{
    langRef() = Languages::en;
    localeRef().reset();
}

QCoro::Task<void> LanguageProvider::setLanguage(Languages language, std::optional<LanguageChanges> langChanges)
{
    if (langRef() == language && m_isSet)
        co_return;
    // The provider may be destroyed during the waits below: the copied settings pointer still
    // allows the store, and the guard stops the signal.
    const QPointer<LanguageProvider> self(this);
    const std::shared_ptr<IProviderSettings> settings = m_settings;
    // Set before the first wait, so an overlapping call for the same language returns at once.
    m_isSet = true;
    langRef() = language;
    LanguageFileManager& files = LanguageFileManager::instance();
    co_await files.storeALanguage(language);
    // The merge finishes before listeners reload, so a reload sees the kit's texts.
    co_await files.updateFile(std::move(langChanges));
    assignLanguage();
    co_await settings->put(SettingsStorageKeys::language, LanguagesHelpers::name(language));
    if (!self)
        co_return;
    Q_EMIT languageChanged();
}

void LanguageProvider::assignLanguage()
{
    const QString code = LanguagesHelpers::name(langRef());
    for (Languages l : LanguagesHelpers::all) {
        const QLocale locale = LanguagesHelpers::locale(l);
        // Without a match the previous locale stays, or none if none was set.
        if (QLocale::languageToCode(locale.language()).toLower() == code) {
            localeRef() = locale;
            return;
        }
    }
}

void LanguageProvider::getStoredLang()
{
    if (const auto stored = LanguagesHelpers::fromName(m_settings->get(SettingsStorageKeys::language)))
        langRef() = *stored;
    assignLanguage();
    if (!localeRef())
        localeRef() = LanguagesHelpers::locale(Languages::ar);
}

QLocale LanguageProvider::appLocal()
{
    // The stored-language path ends with a locale set, Arabic if nothing matched, so the
    // dereference below is valid.
    if (!localeRef())
        getStoredLang();
    return *localeRef();
}

} // namespace mirvex
