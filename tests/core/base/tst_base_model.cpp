/*
 * Pins down how JSON values turn into Qt and C++ values and back, and which inputs give nothing, a
 * default or an exception. A large table runs through parse() and converted(), which brings every
 * target type to one optional text so that a single test body can compare them all. The smaller
 * tests cover the stricter nullable reading, defaults, lists and the text forms. Coin and Wallet
 * are small models for the embedded conversions, with Wallet holding a list of Coin so that errors
 * can also start one level deeper.
 */
#include "core/base/base_model.h"
#include "test_registry.h"

#include <QTest>
#include <QTimeZone>

using namespace mirvex;
using namespace mirvex::BaseModel;

namespace {

// JSON written with single quotes in the tests, for readability.
json::value parse(QString text)
{
    // Every apostrophe becomes a double quote, so a test text cannot contain one as data. The text
    // is taken by value because replace() changes it in place.
    return json::parse(text.replace(QLatin1Char('\''), QLatin1Char('"')).toStdString());
}

// A result of getByType in one comparable text form; nothing stays nothing.
std::optional<QString> converted(const QString& target, const json::value& v)
{
    // Prints the value if there is one and passes an empty optional on as empty, so "no result"
    // stays distinct from an empty text.
    auto show = [](const auto& r, auto print) -> std::optional<QString> {
        if (!r)
            return std::nullopt;
        return print(*r);
    };
    if (target == QLatin1String("int64"))
        return show(getByType<qint64>(v), [](qint64 x) { return QString::number(x); });
    if (target == QLatin1String("int"))
        return show(getByType<int>(v), [](int x) { return QString::number(x); });
    if (target == QLatin1String("double"))
        return show(getByType<double>(v), [](double x) { return doubleText(x); });
    if (target == QLatin1String("text"))
        return getByType<QString>(v);
    if (target == QLatin1String("bool"))
        return show(getByType<bool>(v), [](bool x) { return QString(x ? "true" : "false"); });
    if (target == QLatin1String("date"))
        return show(getByType<QDateTime>(v), [](const QDateTime& d) {
            // Converting to UTC would hide how the value was read, so the suffix records whether
            // it was local time.
            return d.toUTC().toString(Qt::ISODateWithMs) + (d.timeSpec() == Qt::LocalTime ? " local" : " utc");
        });
    if (target == QLatin1String("color"))
        return show(getByType<QColor>(v), [](const QColor& c) { return QString::number(c.rgba(), 16); });
    if (target == QLatin1String("duration"))
        return show(getByType<std::chrono::milliseconds>(v),
                    [](std::chrono::milliseconds ms) { return QString::number(ms.count()); });
    if (target == QLatin1String("list"))
        return show(getByType<json::array>(v), [](const json::array& a) { return textForm(a); });
    if (target == QLatin1String("object"))
        return show(getByType<json::object>(v), [](const json::object& o) { return textForm(o); });
    // A mistyped target must stop the run: returned as nothing, it would pass as success in every
    // row that expects nothing.
    qFatal("unknown target");
}

struct Coin
{
    QString name;
    int precision = 0;

    static Coin fromJson(const json::object& o)
    {
        // Lets a test make one element's conversion throw an ordinary runtime error on demand.
        if (o.contains("broken"))
            throw std::runtime_error("broken coin");
        // Missing or unconvertible members take the defaults, and precision may come as text: '8'
        // is read as 8.
        return {getWithDefault<QString>(field(o, "name"), QString()), getWithDefault<int>(field(o, "precision"), 0)};
    }
    [[nodiscard]] json::object toJson() const { return {{"name", name.toStdString()}, {"precision", precision}}; }
    bool operator==(const Coin&) const = default;
};

struct Wallet
{
    QList<Coin> coins;
    static Wallet fromJson(const json::object& o) { return {embeddedListFromJson(field(o, "coins"), Coin{})}; }
    [[nodiscard]] json::object toJson() const { return {{"coins", embeddedListToJson(coins)}}; }
    bool operator==(const Wallet&) const = default;
};

} // namespace

