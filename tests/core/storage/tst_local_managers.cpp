/*
 * Exercises the typed managers that sit on a BoxStore: opening, reading, writing, listening,
 * restarting and failing. Each test slot runs between init(), which sets up a store on storeDir(),
 * and cleanup(), which closes it; the slots build their managers on that shared store, and
 * initStorage() has to finish before values can be read or written. Tests of a restart close the
 * shared store and then open a second BoxStore on the same folder. Calls are either awaited with
 * MIRVEX_AWAIT or started with startTask, whose result shows done and error while the call is
 * pending or after it failed.
 */
#include "../network/async_result.h"
#include "test_base.h"
#include "test_registry.h"

#include "core/managers/storage/box_store.h"
#include "core/managers/storage/network_cache_manager.h"
#include "core/managers/storage/settings_local_manager.h"
#include "core/managers/storage/string_cache_manager.h"

#include <QDir>
#include <QPointer>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

using namespace mirvex;
using namespace mirvex::test;

namespace {

// A manager whose box opens only once the test renames `release`.
class HeldOpenManager : public ILocalManager<QString, QString>
{
public:
    HeldOpenManager(BoxStore& store, QObject* release) : ILocalManager(store), m_release(release) {}
    [[nodiscard]] QString boxName() const override { return QStringLiteral("held"); }

protected:
    QCoro::Task<std::shared_ptr<Box>> openBox() override
    {
        // Nothing of the manager is touched once the wait is over: it may have gone meanwhile.
        BoxStore& boxes = store();
        // Copied into the coroutine's frame before the wait; calling boxName() after it would go
        // through a manager that may be deleted.
        const QString name = boxName();
        // QObject emits objectNameChanged only when the name really changes, so the test has to
        // set a name other than the current one to let the open go on.
        SignalOrGone released(m_release.data(), &QObject::objectNameChanged);
        co_await released;
        co_return boxes.openBox(name);
    }

private:
    // The test owns this object; a QPointer turns null when it is destroyed instead of dangling.
    QPointer<QObject> m_release;
};

} // namespace

