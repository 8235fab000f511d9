#pragma once

#include "core/managers/localisation/languages.h"
#include "product/theme/kit/language_changes.h"

#include <QHash>
#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

namespace mirvex {

// Keeps one JSON file per language in the application directory: a copy of the shipped file with the kit's texts
// of that language merged on top. File names come only from the language table.
class LanguageFileManager
{
public:
    static LanguageFileManager& instance();

    // The application directory the files live in, taken from the local file manager at first use.
    [[nodiscard]] QString path();
    void setPath(const QString& path) { m_path = path; }

    // Copies the shipped file of the language when its local file is missing (first write on a worker).
    // Throws when the shipped file cannot be read.
    QCoro::Task<void> storeALanguage(Languages language);
    // Merges the kit's texts into the local file of their language; failures are logged and swallowed.
    QCoro::Task<void> updateFile(std::optional<LanguageChanges> langChanges);

    // Writes one record: decodes `content`, flattens it and merges it into "<name>.json" under `path`.
    // Returns "Success" or the error's text. Touches no shared state, so it may run on a worker.
    [[nodiscard]] static QString writeFile(const WriteLocalAsset& record);
    // Merges a flat table into "<name>.json" in `folder` (created when missing or unreadable), replacing the file
    // in one step.
    static void mergeJsonFile(const QString& folder, const QString& name, const QHash<QString, QString>& table);

private:
    LanguageFileManager() = default;
    QCoro::Task<void> writeInThread(QString path, QString name, QString resourcePath);

    QString m_path;
};

} // namespace mirvex