class TestBaseModel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void getByTypeTable_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("has");
        QTest::addColumn<QString>("expected");
        // A null expected text means that no result may come out. Rows that expect a value, even
        // an empty list printed as "[]", give a text.
        auto row = [](const char* name, const char* target, const char* json, const char* expected) {
            QTest::newRow(name) << target << json << (expected != nullptr) << QString(expected ? expected : "");
        };
        // integer
        row("int: numeric text", "int64", "'42'", "42");
        row("int: double truncated", "int64", "42.9", "42");
        // Truncation goes toward zero: -42.9 becomes -42, where rounding down would give -43.
        row("int: negative double toward zero", "int64", "-42.9", "-42");
        // Text is treated more strictly than a number: the number 42.9 is cut to 42, but the text
        // '42.9' is refused.
        row("int: fraction text", "int64", "'42.9'", nullptr);
        row("int: letters", "int64", "'4x'", nullptr);
        row("int: bool", "int64", "true", nullptr);
        row("int: null", "int64", "null", nullptr);
        row("int: padded text", "int64", "' 7 '", "7");
        row("int: beyond 32 bits as int64", "int64", "5000000000", "5000000000");
        // 5000000000 is above the int limit of 2147483647, so the result is nothing, not a wrapped
        // number.
        row("int: beyond 32 bits as int", "int", "5000000000", nullptr);
        row("int: object", "int64", "{'a':1}", nullptr);
        // decimal number
        row("double: integer", "double", "3", "3.0");
        row("double: text", "double", "'3.5'", "3.5");
        row("double: exponent text", "double", "'1e3'", "1000.0");
        row("double: letters", "double", "'abc'", nullptr);
        row("double: bool", "double", "false", nullptr);
        row("double: double", "double", "2.25", "2.25");
        // text
        row("text: integer", "text", "12", "12");
        // A whole double keeps its ".0", which tells it apart from the integer 12 above.
        row("text: whole double", "text", "3.0", "3.0");
        row("text: fraction", "text", "0.1", "0.1");
        row("text: large", "text", "1e21", "1e+21");
        // Plain digits are used up to here; from 1e21 on the exponent form takes over.
        row("text: below 1e21 stays plain", "text", "1e20", "100000000000000000000.0");
        // The lower end works the same way: 0.000001 is still plain, while 1.5e-7 gets an
        // exponent, without a padding zero.
        row("text: small", "text", "1.5e-7", "1.5e-7");
        row("text: 1e-6 still plain", "text", "0.000001", "0.000001");
        row("text: bool", "text", "true", "true");
        row("text: text", "text", "'hi'", "hi");
        row("text: null", "text", "null", nullptr);
        // This form is for reading, not for parsing: keys and texts lose their quotes. A null
        // inside is written out, although a null on its own gives nothing.
        row("text: object form", "text", "{'a':1,'b':'x','c':{'d':[1.5,null]}}", "{a: 1, b: x, c: {d: [1.5, null]}}");
        row("text: list form", "text", "[1,'a',true]", "[1, a, true]");
        // date-time
        row("date: UTC instant", "date", "'2024-10-25T08:05:09Z'", "2024-10-25T08:05:09.000Z utc");
        // The offset is taken off to reach UTC: 08:05:09.5 at +01:00 is 07:05:09.500.
        row("date: blank, fraction and offset", "date", "'2024-10-25 08:05:09.5+01:00'",
            "2024-10-25T07:05:09.500Z utc");
        // A negative offset is added instead: 08:05:09 plus 1:30 is 09:35:09.
        row("date: compact offset", "date", "'20241025T080509-0130'", "2024-10-25T09:35:09.000Z utc");
        // A bare number is not taken as seconds since the epoch.
        row("date: seconds number", "date", "1729843509", nullptr);
        row("date: words", "date", "'yesterday'", nullptr);
        row("date: month 13", "date", "'2024-13-01'", nullptr);
        // the exchange's own fixed form, which has a faster reader of its own
        row("date: fixed, micro fraction", "date", "'2024-10-25T08:05:09.123456Z'", "2024-10-25T08:05:09.123Z utc");
        // Fraction digits count from the left, so ".5" means 500 ms, not 5. In the row above, six
        // digits are cut to three.
        row("date: fixed, one fraction digit", "date", "'2024-10-25T08:05:09.5Z'", "2024-10-25T08:05:09.500Z utc");
        // The day is checked against the calendar; 30 February is refused, not rolled over into
        // March.
        row("date: fixed, 30 February", "date", "'2024-02-30T08:05:09Z'", nullptr);
        row("date: fixed, empty fraction", "date", "'2024-10-25T08:05:09.Z'", nullptr);
        row("date: fixed, trailing text", "date", "'2024-10-25T08:05:09Zx'", nullptr);
        row("date: fixed, letter in hour", "date", "'2024-10-25T0a:05:09Z'", nullptr);
        // boolean
        row("bool: bool", "bool", "true", "true");
        // Only a JSON boolean counts here; neither the text 'true' nor the number 1 is converted.
        row("bool: text true", "bool", "'true'", nullptr);
        row("bool: one", "bool", "1", nullptr);
        // colour, duration, list, object
        row("color: hex text", "color", "'#1A2B3C'", "ff1a2b3c");
        row("color: number", "color", "5", nullptr);
        row("duration: integer", "duration", "1500", "1500");
        row("duration: text", "duration", "'250'", "250");
        row("duration: fraction text", "duration", "'1.5'", nullptr);
        row("list: list", "list", "[1,2]", "[1, 2]");
        // Lists differ from the other targets: a value of the wrong kind gives an empty list, and
        // only null gives nothing. An object target given a list gives nothing.
        row("list: not a list gives an empty list", "list", "'x'", "[]");
        row("list: null", "list", "null", nullptr);
        row("object: object", "object", "{'a':1}", "{a: 1}");
        row("object: list", "object", "[1]", nullptr);
    }
    void getByTypeTable()
    {
        QFETCH(QString, target);
        QFETCH(QString, json);
        QFETCH(bool, has);
        QFETCH(QString, expected);
        const auto result = converted(target, parse(json));
        // Presence is compared first and a mismatch ends the test, so the result is only
        // dereferenced when it holds a value.
        QCOMPARE(result.has_value(), has);
        if (has)
            QCOMPARE(*result, expected);
    }

    void dateWithoutZoneIsLocal()
    {
        // A date alone means midnight local time on that day; no shift to UTC may move it to a
        // neighbouring date.
        const auto d = getByType<QDateTime>(parse("'2024-10-25'"));
        QVERIFY(d);
        QCOMPARE(d->timeSpec(), Qt::LocalTime);
        QCOMPARE(d->date(), QDate(2024, 10, 25));
        QCOMPARE(d->time(), QTime(0, 0));
        const auto t = getByType<QDateTime>(parse("'2024-10-25T08:05:09.25'"));
        QVERIFY(t);
        QCOMPARE(t->timeSpec(), Qt::LocalTime);
        QCOMPARE(t->time(), QTime(8, 5, 9, 250));
    }

    // getNullable takes a value only if its JSON kind already fits. The integer 3 is no double,
    // 3.0 is no qint64 and '42' stays a text, though getByType would convert all three.
    void nullableSkipsConversions()
    {
        QCOMPARE(getNullable<QString>(parse("12")), std::nullopt);
        QCOMPARE(getNullable<QString>(parse("'a'")), QString("a"));
        QCOMPARE(getNullable<double>(parse("3")), std::nullopt);
        QCOMPARE(getNullable<double>(parse("3.5")), 3.5);
        QCOMPARE(getNullable<qint64>(parse("3.0")), std::nullopt);
        QCOMPARE(getNullable<qint64>(parse("'42'")), std::nullopt);
        QCOMPARE(getNullable<qint64>(parse("42")), qint64(42));
        QCOMPARE(getNullable<qint64>(parse("null")), std::nullopt);
    }

    void defaultsAndMissingMembers()
    {
        const json::object o = parse("{'flag':'true','count':'7','name':null}").as_object();
        QCOMPARE(getWithDefault<QString>(field(o, "missing"), QString()), QString());
        // A member that is present but null takes the default, just like a missing one.
        QCOMPARE(getWithDefault<QString>(field(o, "name"), QStringLiteral("x")), QStringLiteral("x"));
        // The text 'true' does not convert to a boolean, so the default decides. The text '7'
        // below does convert and wins over its default.
        QCOMPARE(getWithDefault<bool>(field(o, "flag"), false), false);
        QCOMPARE(getWithDefault<int>(field(o, "count"), 0), 7);
        // A missing member reads as JSON null, which is what lets the calls above treat both cases
        // alike.
        QVERIFY(field(o, "missing").is_null());
    }

    void lists()
    {
        const json::value mixed = parse("[1,'a',2.0,null,{'k':'v'}]");
        // Inside a list of texts, null becomes the word "null" and keeps its place, whereas
        // getByType gives nothing for a null on its own.
        QCOMPARE(getList<QString>(mixed), (QList<QString>{"1", "a", "2.0", "null", "{k: v}"}));
        QVERIFY(getList<QString>(parse("{'a':1}")).isEmpty());
        const json::value numbers = parse("['1','x','3.5']");
        // Elements that do not convert are dropped, so positions may shift: 'x' and the fraction
        // text '3.5' both go, leaving just 1.
        QCOMPARE(getList<qint64>(numbers), (QList<qint64>{1}));
        QCOMPARE(getList<double>(numbers), (QList<double>{1.0, 3.5}));
        // With an optional element type nothing is dropped; each failure leaves an empty entry, so
        // indexes still match the source.
        QCOMPARE(getList<std::optional<qint64>>(numbers),
                 (QList<std::optional<qint64>>{1, std::nullopt, std::nullopt}));
    }

    void embeddedModel()
    {
        const Coin fallback{"none", -1};
        // A list is not an object, even if it holds a fitting one, so the fallback comes back
        // whole.
        QCOMPARE(embeddedModelFromJson(parse("[{'name':'BTC'}]"), fallback), fallback);
        QCOMPARE(embeddedModelFromJson(json::value(), fallback), fallback);
        QCOMPARE(embeddedModelFromJson(parse("{'name':'BTC','precision':'8'}"), fallback), (Coin{"BTC", 8}));
        // No model gives an empty optional, not a JSON null or an empty object.
        QCOMPARE(embeddedModelToJson(std::optional<Coin>{}), std::nullopt);
        QCOMPARE(embeddedModelToJson(std::optional<Coin>(Coin{"ETH", 6})), (Coin{"ETH", 6}.toJson()));
    }

    void embeddedList()
    {
        QVERIFY(embeddedListFromJson(parse("{'name':'BTC'}"), Coin{}).isEmpty());
        QCOMPARE(embeddedListFromJson(parse("[{'name':'BTC'},{'name':'ETH'}]"), Coin{}),
                 (QList<Coin>{{"BTC", 0}, {"ETH", 0}}));
        // An element whose conversion throws is left out; the others come out.
        QCOMPARE(embeddedListFromJson(parse("[{'name':'BTC'},{'broken':1},{'name':'ETH'}]"), Coin{}),
                 (QList<Coin>{{"BTC", 0}, {"ETH", 0}}));
        const QList<Coin> coins{{"BTC", 8}, {"ETH", 6}};
        // Writing and reading back must return the same coins, in the same order.
        QCOMPARE(embeddedListFromJson(json::value(embeddedListToJson(coins)), Coin{}), coins);
    }

    void nonObjectElementFailsTheWholeConversion()
    {
        // The kind of exception matters. The runtime error of a broken coin skips that element,
        // but a non-object such as 'ETH' raises invalid_argument, which ends the whole conversion.
        // In the second case the 7 sits in a wallet's own list, and the outer list must let the
        // exception through.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 (void)embeddedListFromJson(parse("[{'name':'BTC'},'ETH']"), Coin{}));
        // Also from deeper down: the type failure is not one element's failure to skip.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 (void)embeddedListFromJson(parse("[{'coins':[{'name':'BTC'},7]}]"), Wallet{}));
    }

    void primitiveTexts()
    {
        // The zone is given in seconds, so 3600 is one hour east. 10:00:00.500 there is written as
        // 09:00:00Z: moved to UTC, with the milliseconds dropped.
        const QDateTime eastOfUtc(QDate(2024, 10, 25), QTime(10, 0, 0, 500), QTimeZone(3600));
        QCOMPARE(primitiveToJson(std::optional<QDateTime>(eastOfUtc)), json::value("2024-10-25T09:00:00Z"));
        // An absent value becomes JSON null; the present ones in this test, numbers and booleans
        // included, all become JSON text.
        QCOMPARE(primitiveToJson(std::optional<QDateTime>()), json::value());
        // All eight digits are written with alpha first, so transparency survives the round trip
        // checked at the end.
        QCOMPARE(primitiveToJson(std::optional<QColor>(QColor::fromRgba(0xFF0066B4))), json::value("0xff0066b4"));
        QCOMPARE(primitiveToJson(std::optional<double>(3)), json::value("3.0"));
        QCOMPARE(primitiveToJson(std::optional<qint64>(12)), json::value("12"));
        QCOMPARE(primitiveToJson(std::optional<bool>(false)), json::value("false"));
        QCOMPARE(primitiveToJson(std::optional<QString>("x")), json::value("x"));
        // The colour's text form reads back to the same colour.
        QCOMPARE(getByType<QColor>(primitiveToJson(std::optional<QColor>(QColor::fromRgba(0x80112233)))),
                 QColor::fromRgba(0x80112233));
    }

    void anyModel()
    {
        QCOMPARE(AnyModel{}.toJson(), json::object{});
        const json::object o = parse("{'z':1,'a':[2]}").as_object();
        const json::object back = AnyModel::fromJson(o).toJson();
        QCOMPARE(back, o);
        // The order of members is checked on its own: "z" was written first and must stay ahead of
        // "a".
        QCOMPARE(back.begin()->key(), json::string_view("z"));
    }

    void doubleTexts()
    {
        // The double is written with 17 significant digits, 12345678901234568, and filled up with
        // zeros, so the last digits differ from the literal.
        QCOMPARE(doubleText(123456789012345678000.0), QString("123456789012345680000.0"));
        QCOMPARE(doubleText(-0.5), QString("-0.5"));
        QCOMPARE(doubleText(1e-7), QString("1e-7"));
        // A positive exponent carries its plus sign, and the sign of the number itself is kept.
        QCOMPARE(doubleText(-2.5e30), QString("-2.5e+30"));
        QCOMPARE(doubleText(100), QString("100.0"));
    }

    void jsonTextKeepsDoublesReadable()
    {
        // The text must come back character for character: 2.0 may not shrink to 2, the inner
        // quotes stay escaped, and null and the member order are kept.
        const QString text = QStringLiteral("{\"a\":[1,2.0,\"x\\\"y\"],\"b\":null}");
        QCOMPARE(jsonText(parse(text)), text);
    }
};

MIRVEX_TEST(TestBaseModel)

#include "tst_base_model.moc"
