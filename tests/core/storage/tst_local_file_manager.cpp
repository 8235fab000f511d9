/*
 * Checks how LocalFileManager stores and reads flat JSON files, working on real files in the
 * test's store folder. Most slots put a file there or let the manager create it, then compare its
 * exact bytes or the object read back. The manager is a member shared by the slots, so init()
 * points it at the folder before each one.
 */
#include "../network/async_result.h"
#include "test_base.h"
#include "test_registry.h"

#include "core/managers/storage/local_file_manager.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace mirvex;
using namespace mirvex::test;
namespace json = boost::json;

namespace {

void writeFile(const QString& path, const QByteArray& content)
{
    // The file is closed when f goes out of scope, so the content is on disk before the manager
    // reads it.
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
}

// A file that cannot be opened reads as empty, so the caller's comparison fails on the content.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestLocalFileManager : public TestBase
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        // This init() takes the place of the base class's slot, so the base setup must be called
        // here, before storeDir() is used.
        TestBase::init();
        m_files.setAppDirectory(storeDir());
    }

    void readAppDirectoryFindsAFolder()
    {
        // A new manager, because m_files has already been given a folder and would not show that
        // one is found.
        LocalFileManager files;
        MIRVEX_AWAIT(r, files.readAppDirectory());
        QVERIFY(files.appDirectory());
        QVERIFY(QDir(files.path()).exists());
    }

    void updateCreatesAMissingFile()
    {
        MIRVEX_AWAIT(r, m_files.updateJsonFile(QStringLiteral("en"), json::object{{"hello", "Hello"}, {"bye", "Bye"}}));
        QCOMPARE(readFile(storeDir() + QStringLiteral("/en.json")), QByteArray(R"({"hello":"Hello","bye":"Bye"})"));
    }

    void updateMergesOverExistingKeys()
    {
        writeFile(storeDir() + QStringLiteral("/de.json"), R"({"a":"1","b":"2"})");
        MIRVEX_AWAIT(r, m_files.updateJsonFile(QStringLiteral("de"), json::object{{"b", "new"}, {"c", "3"}}));
        // Key a is kept, b gets the new value in its old place and c is added at the end. The byte
        // comparison fixes this order too.
        QCOMPARE(readFile(storeDir() + QStringLiteral("/de.json")), QByteArray(R"({"a":"1","b":"new","c":"3"})"));
    }

    void updateWithForcedPath()
    {
        // The test does not create this folder itself; the update has to.
        const QString other = storeDir() + QStringLiteral("/lang");
        MIRVEX_AWAIT(r, m_files.updateJsonFile(QStringLiteral("fa"), json::object{{"k", "v"}}, other));
        QVERIFY(QFile::exists(other + QStringLiteral("/fa.json")));
    }

    void readFlattens()
    {
        // Nested keys are joined with underscores, lower-cased, and have dots and dashes replaced:
        // "A.b" holding "c-d" becomes a_b_c_d. Values turn into strings, with a list kept as its
        // JSON text and null as "null".
        writeFile(storeDir() + QStringLiteral("/n.json"), R"({"A.b":{"c-d":1},"list":[1,"x"],"flag":true,"n":null})");
        MIRVEX_AWAIT(r, m_files.readJsonFile(std::nullopt, QStringLiteral("n")));
        QCOMPARE(QString::fromStdString(json::serialize(**r->value)),
                 QStringLiteral("{\"a_b_c_d\":\"1\",\"list\":\"[1,\\\"x\\\"]\",\"flag\":\"true\",\"n\":\"null\"}"));
    }

    void badFilesReadAsNothingAndAreRewritten_data()
    {
        QTest::addColumn<QByteArray>("content");
        // The first two rows are valid JSON but not objects; the third is cut off.
        QTest::newRow("list") << QByteArray("[1,2]");
        QTest::newRow("text") << QByteArray("\"x\"");
        QTest::newRow("broken") << QByteArray("{\"a\":");
    }
    void badFilesReadAsNothingAndAreRewritten()
    {
        QFETCH(QByteArray, content);
        const QString path = storeDir() + QStringLiteral("/bad.json");
        writeFile(path, content);
        MIRVEX_AWAIT(r, m_files.readJsonFile(path));
        // The outer optional is the task's result, the inner one is empty when there is no usable
        // object.
        QVERIFY(!*r->value);
        // Nothing of the unusable content is merged, so the file ends up with the new key alone.
        MIRVEX_AWAIT(u, m_files.updateJsonFile(QStringLiteral("bad"), json::object{{"k", "v"}}));
        QCOMPARE(readFile(path), QByteArray(R"({"k":"v"})"));
    }

    void missingFileReadsAsNothing()
    {
        // A missing file is an empty result, not an error, unlike the refused names below.
        MIRVEX_AWAIT(r, m_files.readJsonFile(std::nullopt, QStringLiteral("none")));
        QVERIFY(!*r->value);
    }

    void fileNamesFromOutsideTextAreRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("parent") << "../escape";
        QTest::newRow("slash") << "sub/file";
        QTest::newRow("backslash") << "sub\\file";
        QTest::newRow("empty") << "";
    }
    void fileNamesFromOutsideTextAreRefused()
    {
        QFETCH(QString, name);
        // Both the write and the read must end in an error, so a bad name is not mistaken for a
        // missing file.
        auto w = startTask(m_files.updateJsonFile(name, json::object{{"k", "v"}}));
        QTRY_VERIFY(w->done);
        QVERIFY(w->error);
        auto r = startTask(m_files.readJsonFile(std::nullopt, name));
        QTRY_VERIFY(r->done);
        QVERIFY(r->error);
        // Looks where "../escape" would have landed, one level above the store folder.
        QVERIFY(!QFile::exists(QDir(storeDir()).absoluteFilePath(QStringLiteral("../escape.json"))));
    }

private:
    LocalFileManager m_files;
};

MIRVEX_TEST(TestLocalFileManager)
#include "tst_local_file_manager.moc"
