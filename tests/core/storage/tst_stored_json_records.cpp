#include "test_registry.h"

#include "core/managers/storage/record_fields.h"

#include <QTest>

#include <bit>
#include <functional>

using namespace mirvex;
namespace json = boost::json;

namespace {

// Records stored as their JSON form inside a stored record, two levels deep, and a list of them.
struct JsonDeep
{
    std::optional<QString> ref;

    static const records::FieldTable<JsonDeep>& fields()
    {
        static const records::FieldTable<JsonDeep> table{records::field(-1, "ref", &JsonDeep::ref)};
        return table;
    }
    static JsonDeep fromJson(const json::object& o) { return fields().fromJson(o); }
    [[nodiscard]] json::object toJson() const { return fields().toJson(*this); }
};

struct JsonInner
{
    std::optional<QString> ref;
    std::optional<qint64> count;
    std::optional<JsonDeep> deep;

    static const records::FieldTable<JsonInner>& fields()
    {
        using T = JsonInner;
        static const records::FieldTable<T> table{
            records::field(-1, "ref", &T::ref),
            records::field(-1, "count", &T::count),
            records::jsonNested(-1, "deep", &T::deep),
        };
        return table;
    }
    static JsonInner fromJson(const json::object& o) { return fields().fromJson(o); }
    [[nodiscard]] json::object toJson() const { return fields().toJson(*this); }
};

struct JsonTimed
{
    std::optional<QDateTime> at;
};

struct JsonOuter
{
    std::optional<JsonInner> inner;
    QList<JsonInner> items;

    static const records::FieldTable<JsonOuter>& fields()
    {
        using T = JsonOuter;
        static const records::FieldTable<T> table{
            records::jsonNested(0, "inner", &T::inner),
            records::jsonList(1, "items", &T::items),
        };
        return table;
    }
    [[nodiscard]] json::object toJson() const { return fields().toJson(*this); }
};

JsonOuter fromAnswer(const char* text)
{
    return JsonOuter::fields().fromJson(json::parse(text).as_object());
}

JsonOuter storedAndRead(const JsonOuter& value)
{
    BinaryWriter writer;
    JsonOuter::fields().write(writer, value);
    BinaryReader reader(writer.bytes());
    return JsonOuter::fields().read(reader);
}

using Probe = std::function<std::optional<QString>(const JsonOuter&)>;

} // namespace

Q_DECLARE_METATYPE(JsonOuter)
Q_DECLARE_METATYPE(Probe)

class TestStoredJsonRecords : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A record kept in the store as its JSON form reads back as it was written, however often: a text that was
    // none stays none (it must not come back as the text "null"), and the text "null" stays a text.
    void noneStaysNone_data()
    {
        QTest::addColumn<JsonOuter>("record");
        QTest::addColumn<Probe>("probe");
        QTest::addColumn<bool>("none");

        const Probe innerRef = [](const JsonOuter& o) { return o.inner ? o.inner->ref : QStringLiteral("<no inner>"); };
        const Probe deepRef = [](const JsonOuter& o) {
            return o.inner && o.inner->deep ? o.inner->deep->ref : QStringLiteral("<no deep>");
        };
        const Probe itemRef = [](const JsonOuter& o) {
            return o.items.size() == 2 ? o.items[1].ref : QStringLiteral("<%1 items>").arg(o.items.size());
        };

        JsonOuter made;
        made.inner = JsonInner{std::nullopt, 4, JsonDeep{}};
        made.items = {JsonInner{QStringLiteral("a"), 1, std::nullopt}, JsonInner{}};
        QTest::newRow("text none in a nested record") << made << innerRef << true;
        QTest::newRow("text none two levels down") << made << deepRef << true;
        QTest::newRow("text none in a list element") << made << itemRef << true;

        JsonOuter nullText = made;
        nullText.inner->ref = QStringLiteral("null");
        nullText.items[1].ref = QStringLiteral("null");
        QTest::newRow("the text null in a nested record") << nullText << innerRef << false;
        QTest::newRow("the text null in a list element") << nullText << itemRef << false;

        // An answer's nested record without its own nested record gets that record with every field none.
        QTest::newRow("nested record missing from the answer")
            << fromAnswer(R"({"inner": {"ref": "r", "count": 2}, "items": []})") << deepRef << true;
        QTest::newRow("nested record null in the answer")
            << fromAnswer(R"({"inner": {"ref": "r", "deep": null}, "items": []})") << deepRef << true;
        // An answer's missing text reads as the text "null", and keeps it.
        QTest::newRow("text null in the answer")
            << fromAnswer(R"({"inner": {"ref": null, "deep": {"ref": null}}, "items": []})") << deepRef << false;
    }
    void noneStaysNone()
    {
        QFETCH(JsonOuter, record);
        QFETCH(Probe, probe);
        QFETCH(bool, none);
        QCOMPARE(probe(record).has_value(), !none);
        JsonOuter value = record;
        for (int round = 1; round <= 3; ++round) {
            value = storedAndRead(value);
            QCOMPARE(probe(value), probe(record));
            QCOMPARE(json::serialize(value.toJson()), json::serialize(record.toJson()));
        }
    }

    // A real kept in a stored JSON form reads back bit for bit, and a UTC time keeps its "Z" (without it, it would
    // read back as local time).
    void realsAndTimesReadBackExactly_data()
    {
        QTest::addColumn<double>("real");
        QTest::newRow("seventeen digits") << 1.6999999999999997;
        QTest::newRow("one tenth") << 0.1;
        QTest::newRow("tiny") << 4.9406564584124654e-324;
        QTest::newRow("large") << 1.7976931348623157e308;
        QTest::newRow("negative") << -123456.78901234567;
    }
    void realsAndTimesReadBackExactly()
    {
        QFETCH(double, real);
        BinaryWriter writer;
        writeJson(writer, json::object{{"fee", real}});
        BinaryReader reader(writer.bytes());
        const double back = readJson(reader).as_object().at("fee").as_double();
        QCOMPARE(std::bit_cast<quint64>(back), std::bit_cast<quint64>(real));

        const auto fee = records::FieldTable<JsonTimed>{records::field(-1, "at", &JsonTimed::at)};
        const JsonTimed timed = fee.fromJson(json::parse(R"({"at": "2024-01-02T03:04:05.678Z"})").as_object());
        QCOMPARE(json::serialize(fee.toJson(timed)), std::string(R"({"at":"2024-01-02T03:04:05.678Z"})"));
    }

    // A stored list whose element is not a record makes the record unreadable, as any other damaged store entry.
    void aStoredListOfNonRecordsIsAFormatError()
    {
        BinaryWriter writer;
        writer.writeByte(1);
        writer.writeByte(1);
        writeJson(writer, json::array{1, 2});
        BinaryReader reader(writer.bytes());
        QVERIFY_THROWS_EXCEPTION(StoreFormatError, (void)JsonOuter::fields().read(reader));
    }
};

MIRVEX_TEST(TestStoredJsonRecords)
#include "tst_stored_json_records.moc"
