/*
 * Checks that writes reported as complete survive the sudden death of the writing process. The
 * parent slot starts this same executable again with the store folder in an environment variable,
 * and the child slot writes numbered entries there, printing a line after each. Once enough lines
 * have come through the pipe the parent kills the child, opens the same folder and looks for every
 * entry that was reported.
 */
#include "../../network/async_result.h"
#include "test_base.h"
#include "test_registry.h"

#include "core/managers/storage/box_store.h"
#include "core/managers/storage/string_cache_manager.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTest>

#include <sqlite3.h>

#include <cstdio>

using namespace mirvex;
using namespace mirvex::test;

namespace {

const char* const kRootVariable = "MIRVEX_STORE_CRASH_ROOT";

// The child's stream of writes: each line "DONE n" is printed only after write n has completed.
QCoro::Task<void> writeForever(StringCacheManager* cache)
{
    co_await cache->initStorage();
    for (int i = 0;; ++i) {
        QCoro::Task<void> write =
            cache->addOrUpdate(QStringLiteral("key-%1").arg(i), QStringLiteral("value-%1").arg(i));
        co_await std::move(write);
        std::printf("DONE %d\n", i);
        // Output to a pipe is buffered in blocks. Without the flush the parent would see lines
        // late, and those still in the buffer would be lost with the process.
        std::fflush(stdout);
    }
}

// Gives "ok" for an intact database, the first problem found for a damaged one, and an empty
// string if the file cannot be opened or queried.
QString integrityCheck(const QString& file)
{
    sqlite3* db = nullptr;
    QString result;
    // Without the CREATE flag a missing file is an error, not a new empty database that would
    // pass. Write access lets SQLite recover from a journal the killed process left.
    if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            result = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        sqlite3_finalize(stmt);
    }
    // Needed after a failed open too, and after the statement is finalized, since an open
    // statement would keep the connection from closing.
    sqlite3_close(db);
    return result;
}

} // namespace

class TestStoreCrash : public TestBase
{
    Q_OBJECT
private Q_SLOTS:
    // Run by the parent in a child process; does nothing in a normal run.
    void writerChild()
    {
        const QString root = qEnvironmentVariable(kRootVariable);
        if (root.isEmpty())
            QSKIP("only runs as the child of killedWriterKeepsCompletedWrites");
        BoxStore store;
        store.init(root);
        StringCacheManager cache(store);
        auto writer = startTask(writeForever(&cache));
        // The writer loops without end, so this only keeps the event loop running. The limit of
        // ten minutes stops a child whose parent has gone.
        QTRY_VERIFY_WITH_TIMEOUT(writer->done, 600000); // ends only by SIGKILL
    }

    void killedWriterKeepsCompletedWrites()
    {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kRootVariable), storeDir());
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("writerChild")});
        QVERIFY(child.waitForStarted());

        int lastDone = -1;
        // Ends at 300 confirmed writes, or when no output comes for 20 s or the child exits. The
        // inner loop takes whole lines, leaving a partial one for later.
        while (lastDone < 300 && child.waitForReadyRead(20000)) {
            while (child.canReadLine()) {
                const QByteArray line = child.readLine().trimmed();
                if (line.startsWith("DONE "))
                    lastDone = line.mid(5).toInt();
            }
        }
        QVERIFY2(lastDone >= 300, "the child did not write");
        child.kill(); // SIGKILL, in the middle of the stream
        child.waitForFinished();
        // Lines written before the kill that were not read yet.
        for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
            if (line.startsWith("DONE "))
                lastDone = line.mid(5).toInt();
        }

        BoxStore store;
        store.init(storeDir());
        const QString file = store.boxFilePath(QStringLiteral("string_cache"));
        QCOMPARE(integrityCheck(file), QStringLiteral("ok"));
        StringCacheManager cache(store);
        auto open = startTask(cache.initStorage());
        QTRY_VERIFY(open->done);
        QVERIFY(!open->error);
        // Entry lastDone is included: with 312 as the last number, 313 entries are checked. A
        // write that finished without being reported is not looked at.
        for (int i = 0; i <= lastDone; ++i)
            QCOMPARE(cache.get(QStringLiteral("key-%1").arg(i)), QStringLiteral("value-%1").arg(i));
        store.closeAll();
    }
};

MIRVEX_TEST(TestStoreCrash)
#include "tst_store_crash.moc"
