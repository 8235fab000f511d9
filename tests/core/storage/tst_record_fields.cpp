/*
 * Checks that a FieldTable fills a record from a JSON object by key, whatever the order, gaps or
 * extra keys. Sample's static table ties JSON keys to members, and the tests parse a text, run
 * fromJson() through that table and compare each member. Two of its entries are special: one
 * shares a key with another field, the other is computed from the whole object.
 */
#include "test_registry.h"

#include "core/managers/storage/record_fields.h"

#include <QTest>

using namespace mirvex;
namespace json = boost::json;

namespace {

struct Sample
{
    std::optional<QString> name;
    std::optional<qint64> count;
    std::optional<double> price;
    std::optional<QString> alias; // read from the same key as name
    std::optional<qint64> keys;   // read from the whole object

    static const records::FieldTable<Sample>& fields()
    {
        using records::field;
        using T = Sample;
        // Built once, on the first call, and shared by all later ones. Both entries for "name"
        // receive the value, so one does not use up the key for the other.
        static const records::FieldTable<Sample> table{
            field(0, "name", &T::name),
            field(1, "count", &T::count),
            field(2, "price", &T::price),
            field(-1, "name", &T::alias),
            field(-1, {}, &T::keys).fromObject([](const json::object& o) -> std::optional<qint64> {
                // Counts keys the record does not know as well: {"count":"x","other":1} gives 2.
                return static_cast<qint64>(o.size());
            }),
        };
        return table;
    }
};

} // namespace

class TestRecordFields : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Whatever order the answer lists its keys in, with keys the record does not know between them, each field
    // gets its own value; an absent key reads as null.
    void readsKeysInAnyOrder_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("table order") << R"({"name":"a","count":3,"price":1.5})";
        QTest::newRow("reversed") << R"({"price":1.5,"count":3,"name":"a"})";
        QTest::newRow("unknown keys between") << R"({"x":1,"name":"a","y":[],"price":1.5,"z":{},"count":3})";
        QTest::newRow("duplicate key, last wins") << R"({"name":"b","count":3,"price":1.5,"name":"a"})";
    }
    void readsKeysInAnyOrder()
    {
        QFETCH(QString, text);
        const json::object o = json::parse(text.toStdString()).as_object();
        const Sample s = Sample::fields().fromJson(o);
        QCOMPARE(s.name, std::optional<QString>(QStringLiteral("a")));
        QCOMPARE(s.alias, std::optional<QString>(QStringLiteral("a")));
        QCOMPARE(s.count, std::optional<qint64>(3));
        QCOMPARE(s.price, std::optional<double>(1.5));
        // Compared with the parsed object's size because the rows differ: 3 in table order, 6 with
        // the unknown keys between.
        QCOMPARE(s.keys, std::optional<qint64>(static_cast<qint64>(o.size())));
    }

    void absentKeysReadAsNull()
    {
        const Sample absent = Sample::fields().fromJson(json::parse(R"({"count":"x","other":1})").as_object());
        const Sample null =
            Sample::fields().fromJson(json::parse(R"({"name":null,"count":"x","price":null})").as_object());
        // Only requires that a missing key and an explicit null read alike; the value a null text
        // turns into is not fixed here.
        QCOMPARE(absent.name, null.name);
        QCOMPARE(absent.alias, null.alias);
        QVERIFY(!absent.count); // a wrong type is no value either
        QVERIFY(!absent.price);
        QCOMPARE(absent.keys, std::optional<qint64>(2));
        const Sample empty = Sample::fields().fromJson({});
        QCOMPARE(empty.name, null.name);
        QVERIFY(!empty.count && !empty.price);
    }
};

MIRVEX_TEST(TestRecordFields)
#include "tst_record_fields.moc"
