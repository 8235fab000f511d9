/*
 * Keeps a map in memory in step with a SQLite file. Opening reads the rows, decrypts them when a
 * cipher is given, and fills the map of a new Box. Later reads use the map alone, while put,
 * remove and clear change the map, signal, and then queue a job for the file. Jobs run one at a
 * time and touch the database but not the map, which has no lock and so must not be used from
 * several threads at once. Errors travel as text and become exceptions in the awaiting coroutine.
 */
#include "box.h"

#include "box_cipher.h"

#include <QFile>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoro/QCoroFuture>

#include <sqlite3.h>

namespace mirvex {

// Holds the SQLite handle shared by the box and its queued jobs; the last owner to go closes it.
// Both methods return an error text that is empty on success.
struct Box::Db
{
    sqlite3* handle = nullptr;
    ~Db()
    {
        if (handle)
            sqlite3_close_v2(handle);
    }

    QString exec(const char* sql)
    {
        char* error = nullptr;
        if (sqlite3_exec(handle, sql, nullptr, nullptr, &error) == SQLITE_OK)
            return {};
        const QString text = QString::fromUtf8(error ? error : sqlite3_errmsg(handle));
        sqlite3_free(error);
        return text;
    }

    // Runs one statement with bound parameters; `bind` binds them.
    QString run(const char* sql, const std::function<void(sqlite3_stmt*)>& bind)
    {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(handle, sql, -1, &stmt, nullptr) != SQLITE_OK)
            return QString::fromUtf8(sqlite3_errmsg(handle));
        bind(stmt);
        // One step runs the whole statement, as the SQL used here returns no rows; a row would
        // give SQLITE_ROW and count as an error.
        const int rc = sqlite3_step(stmt);
        sqlite3_finalize(stmt);
        if (rc != SQLITE_DONE)
            return QString::fromUtf8(sqlite3_errmsg(handle));
        return {};
    }
};

namespace {

void bindText(sqlite3_stmt* stmt, int index, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the text, since utf8 is gone when this function returns.
    sqlite3_bind_text(stmt, index, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
}

} // namespace

Box::Box(QString name, std::shared_ptr<Db> db, std::shared_ptr<IBoxCipher> cipher)
    : m_name(std::move(name)), m_db(std::move(db)), m_cipher(std::move(cipher)), m_pool(std::make_unique<QThreadPool>())
{
    m_pool->setMaxThreadCount(1); // one writer per box keeps the writes in order
}

Box::~Box()
{
    close();
}

void Box::close()
{
    // This blocks the calling thread until the queued jobs are done. The database handle stays
    // open until the last owner of Db lets go.
    if (m_pool)
        m_pool->waitForDone();
}

std::shared_ptr<Box> Box::inMemory(const QString& name)
{
    return std::shared_ptr<Box>(new Box(name, nullptr, nullptr));
}

struct Box::FileContents
{
    std::shared_ptr<Db> db;
    std::map<QString, StoredRecord> entries;
};

Box::FileContents Box::readFile(const QString& name, const QString& filePath, const std::shared_ptr<IBoxCipher>& cipher)
{
    auto db = std::make_shared<Db>();
    const QByteArray path = QFile::encodeName(filePath);
    // FULLMUTEX serialises use of the handle, which is opened here and later used on the box's
    // worker thread.
    if (sqlite3_open_v2(path.constData(), &db->handle,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr) != SQLITE_OK) {
        const QString error =
            db->handle ? QString::fromUtf8(sqlite3_errmsg(db->handle)) : QStringLiteral("out of memory");
        throw StoreOpenError("The box " + name.toStdString() + " cannot be opened: " + error.toStdString());
    }
    QFile::setPermissions(filePath, QFile::ReadOwner | QFile::WriteOwner);
    sqlite3_busy_timeout(db->handle, 5000);
    for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL",
                            "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
                            "value BLOB NOT NULL)"}) {
        const QString error = db->exec(sql);
        if (!error.isEmpty())
            throw StoreOpenError("The box " + name.toStdString() + " cannot be opened: " + error.toStdString());
    }

    FileContents contents{db, {}};
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db->handle, "SELECT key, type, value FROM entries", -1, &stmt, nullptr) != SQLITE_OK)
        throw StoreOpenError("The box " + name.toStdString() + " cannot be read: " + sqlite3_errmsg(db->handle));
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const QString key = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)),
                                              sqlite3_column_bytes(stmt, 0));
        StoredRecord record;
        record.typeId = sqlite3_column_int(stmt, 1);
        record.bytes =
            QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, 2)), sqlite3_column_bytes(stmt, 2));
        // The associated data must be built exactly as in put. It includes the type id, so a row
        // whose type column changed no longer decrypts.
        if (cipher) {
            // A value that no longer opens (its key is gone) is dropped, not guessed at.
            std::optional<QByteArray> plain =
                cipher->decrypt(record.bytes, associated(name, key) + QByteArray::number(record.typeId));
            if (!plain)
                continue;
            record.bytes = *plain;
        }
        contents.entries[key] = std::move(record);
    }
    sqlite3_finalize(stmt);
    // The loop also ends on an error, and this check keeps a partial read from passing for a
    // complete one.
    if (rc != SQLITE_DONE)
        throw StoreOpenError("The box " + name.toStdString() + " cannot be read: " + sqlite3_errmsg(db->handle));
    return contents;
}

