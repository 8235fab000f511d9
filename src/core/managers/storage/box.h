#pragma once

#include <QByteArray>
#include <QFuture>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QThreadPool>

#include <QCoro/QCoroTask>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>

namespace mirvex {

class IBoxCipher;

class StoreOpenError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class StoreWriteError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// One stored value: the type id of its adapter (text values use textTypeId) and its encoded bytes.
struct StoredRecord
{
    int typeId = 0;
    QByteArray bytes;
    bool operator==(const StoredRecord&) const = default;
};

// One box: a key-value table in its own SQLite file (WAL journal). Reads come from memory; writes are applied to
// memory at once and to the file in order on the box's own worker, and complete when the file has them.
class Box : public QObject
{
    Q_OBJECT
public:
    static constexpr int textTypeId = -1;

    // Throws StoreOpenError when the file cannot be opened or read.
    static std::shared_ptr<Box> openFile(const QString& name, const QString& filePath,
                                         std::shared_ptr<IBoxCipher> cipher);
    // As openFile, with the file opened and read on a pool thread; the box itself is made on the calling thread.
    static QCoro::Task<std::shared_ptr<Box>> openFileInBackground(QString name, QString filePath,
                                                                  std::shared_ptr<IBoxCipher> cipher);
    // A box that lives in memory only, for this run.
    static std::shared_ptr<Box> inMemory(const QString& name);
    ~Box() override;

    [[nodiscard]] const QString& name() const { return m_name; }
    [[nodiscard]] bool isPersistent() const { return m_db != nullptr; }

    [[nodiscard]] std::optional<StoredRecord> get(const QString& key) const;
    [[nodiscard]] QStringList keys() const;
    [[nodiscard]] QList<StoredRecord> values() const;

    QCoro::Task<void> put(QString key, StoredRecord record);
    QCoro::Task<void> remove(QString key);
    QCoro::Task<void> clear();

    // Stops the worker after the writes already queued.
    void close();

Q_SIGNALS:
    void entryChanged(const QString& key);

private:
    struct Db;
    // An opened file and the entries read from it.
    struct FileContents;
    Box(QString name, std::shared_ptr<Db> db, std::shared_ptr<IBoxCipher> cipher);
    static FileContents readFile(const QString& name, const QString& filePath,
                                 const std::shared_ptr<IBoxCipher>& cipher);
    static std::shared_ptr<Box> fromContents(const QString& name, FileContents contents,
                                             std::shared_ptr<IBoxCipher> cipher);
    static QByteArray associated(const QString& name, const QString& key);
    QByteArray associated(const QString& key) const { return associated(m_name, key); }
    // Queues a file write on the box's worker; an empty text means it succeeded.
    QFuture<QString> enqueue(std::function<QString(Db&)> job);
    static void throwOnError(const QString& error);

    QString m_name;
    std::shared_ptr<Db> m_db;
    std::shared_ptr<IBoxCipher> m_cipher;
    std::map<QString, StoredRecord> m_entries;
    std::unique_ptr<QThreadPool> m_pool;
};

} // namespace mirvex
