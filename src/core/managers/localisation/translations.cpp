#include "core/managers/localisation/translations.h"

#include "core/managers/localisation/language_file_manager.h"
#include "core/managers/localisation/replace_value.h"
#include "core/providers/language_provider.h"

#include <QLoggingCategory>
#include <QQmlEngine>

Q_DECLARE_LOGGING_CATEGORY(lcLocalisation)

namespace mirvex {

namespace {

Languages languageOf(const QLocale& locale)
{
    const auto code = QLocale::languageToCode(locale.language());
    return LanguagesHelpers::fromName(code).value_or(Languages::en);
}

} // namespace

Translations* Translations::instance()
{
    static Translations* translations = new Translations(); // lives until the process ends
    return translations;
}

Translations* Translations::create(QQmlEngine*, QJSEngine*)
{
    QQmlEngine::setObjectOwnership(instance(), QQmlEngine::CppOwnership);
    return instance();
}

void Translations::attach(LanguageProvider* provider)
{
    if (m_provider)
        disconnect(m_provider, nullptr, this, nullptr);
    m_provider = provider;
    if (provider)
        connect(provider, &LanguageProvider::languageChanged, this, &Translations::onLanguageChanged);
    // Without a table the language and direction follow the provider: bindings that read them read again.
    if (!m_table && m_answered && wantedLanguage() != *m_answered) {
        ++m_revision;
        Q_EMIT languageChanged();
    }
}

Languages Translations::shownLanguage() const
{
    if (m_table)
        return m_table->language();
    m_answered = wantedLanguage();
    return *m_answered;
}

Languages Translations::wantedLanguage() const
{
    if (m_provider)
        return languageOf(m_provider->appLocal());
    if (const auto locale = LanguageProvider::appLocale())
        return languageOf(*locale);
    return LanguageProvider::lang();
}

bool Translations::load(Languages language)
{
    try {
        QString folder;
        try {
            folder = LanguageFileManager::instance().path();
        } catch (const std::logic_error&) {
            // No application directory yet: the shipped files alone.
        }
        m_table = AppLocalizations::load(language, folder);
        return true;
    } catch (const std::exception& e) {
        qCWarning(lcLocalisation) << "Loading the translations failed:" << e.what();
        return false;
    }
}

const AppLocalizations* Translations::localizations()
{
    if (!m_table)
        load(wantedLanguage());
    return m_table.get();
}

void Translations::onLanguageChanged()
{
    // Numbers and dates follow the new language at once, not at the next start.
    if (const auto locale = LanguageProvider::appLocale())
        QLocale::setDefault(*locale);
    // A new table only for a new locale; kit texts merged meanwhile show at the next load.
    const Languages wanted = wantedLanguage();
    if (m_table && m_table->language() == wanted)
        return;
    if (!load(wanted))
        return;
    ++m_revision;
    Q_EMIT languageChanged();
}

void Translations::reset()
{
    m_table.reset();
    m_answered.reset();
    ++m_revision;
    Q_EMIT languageChanged();
}

QString Translations::tr(const QString& key, const QVariantList& values)
{
    QStringList texts;
    texts.reserve(values.size());
    for (const QVariant& v : values)
        texts.append(v.toString());
    return LanguageHelpers::tr(localizations(), key, texts);
}

QString Translations::replaceFirstReplaced(const QString& key, const QString& value)
{
    return LanguageHelpers::replaceFirstReplaced(localizations(), key, value);
}

QString Translations::pluralKey(const QString& key, int count)
{
    const AppLocalizations* table = localizations();
    return table ? table->pluralKey(key, count) : key;
}

// The language and its direction need no table: the first screen reads them before it shows any text, and the
// table (its files read and parsed) loads when the first text is asked for.
QString Translations::languageCode() const
{
    return LanguagesHelpers::name(shownLanguage());
}

bool Translations::isRightToLeft() const
{
    return LanguagesHelpers::isRightToLeft(shownLanguage());
}

} // namespace mirvex