// A QObject belongs to the thread that creates it, so the Box is made here on the caller's thread,
// while readFile needs no Box and can run on another.
std::shared_ptr<Box> Box::fromContents(const QString& name, FileContents contents, std::shared_ptr<IBoxCipher> cipher)
{
    std::shared_ptr<Box> box(new Box(name, std::move(contents.db), std::move(cipher)));
    box->m_entries = std::move(contents.entries);
    return box;
}

std::shared_ptr<Box> Box::openFile(const QString& name, const QString& filePath, std::shared_ptr<IBoxCipher> cipher)
{
    FileContents contents = readFile(name, filePath, cipher);
    return fromContents(name, std::move(contents), std::move(cipher));
}

QCoro::Task<std::shared_ptr<Box>> Box::openFileInBackground(QString name, QString filePath,
                                                            std::shared_ptr<IBoxCipher> cipher)
{
    // The error is handed back as text: an exception does not cross the future.
    using Outcome = std::pair<std::shared_ptr<FileContents>, QString>;
    QFuture<Outcome> reading = QtConcurrent::run([name, filePath, cipher]() -> Outcome {
        try {
            return {std::make_shared<FileContents>(readFile(name, filePath, cipher)), QString()};
        } catch (const StoreOpenError& e) {
            return {nullptr, QString::fromUtf8(e.what())};
        }
    });
    const Outcome outcome = co_await std::move(reading);
    if (!outcome.first)
        throw StoreOpenError(outcome.second.toStdString());
    co_return fromContents(name, std::move(*outcome.first), std::move(cipher));
}

// The zero bytes mark where each part ends: box "ab" with key "c" and box "a" with key "bc" give
// different data. Callers append the type id, so box "prefs", key "theme" and type -1 give prefs,
// 0, theme, 0, -1.
QByteArray Box::associated(const QString& name, const QString& key)
{
    return name.toUtf8() + '\0' + key.toUtf8() + '\0';
}

std::optional<StoredRecord> Box::get(const QString& key) const
{
    const auto it = m_entries.find(key);
    if (it == m_entries.end())
        return std::nullopt;
    return it->second;
}

QStringList Box::keys() const
{
    QStringList out;
    for (const auto& [k, v] : m_entries)
        out << k;
    return out;
}

QList<StoredRecord> Box::values() const
{
    QList<StoredRecord> out;
    for (const auto& [k, v] : m_entries)
        out << v;
    return out;
}

QFuture<QString> Box::enqueue(std::function<QString(Db&)> job)
{
    // A memory-only box has no file, so its writes succeed at once.
    if (!m_db)
        return QtFuture::makeReadyFuture(QString());
    std::shared_ptr<Db> db = m_db;
    return QtConcurrent::run(m_pool.get(), [db, job = std::move(job)] { return job(*db); });
}

void Box::throwOnError(const QString& error)
{
    if (!error.isEmpty())
        throw StoreWriteError("A box write failed: " + error.toStdString());
}

// The writes below keep every value the worker needs in named locals: the compiler mishandles temporaries that
// live across a suspension.
QCoro::Task<void> Box::put(QString key, StoredRecord record)
{
    // Map and signal come before the await, so a reader sees the new value while the write is
    // still queued. If the write fails, the map keeps it and the awaiting caller gets
    // StoreWriteError.
    m_entries[key] = record;
    Q_EMIT entryChanged(key);
    QByteArray bytes = record.bytes;
    if (m_cipher)
        bytes = m_cipher->encrypt(bytes, associated(key) + QByteArray::number(record.typeId));
    const int typeId = record.typeId;
    // The job may run after put has suspended, so it captures copies; the inner lambda can use
    // references because run calls it before returning.
    std::function<QString(Db&)> job = [key, typeId, bytes](Db& db) {
        return db.run("INSERT INTO entries (key, type, value) VALUES (?1, ?2, ?3) "
                      "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                      [&](sqlite3_stmt* stmt) {
                          bindText(stmt, 1, key);
                          sqlite3_bind_int(stmt, 2, typeId);
                          sqlite3_bind_blob(stmt, 3, bytes.constData(), static_cast<int>(bytes.size()),
                                            SQLITE_TRANSIENT);
                      });
    };
    QFuture<QString> done = enqueue(std::move(job));
    const QString error = co_await done;
    throwOnError(error);
}

QCoro::Task<void> Box::remove(QString key)
{
    if (m_entries.erase(key) > 0)
        Q_EMIT entryChanged(key);
    // The delete is queued even when the map lacks the key, since the file may hold a row that
    // readFile could not decrypt.
    std::function<QString(Db&)> job = [key](Db& db) {
        return db.run("DELETE FROM entries WHERE key = ?1", [&](sqlite3_stmt* stmt) { bindText(stmt, 1, key); });
    };
    QFuture<QString> done = enqueue(std::move(job));
    const QString error = co_await done;
    throwOnError(error);
}

QCoro::Task<void> Box::clear()
{
    // The names are taken before the map is emptied, and the signals follow, so a slot called
    // directly finds the entries gone.
    const QStringList removed = keys();
    m_entries.clear();
    for (const QString& key : removed)
        Q_EMIT entryChanged(key);
    std::function<QString(Db&)> job = [](Db& db) { return db.run("DELETE FROM entries", [](sqlite3_stmt*) {}); };
    QFuture<QString> done = enqueue(std::move(job));
    const QString error = co_await done;
    throwOnError(error);
}

} // namespace mirvex
