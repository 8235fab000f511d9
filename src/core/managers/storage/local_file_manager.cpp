/*
 * Picks an application directory and keeps JSON object files in it. readAppDirectory or
 * setAppDirectory must have set the directory before path() is used, and so before a file is named
 * without a folder. updateJsonFile builds on readJsonFile: it reads the old content, lays the new
 * map over it and writes the result. A file that cannot be read gives an empty result, while one
 * that cannot be written throws.
 */
#include "local_file_manager.h"

#include "box_store.h"

#include "core/helpers/map_extensions.h"
#include "core/managers/di/di.h"
#include "core/managers/log/i_log_manager.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

#include <stdexcept>

namespace json = boost::json;

namespace mirvex {

namespace {

void debugLog(const QString& text)
{
    if (auto log = DI::safeGetI<ILogManager>())
        log->lDebug(text);
}

} // namespace

LocalFileManager& LocalFileManager::instance()
{
    static LocalFileManager manager;
    return manager;
}

QCoro::Task<void> LocalFileManager::readAppDirectory()
{
    // Qt reports a failed lookup as an empty path.
    QString dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (dir.isEmpty()) {
        debugLog(QStringLiteral("No documents directory"));
        dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    }
    if (dir.isEmpty()) {
        debugLog(QStringLiteral("SECOND No application-support directory"));
        dir = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    }
    if (dir.isEmpty()) {
        debugLog(QStringLiteral("THIRD No temporary directory"));
        // m_appDirectory is left as it was, so path() keeps throwing if it was never set.
        co_return;
    }
    QDir().mkpath(dir);
    m_appDirectory = dir;
}

QString LocalFileManager::path() const
{
    if (!m_appDirectory)
        throw std::logic_error("The application directory has not been read");
    return *m_appDirectory;
}

bool LocalFileManager::isSafeFileName(const QString& name)
{
    return BoxStore::isSafeName(name);
}

QString LocalFileManager::jsonFilePath(const QString& folder, const QString& fileName)
{
    if (!isSafeFileName(fileName))
        throw std::invalid_argument("Refused file name: " + fileName.toStdString());
    return folder + QLatin1Char('/') + fileName + QStringLiteral(".json");
}

json::object LocalFileManager::stringValued(const json::object& object)
{
    return MapConverter::stringValuedObject(object);
}

QCoro::Task<std::optional<json::object>> LocalFileManager::readJsonFile(std::optional<QString> file,
                                                                        std::optional<QString> fileName)
{
    // file wins over fileName and is used as given; fileName goes through the name check and needs
    // path().
    QString target;
    if (file)
        target = *file;
    else if (fileName)
        target = jsonFilePath(path(), *fileName);
    else
        co_return std::nullopt;

    QFile f(target);
    if (!f.exists())
        co_return std::nullopt;
    if (!f.open(QIODevice::ReadOnly)) {
        debugLog(f.errorString());
        co_return std::nullopt;
    }
    const QByteArray bytes = f.readAll();
    boost::system::error_code ec;
    // Passing an error code keeps malformed JSON from throwing. The view points into bytes, so the
    // text is not copied for parsing.
    json::value v = json::parse(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())), ec);
    if (ec) {
        debugLog(QString::fromStdString(ec.message()));
        co_return std::nullopt;
    }
    // Valid JSON such as [1,2] ends here too.
    if (!v.is_object()) {
        debugLog(QStringLiteral("The JSON file holds no object: ") + target);
        co_return std::nullopt;
    }
    co_return stringValued(v.get_object());
}

QCoro::Task<void> LocalFileManager::updateJsonFile(QString fileName, json::object map,
                                                   std::optional<QString> forcedPath)
{
    const QString target = jsonFilePath(forcedPath ? *forcedPath : path(), fileName);
    QCoro::Task<std::optional<json::object>> reading = readJsonFile(target);
    std::optional<json::object> old = co_await std::move(reading);
    json::object content;
    // A file that is missing, unreadable or malformed counts as no old content, so the map
    // replaces it.
    if (!old) {
        content = std::move(map);
    } else {
        content = std::move(*old);
        // Old content comes back flattened by stringValued, while the map's entries go in as
        // given, one key at a time: {"a":"1","b":"2"} with {"b":"3"} gives {"a":"1","b":"3"}.
        for (const auto& entry : map)
            content[entry.key()] = entry.value();
    }
    QDir().mkpath(QFileInfo(target).absolutePath());
    // QSaveFile writes to a temporary file and replaces the target on commit, so a failed write
    // leaves the old file whole.
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        throw std::runtime_error("Cannot write " + target.toStdString() + ": " + out.errorString().toStdString());
    out.write(QByteArray::fromStdString(json::serialize(content)));
    // commit also fails when the write before it failed, so that result is not checked separately.
    if (!out.commit())
        throw std::runtime_error("Cannot write " + target.toStdString() + ": " + out.errorString().toStdString());
}

} // namespace mirvex
