/*
 * Builds the translation table of one language from the shipped JSON files and an optional local
 * one, then answers text lookups from it. load reads and merges the files once and hands the
 * result out as const, so later lookups touch no file. Keys are lower-cased both when a file is
 * read and when a text is asked for, which makes lookups blind to case. A lookup tries the
 * language's own table first and English second, and an empty text counts as missing in both.
 */
#include "core/managers/localisation/app_localizations.h"

#include "core/base/base_model.h"
#include "core/helpers/map_extensions.h"
#include "core/managers/localisation/plural_rules.h"

#include <QFile>
#include <QLoggingCategory>

#include <stdexcept>

Q_LOGGING_CATEGORY(lcLocalisation, "mirvex.localisation")

namespace mirvex {

namespace {

AppLocalizations::Table lowerKeys(const QHash<QString, QString>& flat)
{
    // The flattening lower-cases already; this keeps the table's contract on its own.
    AppLocalizations::Table out;
    out.reserve(flat.size());
    for (auto it = flat.cbegin(); it != flat.cend(); ++it)
        out.insert(it.key().toLower(), it.value());
    return out;
}

json::object parseTranslationObject(const QByteArray& bytes)
{
    const json::value v = json::parse(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    if (!v.is_object())
        throw std::runtime_error("translation file is not a JSON object");
    return v.get_object();
}

} // namespace

// Takes the tables as they are: their keys must be lower-cased already, or translate never finds
// them.
AppLocalizations::AppLocalizations(Languages language, Table primary, Table english)
    : m_language(language), m_primary(std::move(primary)), m_english(std::move(english))
{}

AppLocalizations::Table AppLocalizations::shippedTable(Languages language)
{
    QFile file(LanguagesHelpers::resourcePath(language));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("Unable to load asset: " + LanguagesHelpers::assetPath(language).toStdString());
    try {
        return lowerKeys(MapConverter::stringValued(parseTranslationObject(file.readAll())));
    } catch (const std::runtime_error&) {
        // A std::runtime_error passes unchanged and other standard exceptions are rewrapped below,
        // so callers can rely on the one type.
        throw;
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("Unable to decode ") +
                                 LanguagesHelpers::assetPath(language).toStdString() + ": " + e.what());
    }
}

AppLocalizations::Table AppLocalizations::localTable(const QString& filePath)
{
    QFile file(filePath);
    if (filePath.isEmpty() || !file.exists())
        return {};
    try {
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot open");
        return lowerKeys(MapConverter::stringValued(parseTranslationObject(file.readAll())));
    } catch (const std::exception& e) {
        // A broken local file costs only its extra texts: load goes on with the shipped ones.
        qCDebug(lcLocalisation) << "Local translation file unreadable:" << filePath << e.what();
        return {};
    }
}

std::shared_ptr<const AppLocalizations> AppLocalizations::load(Languages language, const QString& appDirectory)
{
    const Table shipped = shippedTable(language);
    Table primary =
        appDirectory.isEmpty()
            ? Table{}
            : localTable(appDirectory + QLatin1Char('/') + LanguagesHelpers::name(language) + QStringLiteral(".json"));
    // The shipped text wins over a kit text merged into the local file.
    for (auto it = shipped.cbegin(); it != shipped.cend(); ++it)
        primary.insert(it.key(), it.value());
    // English reuses the table just read. For another language the English file is read too, and
    // load throws if that fails, even when the language's own file was fine.
    Table english = language == Languages::en ? shipped : shippedTable(Languages::en);
    return std::make_shared<const AppLocalizations>(language, std::move(primary), std::move(english));
}

QString AppLocalizations::translate(const QString& key) const
{
    const QString k = key.toLower();
    const auto p = m_primary.constFind(k);
    if (p != m_primary.cend() && !p->isEmpty())
        return *p;
    const auto e = m_english.constFind(k);
    if (e != m_english.cend() && !e->isEmpty())
        return *e;
    return QStringLiteral("NOT FOUND");
}

QString AppLocalizations::pluralKey(const QString& key, qint64 count) const
{
    // The same test as in translate, so the table chosen here is the one that would answer for the
    // bare key.
    const auto hasText = [](const Table& table, const QString& k) {
        const auto it = table.constFind(k.toLower());
        return it != table.cend() && !it->isEmpty();
    };
    // The forms follow the rules of the language whose text is shown: a key the language lacks shows English.
    const bool primary = hasText(m_primary, key);
    const Table& table = primary ? m_primary : m_english;
    const QString form = key + QLatin1Char('_') + PluralRules::category(primary ? m_language : Languages::en, count);
    // With English texts, "items" and a count of 1 give "items_one" if that form has a text, else
    // "items". The forms count only in a table that also holds the bare key.
    return hasText(table, form) ? form : key;
}

} // namespace mirvex