class TestLocalManagers : public TestBase
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        TestBase::init();
        // A new store object for each slot, so fileOpenCount() starts again and does not include
        // opens made by another test.
        m_store = std::make_unique<BoxStore>();
        m_store->init(storeDir());
    }
    void cleanup()
    {
        // Restart tests have already closed this store themselves, so closeAll() must bear being
        // called twice.
        m_store->closeAll();
        m_store.reset();
        TestBase::cleanup();
    }

    void firstOpenIsMissingOnAFreshStore()
    {
        SettingsLocalManager settings(*m_store);
        MIRVEX_AWAIT(i, settings.initStorage());
        // get() gives an empty optional for a key that was never written, which keeps "missing"
        // apart from a stored text such as "False".
        QVERIFY(!settings.get(SettingsStorageKeys::isFirstOpen));
        MIRVEX_AWAIT(w, settings.addOrUpdate(SettingsStorageKeys::isFirstOpen, QStringLiteral("False")));
        QCOMPARE(settings.get(SettingsStorageKeys::isFirstOpen), QStringLiteral("False"));
    }

    void initStorageOpensOnce()
    {
        SettingsLocalManager settings(*m_store);
        // Two callers at the same time and one later: one file open.
        auto a = startTask(settings.initStorage());
        // The event loop has not run since the first call, so this one comes in before the first
        // caller could be resumed.
        auto b = startTask(settings.initStorage());
        QTRY_VERIFY(a->done && b->done);
        QVERIFY(!a->error && !b->error);
        MIRVEX_AWAIT(c, settings.initStorage());
        QCOMPARE(m_store->fileOpenCount(), 1);
        QVERIFY(settings.isInitialised());
    }

    // The settings box opens its file on a pool thread: the caller goes on meanwhile, what the file holds is read
    // back, and a file that cannot be opened fails the caller's initialisation with the store's error.
    void settingsOpenBesideTheCaller()
    {
        {
            SettingsLocalManager settings(*m_store);
            MIRVEX_AWAIT(i, settings.initStorage());
            MIRVEX_AWAIT(w, settings.addOrUpdate(SettingsStorageKeys::language, QStringLiteral("fr")));
        }
        // Closing this store and reading through a second one makes the value come from the file,
        // not from a box still open in memory.
        m_store->closeAll();
        BoxStore reopened;
        reopened.init(storeDir());
        SettingsLocalManager again(reopened);
        // The pool's one thread is held busy, so the open is still queued when the caller looks: without that, a
        // quick pool thread could finish before the caller's first check.
        QThreadPool* pool = QThreadPool::globalInstance();
        // The global pool is shared by the whole process, so its thread count is put back once the
        // open is done.
        const int threads = pool->maxThreadCount();
        pool->setMaxThreadCount(1);
        QSemaphore release;
        pool->start([&release] { release.acquire(); });
        auto opening = startTask(again.initStorage());
        QVERIFY(!opening->done);
        release.release();
        QTRY_VERIFY(opening->done);
        // The blocking job refers to the local semaphore; this wait makes sure that no pool job is
        // still running when the slot goes on.
        pool->waitForDone();
        pool->setMaxThreadCount(threads);
        QVERIFY(!opening->error);
        QCOMPARE(again.get(SettingsStorageKeys::language), QStringLiteral("fr"));
        QCOMPARE(reopened.fileOpenCount(), 1);
        reopened.closeAll();

        // A folder where the file should be.
        BoxStore blocked;
        blocked.init(storeDir() + QStringLiteral("/blocked"));
        QVERIFY(QDir().mkpath(blocked.boxFilePath(QStringLiteral("settings"))));
        SettingsLocalManager failing(blocked);
        auto failed = startTask(failing.initStorage());
        QTRY_VERIFY(failed->done);
        QVERIFY(failed->error);
        // The task keeps its failure as an exception pointer, so it is rethrown here to check the
        // type.
        QVERIFY_THROWS_EXCEPTION(StoreOpenError, std::rethrow_exception(failed->error));
        QVERIFY(!failing.isInitialised());
    }

    // A manager that goes while its box opens: a caller waiting for that open ends with an error instead of waiting
    // for ever, and the opener, resumed later, touches nothing of the manager.
    void aManagerGoingWhileItOpensLetsItsCallersGo()
    {
        QObject release;
        // A raw pointer, because the manager has to be deleted in the middle of the test while
        // both tasks are pending.
        auto* manager = new HeldOpenManager(*m_store, &release);
        // The first call enters openBox() and stops at the wait for `release`; the second finds
        // that open under way and waits for its outcome.
        auto opener = startTask(manager->initStorage());
        auto waiter = startTask(manager->initStorage());
        QVERIFY(!opener->done && !waiter->done);
        delete manager;
        // The waiter ends although `release` has not been renamed yet, so it is the deletion that
        // ends it and not the open.
        QTRY_VERIFY(waiter->done);
        QVERIFY(waiter->error);
        QVERIFY_THROWS_EXCEPTION(StoreOpenError, std::rethrow_exception(waiter->error));
        // Resumes the opener inside openBox(). The box can now open, but its manager is gone, so
        // the opener's initialisation still ends with StoreOpenError.
        release.setObjectName(QStringLiteral("open"));
        QTRY_VERIFY(opener->done);
        QVERIFY(opener->error);
        QVERIFY_THROWS_EXCEPTION(StoreOpenError, std::rethrow_exception(opener->error));
    }

    void storeKeys()
    {
        // These texts are the keys in the stored data: a string key is used as it is, an enum key
        // by its enumerator's name. If the mapping changed, values saved earlier would no longer
        // be found.
        QCOMPARE(StringCacheManager::storeKey(QStringLiteral("others")), QStringLiteral("others"));
        QCOMPARE(SettingsLocalManager::storeKey(SettingsStorageKeys::localPin), QStringLiteral("localPin"));
        QCOMPARE(storeKeyOf(AuthStorageKeys::tokenRes), QStringLiteral("tokenRes"));
    }

    void uninitialisedManagerFails()
    {
        SettingsLocalManager settings(*m_store);
        // The plain reads throw directly at the call, while addOrUpdate() is a task and delivers
        // its failure through that task's error.
        QVERIFY_THROWS_EXCEPTION(StorageNotInitialisedError, (void)settings.get(SettingsStorageKeys::language));
        QVERIFY_THROWS_EXCEPTION(StorageNotInitialisedError, (void)settings.allValues());
        auto w = startTask(settings.addOrUpdate(SettingsStorageKeys::language, QStringLiteral("en")));
        QTRY_VERIFY(w->done);
        QVERIFY(w->error);
    }

    void valuesSurviveARestart()
    {
        // Keys and values that would break a statement built from text.
        const QString key = QStringLiteral("btc'); DROP TABLE entries; --");
        const QString value = QStringLiteral("#f7931a\" OR 1=1");
        {
            StringCacheManager cache(*m_store);
            MIRVEX_AWAIT(i, cache.initStorage());
            MIRVEX_AWAIT(w1, cache.addOrUpdate(key, value));
            MIRVEX_AWAIT(w2, cache.addOrUpdate(QStringLiteral("others"), QStringLiteral("#999999")));
            // Written and then removed, so that the reopened store shows whether the removal
            // reached the file too.
            MIRVEX_AWAIT(w3, cache.addOrUpdate(QStringLiteral("gone"), QStringLiteral("x")));
            MIRVEX_AWAIT(d, cache.removeItem(QStringLiteral("gone")));
        }
        m_store->closeAll();
        BoxStore reopened;
        reopened.init(storeDir());
        StringCacheManager cache(reopened);
        MIRVEX_AWAIT(i, cache.initStorage());
        QCOMPARE(cache.get(key), value);
        QCOMPARE(cache.get(QStringLiteral("others")), QStringLiteral("#999999"));
        QVERIFY(!cache.get(QStringLiteral("gone")));
        QCOMPARE(cache.allValues().size(), 2);
        MIRVEX_AWAIT(c, cache.clearAll());
        QVERIFY(cache.allValues().isEmpty());
        reopened.closeAll();
    }

    void listenNotifiesForItsKeysOnly()
    {
        SettingsLocalManager settings(*m_store);
        MIRVEX_AWAIT(i, settings.initStorage());
        auto handle = settings.listen({SettingsStorageKeys::appTheme, SettingsStorageKeys::language});
        // The spy watches the object owned by `handle`, so the handle has to stay in scope until
        // the count is checked.
        QSignalSpy spy(handle.get(), &BoxListenable::changed);
        MIRVEX_AWAIT(a, settings.addOrUpdate(SettingsStorageKeys::appTheme, QStringLiteral("dark")));
        MIRVEX_AWAIT(b, settings.addOrUpdate(SettingsStorageKeys::kits, QStringLiteral("{}")));
        MIRVEX_AWAIT(c, settings.removeItem(SettingsStorageKeys::appTheme));
        // Adding appTheme and removing it give one signal each; kits is not in the listened set,
        // and language is never written, hence 2.
        QCOMPARE(spy.count(), 2);
    }

    void boxNamesFromOutsideTextAreRefused_data()
    {
        QTest::addColumn<QString>("typeName");
        QTest::newRow("slash") << "a/b";
        QTest::newRow("backslash") << "a\\b";
        QTest::newRow("dot dot") << "..x";
    }
    void boxNamesFromOutsideTextAreRefused()
    {
        QFETCH(QString, typeName);
        NetworkCacheManager<QString> cache(typeName, *m_store);
        // A bad name does not fail the constructor; it comes out as the error of initStorage(),
        // and the manager stays uninitialised.
        auto r = startTask(cache.initStorage());
        QTRY_VERIFY(r->done);
        QVERIFY(r->error);
        QVERIFY(!cache.isInitialised());
        // Deleting by name applies its own check and throws at the call, so a path cannot lead out
        // of the store's folder through "..".
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, m_store->deleteBoxFromDisk(QStringLiteral("../settings")));
    }

    void networkCacheBoxNameAndDelete()
    {
        NetworkCacheManager<QString> cache(QStringLiteral("KitsResponse"), *m_store);
        QCOMPARE(cache.boxName(), QStringLiteral("network-cacheKitsResponse"));
        m_store->deleteBoxFromDisk(cache.boxName()); // never written: nothing happens
        MIRVEX_AWAIT(i, cache.initStorage());
        MIRVEX_AWAIT(w, cache.addOrUpdate(QStringLiteral("k"), QStringLiteral("v")));
        QVERIFY(QFile::exists(m_store->boxFilePath(cache.boxName())));
        // The manager still has this box open here, so deletion must also work for an open box.
        m_store->deleteBoxFromDisk(cache.boxName());
        QVERIFY(!QFile::exists(m_store->boxFilePath(cache.boxName())));
    }

    void storeFolderName()
    {
        // The 10 ms part checks the zero padding: without a name the folder becomes
        // 2024-05-06T07:08:09.010Z. An empty name is a different case and gives the base folder
        // itself.
        const QDateTime now(QDate(2024, 5, 6), QTime(7, 8, 9, 10), Qt::UTC);
        QCOMPARE(BoxStore::rootFolderFor(QStringLiteral("/docs"), QStringLiteral("Mirvex"), now),
                 QStringLiteral("/docs/Mirvex"));
        QCOMPARE(BoxStore::rootFolderFor(QStringLiteral("/docs"), QString(), now), QStringLiteral("/docs"));
        QCOMPARE(BoxStore::rootFolderFor(QStringLiteral("/docs"), std::nullopt, now),
                 QStringLiteral("/docs/2024-05-06T07:08:09.010Z"));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 (void)BoxStore::rootFolderFor(QStringLiteral("/docs"), QStringLiteral("../x"), now));
    }

private:
    // The managers take this store by reference, so it must outlive them; they are locals of the
    // slots and are gone before cleanup() resets it.
    std::unique_ptr<BoxStore> m_store;
};

MIRVEX_TEST(TestLocalManagers)
#include "tst_local_managers.moc"
