#include "local_file_manager.h"

#include "box_store.h"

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

QString normalisedKey(const std::string_view key)
{
    QString k = QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())).toLower();
    k.replace(QLatin1Char('.'), QLatin1Char('_'));
    k.replace(QLatin1Char('-'), QLatin1Char('_'));
    return k;
}

QString scalarText(const json::value& v)
{
    switch (v.kind()) {
    case json::kind::string:
        return QString::fromStdString(std::string(v.get_string()));
    case json::kind::int64:
        return QString::number(v.get_int64());
    case json::kind::uint64:
        return QString::number(v.get_uint64());
    case json::kind::double_:
        return QString::number(v.get_double(), 'g', QLocale::FloatingPointShortest);
    case json::kind::bool_:
        return v.get_bool() ? QStringLiteral("true") : QStringLiteral("false");
    case json::kind::null:
        return QStringLiteral("null");
    default:
        return QString::fromStdString(json::serialize(v));
    }
}

void flatten(const json::object& object, const QString& prefix, json::object& out)
{
    for (const auto& entry : object) {
        const QString key = prefix + normalisedKey(entry.key());
        const json::value& v = entry.value();
        if (v.is_object())
            flatten(v.get_object(), key + QLatin1Char('_'), out);
        else
            out[key.toStdString()] = scalarText(v).toStdString();
    }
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
    json::object out;
    flatten(object, QString(), out);
    return out;
}

QCoro::Task<std::optional<json::object>> LocalFileManager::readJsonFile(std::optional<QString> file,
                                                                        std::optional<QString> fileName)
{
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
    json::value v = json::parse(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())), ec);
    if (ec) {
        debugLog(QString::fromStdString(ec.message()));
        co_return std::nullopt;
    }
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
    if (!old) {
        content = std::move(map);
    } else {
        content = std::move(*old);
        for (const auto& entry : map)
            content[entry.key()] = entry.value();
    }
    QDir().mkpath(QFileInfo(target).absolutePath());
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        throw std::runtime_error("Cannot write " + target.toStdString() + ": " + out.errorString().toStdString());
    out.write(QByteArray::fromStdString(json::serialize(content)));
    if (!out.commit())
        throw std::runtime_error("Cannot write " + target.toStdString() + ": " + out.errorString().toStdString());
}

} // namespace mirvex
