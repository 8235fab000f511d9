#pragma once

#include <QString>

#include <QCoro/QCoroTask>

#include <boost/json.hpp>

#include <optional>

namespace mirvex {

// Finds the application directory and reads and merges JSON files in it. File names are refused when they hold
// "/", "\" or "..".
class LocalFileManager
{
public:
    static LocalFileManager& instance();

    // Documents folder, else application-support folder, else the temporary folder; unset when all fail.
    QCoro::Task<void> readAppDirectory();
    [[nodiscard]] const std::optional<QString>& appDirectory() const { return m_appDirectory; }
    // The application directory's path; throws std::logic_error while it is unset.
    [[nodiscard]] QString path() const;
    // Tests: use this folder as the application directory.
    void setAppDirectory(std::optional<QString> directory) { m_appDirectory = std::move(directory); }

    // The flattened text values of a JSON object file (the given file, or <app dir>/<fileName>.json); nothing when
    // the file is missing, unreadable, or holds no JSON object.
    QCoro::Task<std::optional<boost::json::object>> readJsonFile(std::optional<QString> file = std::nullopt,
                                                                 std::optional<QString> fileName = std::nullopt);
    // Merges the map into <forcedPath or app dir>/<fileName>.json (the map's values win), or starts the file from
    // the map when there is nothing to merge with. Throws when the file cannot be written.
    QCoro::Task<void> updateJsonFile(QString fileName, boost::json::object map,
                                     std::optional<QString> forcedPath = std::nullopt);

    // Nested keys joined with "_", keys in lower case with "." and "-" turned into "_", lists as JSON text, other
    // values as their text form.
    [[nodiscard]] static boost::json::object stringValued(const boost::json::object& object);
    [[nodiscard]] static bool isSafeFileName(const QString& name);

private:
    [[nodiscard]] static QString jsonFilePath(const QString& folder, const QString& fileName);
    std::optional<QString> m_appDirectory;
};

} // namespace mirvex
