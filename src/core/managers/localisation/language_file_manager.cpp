/*
 * Creates and updates the per-language JSON files in the application directory. storeALanguage
 * reads the shipped text, then has writeFile run on a worker and once more after it; writeFile
 * checks and decodes the record and leaves the merge to mergeJsonFile. Kit texts take another
 * path, through the local file manager's updateJsonFile. Write errors travel as text from
 * writeFile and end in the log, while a shipped file that cannot be read throws out of
 * storeALanguage.
 */
#include "core/managers/localisation/language_file_manager.h"

#include "core/base/base_model.h"
#include "core/helpers/map_extensions.h"
#include "core/managers/storage/local_file_manager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QPointer>
#include <QSaveFile>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoro/QCoroFuture>

#include <stdexcept>

// The category is defined in app_localizations.cpp; the two names must stay the same to link.
Q_DECLARE_LOGGING_CATEGORY(lcLocalisation)

namespace mirvex {

namespace {

QString fileIn(const QString& folder, const QString& name)
{
    return folder + QLatin1Char('/') + name + QStringLiteral(".json");
}

QString readResourceText(const QString& resourcePath)
{
    QFile file(resourcePath);
    // mid(2) drops the leading ":/", so ":/assets/lang/de.json" is reported as
    // "assets/lang/de.json".
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("Unable to load asset: " + resourcePath.mid(2).toStdString());
    return QString::fromUtf8(file.readAll());
}

json::object parseObject(const QByteArray& bytes)
{
    const json::value v = json::parse(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    if (!v.is_object())
        throw std::runtime_error("JSON text is not an object");
    return v.get_object();
}

} // namespace

LanguageFileManager& LanguageFileManager::instance()
{
    static LanguageFileManager manager;
    return manager;
}

QString LanguageFileManager::path()
{
    // Empty means not known yet. If the local file manager throws, m_path stays empty and the next
    // call asks again; Translations::load catches std::logic_error from here.
    if (m_path.isEmpty())
        m_path = LocalFileManager::instance().path();
    return m_path;
}

void LanguageFileManager::mergeJsonFile(const QString& folder, const QString& name,
                                        const QHash<QString, QString>& table)
{
    const QString filePath = fileIn(folder, name);
    // Starts from what the file holds and lets the table win: a file with a=1, b=2 and a table
    // with b=3, c=4 give a=1, b=3, c=4. If parsing throws, this stays empty and the table alone is
    // written.
    QHash<QString, QString> content;
    QFile existing(filePath);
    if (existing.exists() && existing.open(QIODevice::ReadOnly)) {
        try {
            content = MapConverter::stringValued(parseObject(existing.readAll()));
        } catch (const std::exception& e) {
            qCDebug(lcLocalisation) << "Local language file unreadable, written afresh:" << filePath << e.what();
        }
        // Closed before the commit below, since Windows does not let an open file be replaced.
        existing.close();
    }
    for (auto it = table.cbegin(); it != table.cend(); ++it)
        content.insert(it.key(), it.value());

    json::object out;
    for (auto it = content.cbegin(); it != content.cend(); ++it)
        out[it.key().toStdString()] = json::string(it.value().toStdString());
    QDir().mkpath(folder);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failure
    // leaves the old file whole. It also remembers a failed write, which commit then reports.
    QSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("Cannot write " + filePath.toStdString());
    file.write(BaseModel::jsonText(out).toUtf8());
    if (!file.commit())
        throw std::runtime_error("Cannot write " + filePath.toStdString());
}

QString LanguageFileManager::writeFile(const WriteLocalAsset& record)
{
    // A record without a name or content has nothing to write and counts as done.
    if (!record.name || !record.content)
        return QStringLiteral("Success");
    try {
        // Only a language code names a file.
        const auto language = LanguagesHelpers::fromName(record.name);
        // The file is named by the table's code, not by the text given: "DE" writes "de.json".
        if (!language)
            return QStringLiteral("Not a language: ") + *record.name;
        const QHash<QString, QString> table = MapConverter::stringValued(parseObject(record.content->toUtf8()));
        mergeJsonFile(record.path.value_or(QString()), LanguagesHelpers::name(*language), table);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return QStringLiteral("Success");
}

// The parameters are taken by value because a coroutine may outlive its caller's arguments once it
// suspends.
QCoro::Task<void> LanguageFileManager::writeInThread(QString path, QString name, QString resourcePath)
{
    const WriteLocalAsset record{path, readResourceText(resourcePath), name};
    const QString result = co_await QtConcurrent::run(&LanguageFileManager::writeFile, record);
    if (result != QLatin1String("Success"))
        qCDebug(lcLocalisation) << "Copying the shipped language file failed:" << result;
}

QCoro::Task<void> LanguageFileManager::storeALanguage(Languages language)
{
    const QString path = this->path();
    const QString name = LanguagesHelpers::name(language);
    // An existing file is left alone, which keeps the kit texts merged into it.
    if (QFileInfo::exists(fileIn(path, name)))
        co_return;
    const QString resource = LanguagesHelpers::resourcePath(language);
    // A failed write on the worker is only logged there, so the write below also gives it a second
    // try.
    co_await writeInThread(path, name, resource);
    // Again on the UI loop: merging the same content changes nothing once the worker's copy is there.
    const QString result = writeFile(WriteLocalAsset{path, readResourceText(resource), name});
    if (result != QLatin1String("Success"))
        qCDebug(lcLocalisation) << "Copying the shipped language file failed:" << result;
}

QCoro::Task<void> LanguageFileManager::updateFile(std::optional<LanguageChanges> langChanges)
{
    if (!langChanges || langChanges->changes.empty())
        co_return;
    const auto language = LanguagesHelpers::fromName(langChanges->language);
    if (!language) {
        qCDebug(lcLocalisation) << "Kit texts for an unknown language ignored:" << langChanges->language;
        co_return;
    }
    // path() is called inside the try as well, so a missing application directory is logged like a
    // failed merge.
    try {
        co_await LocalFileManager::instance().updateJsonFile(
            LanguagesHelpers::name(*language), LocalFileManager::stringValued(langChanges->changes), path());
    } catch (const std::exception& e) {
        qCDebug(lcLocalisation) << "Merging the kit's texts failed:" << e.what();
    }
}

} // namespace mirvex
