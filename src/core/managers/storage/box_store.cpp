/*
 * Maps box names to open Box objects, so that repeated opens of a name share one box. The opening
 * methods look in m_open, and on a miss they open the box and record it there. init must run
 * before a file box is opened, as the path is built from m_root.
 */
#include "box_store.h"

#include <QDir>
#include <QFile>

#include <stdexcept>

namespace mirvex {

BoxStore& BoxStore::instance()
{
    static BoxStore store;
    return store;
}

bool BoxStore::isSafeName(const QString& name)
{
    // A ".." is refused even inside a name: "a..b" fails while "v1.2" passes.
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           !name.contains(QLatin1String("..")) && !name.contains(QChar(u'\0'));
}

void BoxStore::init(const QString& rootPath)
{
    QDir().mkpath(rootPath);
    m_root = rootPath;
}

QString BoxStore::boxFilePath(const QString& name) const
{
    if (!isSafeName(name))
        throw std::invalid_argument("Refused box name: " + name.toStdString());
    return QDir(m_root).filePath(name.toLower() + QStringLiteral(".sqlite"));
}

QString BoxStore::pathToOpen(const QString& name) const
{
    // The name is checked before the root, so a bad name gives std::invalid_argument even before
    // init.
    const QString path = boxFilePath(name);
    if (m_root.isEmpty())
        throw StoreOpenError("The box store has no root folder");
    QDir().mkpath(m_root);
    return path;
}

std::shared_ptr<Box> BoxStore::openBox(const QString& name, std::shared_ptr<IBoxCipher> cipher)
{
    // For a box already open the given cipher is ignored.
    if (auto it = m_open.constFind(name); it != m_open.constEnd())
        return *it;
    return adopt(name, Box::openFile(name, pathToOpen(name), std::move(cipher)));
}

QCoro::Task<std::shared_ptr<Box>> BoxStore::openBoxInBackground(QString name, std::shared_ptr<IBoxCipher> cipher)
{
    if (auto it = m_open.constFind(name); it != m_open.constEnd())
        co_return *it;
    QCoro::Task<std::shared_ptr<Box>> opening = Box::openFileInBackground(name, pathToOpen(name), std::move(cipher));
    std::shared_ptr<Box> box = co_await std::move(opening);
    co_return adopt(name, std::move(box));
}

std::shared_ptr<Box> BoxStore::adopt(const QString& name, std::shared_ptr<Box> box)
{
    // Two background opens of one name can both read the file. The first to arrive is kept; the
    // second caller gets that box, and its own is dropped uncounted.
    if (auto it = m_open.constFind(name); it != m_open.constEnd())
        return *it;
    ++m_fileOpens;
    m_open.insert(name, box);
    return box;
}

std::shared_ptr<Box> BoxStore::openInMemoryBox(const QString& name)
{
    if (!isSafeName(name))
        throw std::invalid_argument("Refused box name: " + name.toStdString());
    if (auto it = m_open.constFind(name); it != m_open.constEnd())
        return *it;
    std::shared_ptr<Box> box = Box::inMemory(name);
    m_open.insert(name, box);
    return box;
}

void BoxStore::deleteBoxFromDisk(const QString& name)
{
    const QString path = boxFilePath(name);
    // box goes out of scope before the files are removed, so its handle is closed by then unless
    // something else still holds it.
    if (auto box = m_open.take(name))
        box->close();
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(path + suffix);
}

void BoxStore::closeAll()
{
    for (const auto& box : std::as_const(m_open))
        box->close();
    m_open.clear();
}

QString BoxStore::rootFolderFor(const QString& appDirectory, const std::optional<QString>& appName,
                                const QDateTime& nowUtc)
{
    QString folder;
    if (appName) {
        // isSafeName refuses an empty name, but here it is allowed and means the application
        // directory itself: "/data" with "app" gives "/data/app", with "" it gives "/data".
        if (!appName->isEmpty() && !isSafeName(*appName))
            throw std::invalid_argument("Refused store folder name: " + appName->toStdString());
        folder = *appName;
    } else {
        folder = nowUtc.toUTC().toString(Qt::ISODateWithMs);
#ifdef Q_OS_WIN
        folder.replace(QLatin1Char(':'), QLatin1Char('-'));
#endif
    }
    return folder.isEmpty() ? appDirectory : appDirectory + QLatin1Char('/') + folder;
}

} // namespace mirvex
