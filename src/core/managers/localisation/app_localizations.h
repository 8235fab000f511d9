#pragma once

#include "core/managers/localisation/languages.h"

#include <QHash>
#include <QString>

#include <memory>

namespace mirvex {

// The translation table of one language, looked up without regard to case: the shipped file of the language
// plus the texts of its local file that the shipped file lacks, then the shipped English file.
class AppLocalizations
{
public:
    using Table = QHash<QString, QString>; // lower-cased key -> text

    AppLocalizations(Languages language, Table primary, Table english);

    // Reads the shipped files and the local file "<code>.json" in `appDirectory` (an empty path: no local file).
    // Throws std::runtime_error when a shipped file is missing or not a JSON object.
    [[nodiscard]] static std::shared_ptr<const AppLocalizations> load(Languages language, const QString& appDirectory);
    // The flattened shipped file of the language.
    [[nodiscard]] static Table shippedTable(Languages language);
    // The flattened local file, empty when it is missing or unreadable.
    [[nodiscard]] static Table localTable(const QString& filePath);

    // The text of the key; "NOT FOUND" when neither table holds a non-empty text. Never empty.
    [[nodiscard]] QString translate(const QString& key) const;
    // The key to look up for a text that counts `count` things: "<key>_<category>" by the plural rules of the
    // table that answers, when that table holds such a form; the key itself otherwise.
    [[nodiscard]] QString pluralKey(const QString& key, qint64 count) const;
    [[nodiscard]] Languages language() const { return m_language; }
    [[nodiscard]] QLocale locale() const { return LanguagesHelpers::locale(m_language); }

private:
    Languages m_language;
    Table m_primary;
    Table m_english;
};

} // namespace mirvex
