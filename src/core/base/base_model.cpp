/*
 * Converts between JSON values and the field types of the models, leniently on the way in and in
 * fixed text forms on the way out. A model picks a member with field and passes it to getByType,
 * getNullable or getList; text then goes through the parsers in the anonymous namespace, and whole
 * numbers through one range check in integerFrom. A value that cannot be converted gives nothing
 * or an empty list. Writing runs through primitiveToJson, textForm and jsonText, which share
 * doubleText and so spell a double alike.
 */
#include "core/base/base_model.h"

#include "core/helpers/type_conversions.h"

#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTimeZone>

#include <charconv>
#include <cmath>
#include <limits>

Q_LOGGING_CATEGORY(lcModel, "mirvex.model")

namespace mirvex::BaseModel {

namespace {

// One shared null that lives as long as the process, so that field can return a reference even for
// a missing key.
const json::value& nullValue()
{
    static const json::value v;
    return v;
}

QString fromUtf8(json::string_view s)
{
    // A string view need not end in a zero character, so its length is passed along; a zero inside
    // the text is kept too.
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

std::optional<qint64> parseInteger(const QString& text)
{
    bool ok = false;
    // Base 10 is fixed, so "0x1F" gives nothing and "010" is ten. "3.5" and numbers past the
    // qint64 range give nothing as well, although integerFrom does cut a JSON number 3.5 to 3.
    const qint64 v = text.trimmed().toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(v) : std::nullopt;
}

std::optional<double> parseDouble(const QString& text)
{
    const QString t = text.trimmed();
    // The three special names are compared exactly, case included. They are the spellings
    // doubleText writes, so its output reads back.
    if (t == QLatin1String("NaN"))
        return std::numeric_limits<double>::quiet_NaN();
    if (t == QLatin1String("Infinity") || t == QLatin1String("+Infinity"))
        return std::numeric_limits<double>::infinity();
    if (t == QLatin1String("-Infinity"))
        return -std::numeric_limits<double>::infinity();
    // Only plain decimal forms: QString::toDouble would also take "inf" and "nan" spelled other ways.
    static const QRegularExpression form(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    if (!form.match(t).hasMatch())
        return std::nullopt;
    // Text of the right form can still overflow: "1e999" sets ok to false and gives nothing
    // instead of infinity.
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

// ISO-8601 date with optional time: "T" or a blank between them, optional fraction and zone. A text with a zone
// gives a UTC instant, one without a zone a local time.
std::optional<QDateTime> parseDateTime(const QString& text)
{
    // Groups 1 to 3 are the date, 4 to 6 the time, 7 the fraction, 8 the whole zone, 9 to 11 its
    // sign, hours and minutes. The code below uses these numbers, so another capturing group would
    // shift them. Dashes and colons are optional: "20240102T0304" is 2 January 2024, 03:04.
    static const QRegularExpression iso(QStringLiteral("^([+-]?\\d{4,6})-?(\\d\\d)-?(\\d\\d)"
                                                       "(?:[T ](\\d\\d)(?::?(\\d\\d)(?::?(\\d\\d)(?:[.,](\\d+))?)?)?"
                                                       "( ?[zZ]| ?([-+])(\\d\\d)(?::?(\\d\\d))?)?)?$"));
    const auto m = iso.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    int ms = 0;
    if (m.hasCaptured(7)) {
        // Padded on the right and cut to three digits: "5" becomes "500", which is 500 ms, and
        // "123456" becomes "123".
        const QString fraction = (m.captured(7) + QStringLiteral("00")).left(3);
        ms = fraction.toInt();
    }
    // Groups that took no part in the match are empty and convert to 0, so a date alone means
    // midnight.
    const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt(), ms);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    if (!m.hasCaptured(8))
        return QDateTime(date, time, Qt::LocalTime);
    QDateTime utc(date, time, QTimeZone::utc());
    // Group 9 is set for a numeric offset but not for "Z", which needs no shift.
    if (m.hasCaptured(9)) {
        const int sign = m.captured(9) == QLatin1String("-") ? -1 : 1;
        const int offset = m.captured(10).toInt() * 3600 + m.captured(11).toInt() * 60;
        // A zone with a positive offset is ahead of UTC, so the offset is taken away:
        // "2024-01-01T00:30+02:00" has offset 7200 and becomes 2023-12-31 22:30 UTC.
        utc = utc.addSecs(-sign * offset);
    }
    return utc;
}

// The fixed form the exchange writes, "yyyy-MM-ddTHH:mm:ss[.f…][Z]", read without the general pattern; nothing
// when the text has another form (the caller then takes the general path).
std::optional<std::optional<QDateTime>> parseFixedDateTime(std::string_view s)
{
    // Reads count digits from position at, or gives -1 when one of them is not a digit. It does
    // not check bounds, so the length test below has to come before the first call.
    const auto digits = [&s](size_t at, size_t count) -> int {
        int v = 0;
        for (size_t i = at; i < at + count; ++i) {
            const char c = s[i];
            if (c < '0' || c > '9')
                return -1;
            v = v * 10 + (c - '0');
        }
        return v;
    };
    // 19 is the length up to and including the seconds. It is tested first because the fixed
    // positions after it are read without further checks.
    if (s.size() < 19 || s[4] != '-' || s[7] != '-' || (s[10] != 'T' && s[10] != ' ') || s[13] != ':' || s[16] != ':')
        return std::nullopt;
    const int year = digits(0, 4);
    const int month = digits(5, 2);
    const int day = digits(8, 2);
    const int hour = digits(11, 2);
    const int minute = digits(14, 2);
    const int second = digits(17, 2);
    if (year < 0 || month < 0 || day < 0 || hour < 0 || minute < 0 || second < 0)
        return std::nullopt;
    size_t at = 19;
    int ms = 0;
    if (at < s.size() && (s[at] == '.' || s[at] == ',')) {
        const size_t start = ++at;
        while (at < s.size() && s[at] >= '0' && s[at] <= '9')
            ++at;
        if (at == start)
            return std::nullopt;
        // Runs three times whatever the length of the fraction: ".5" goes 5, 50, 500, and
        // ".123456" stops at 123.
        for (size_t i = 0; i < 3; ++i)
            ms = ms * 10 + (start + i < at ? s[start + i] - '0' : 0);
    }
    bool utc = false;
    if (at < s.size() && (s[at] == 'Z' || s[at] == 'z')) {
        utc = true;
        ++at;
    }
    // Text left over, such as the offset "+02:00", is not part of the fixed form and is left to
    // the general pattern.
    if (at != s.size())
        return std::nullopt;
    const QDate date(year, month, day);
    const QTime time(hour, minute, second, ms);
    // The form fits but the day or time does not exist, as in 2024-02-30. The outer optional is
    // set and the inner one empty, so getByType answers nothing without trying parseDateTime as
    // well.
    if (!date.isValid() || !time.isValid())
        return std::optional<QDateTime>();
    if (!utc)
        return std::optional<QDateTime>(QDateTime(date, time, Qt::LocalTime));
    return std::optional<QDateTime>(QDateTime(date, time, QTimeZone::utc()));
}

// Brings numbers and digit strings to qint64 first, then checks the result against I, so that a
// value too large gives nothing instead of wrapping: 3000000000 passes as qint64 but gives nothing
// as int. A bool, list or object leaves wide empty and gives nothing.
template <class I> std::optional<I> integerFrom(const json::value& value)
{
    std::optional<qint64> wide;
    if (value.is_int64()) {
        wide = value.get_int64();
    } else if (value.is_uint64()) {
        // Checked before the cast below, which would turn a value above the qint64 maximum into a
        // negative one.
        if (value.get_uint64() > static_cast<std::uint64_t>(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        wide = static_cast<qint64>(value.get_uint64());
    } else if (value.is_double()) {
        // Cut toward zero: 3.9 gives 3 and -3.9 gives -3. NaN and the infinities come through
        // trunc unchanged and are refused by the next test, since casting them to an integer is
        // undefined.
        const double t = std::trunc(value.get_double());
        // 2^63 is the first double past the qint64 range.
        if (!std::isfinite(t) || t < -9223372036854775808.0 || t >= 9223372036854775808.0)
            return std::nullopt;
        wide = static_cast<qint64>(t);
    } else if (value.is_string()) {
        wide = parseInteger(fromUtf8(value.get_string()));
    }
    if (!wide || *wide < std::numeric_limits<I>::min() || *wide > std::numeric_limits<I>::max())
        return std::nullopt;
    return static_cast<I>(*wide);
}

} // namespace

// The reference points into object or to the shared null, so it must not be used after object is
// changed or gone.
const json::value& field(const json::object& object, std::string_view key)
{
    const auto it = object.find(key);
    return it == object.end() ? nullValue() : it->value();
}

// Null is settled first for every T, so the branches see a real value. They differ in what they
// accept: numbers are also read from strings and a QString takes any kind through textForm, while
// a colour or date needs a string and a bool needs a JSON bool.
template <class T> std::optional<T> getByType(const json::value& value)
{
    if (value.is_null())
        return std::nullopt;
    if constexpr (std::is_same_v<T, QColor>) {
        if (!value.is_string())
            return std::nullopt;
        return TypeConversions::toColor(fromUtf8(value.get_string()));
    } else if constexpr (std::is_same_v<T, QDateTime>) {
        if (!value.is_string())
            return std::nullopt;
        const json::string& text = value.get_string();
        if (auto fixed = parseFixedDateTime(std::string_view(text.data(), text.size())))
            return *fixed;
        return parseDateTime(fromUtf8(text));
    } else if constexpr (std::is_same_v<T, std::chrono::milliseconds>) {
        // A JSON double is refused here, although integerFrom would cut it to a whole number.
        if (value.is_int64() || value.is_uint64() || value.is_string()) {
            if (const auto ms = integerFrom<qint64>(value))
                return std::chrono::milliseconds(*ms);
        }
        return std::nullopt;
    } else if constexpr (std::is_same_v<T, double>) {
        if (value.is_double())
            return value.get_double();
        if (value.is_int64())
            return static_cast<double>(value.get_int64());
        if (value.is_uint64())
            return static_cast<double>(value.get_uint64());
        if (value.is_string())
            return parseDouble(fromUtf8(value.get_string()));
        return std::nullopt;
    } else if constexpr (std::is_same_v<T, qint64> || std::is_same_v<T, int>) {
        return integerFrom<T>(value);
    } else if constexpr (std::is_same_v<T, json::array>) {
        if (value.is_array())
            return value.get_array();
        // A wrong kind gives an empty list, not nothing. getWithDefault therefore falls back to
        // its default for null but not for, say, a string.
        return json::array{};
    } else if constexpr (std::is_same_v<T, json::object>) {
        if (value.is_object())
            return value.get_object();
        return std::nullopt;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (value.is_bool())
            return value.get_bool();
        return std::nullopt;
    } else if constexpr (std::is_same_v<T, QString>) {
        return textForm(value);
    } else {
        static_assert(sizeof(T) == 0, "no JSON conversion for this type");
    }
}

// Unlike getByType, this does not convert between kinds: the number 5 gives nothing as a QString,
// and also nothing as a double, because the parser holds it as an integer.
template <class T> std::optional<T> getNullable(const json::value& value)
{
    if constexpr (std::is_same_v<T, QString>) {
        if (value.is_string())
            return fromUtf8(value.get_string());
    } else if constexpr (std::is_same_v<T, double>) {
        if (value.is_double())
            return value.get_double();
    } else if constexpr (std::is_same_v<T, qint64> || std::is_same_v<T, int>) {
        // The kind test keeps out the doubles and strings integerFrom would accept. Its range
        // check still applies, so 3000000000 gives nothing as an int.
        if (value.is_int64() || value.is_uint64())
            return integerFrom<T>(value);
    } else if constexpr (std::is_same_v<T, bool>) {
        if (value.is_bool())
            return value.get_bool();
    } else {
        static_assert(sizeof(T) == 0, "no nullable JSON conversion for this type");
    }
    return std::nullopt;
}

template <class T> QList<T> getList(const json::value& value)
{
    QList<T> out;
    if (!value.is_array())
        return out;
    const json::array& items = value.get_array();
    out.reserve(static_cast<qsizetype>(items.size()));
    for (const json::value& item : items) {
        if constexpr (std::is_same_v<T, QString>) {
            // textForm is called directly, so a null element becomes the text "null", where
            // getByType would have given nothing.
            out.append(textForm(item));
        } else if constexpr (std::is_same_v<T, std::optional<qint64>> || std::is_same_v<T, std::optional<double>>) {
            // Elements without a value stay in, so positions match the JSON list: [1,"x",3] gives
            // 1, nothing, 3. The plain qint64 list below gives 1, 3.
            out.append(getByType<typename T::value_type>(item));
        } else if constexpr (std::is_same_v<T, qint64> || std::is_same_v<T, int> || std::is_same_v<T, double>) {
            if (const auto v = getByType<T>(item))
                out.append(*v);
        } else {
            static_assert(sizeof(T) == 0, "no list conversion for this type");
        }
    }
    return out;
}

// The template bodies stand in this source file, so other files can use just the types
// instantiated here. A new type needs its branch above and its line here; without the line the
// program does not link.
template std::optional<QString> getByType<QString>(const json::value&);
template std::optional<qint64> getByType<qint64>(const json::value&);
template std::optional<int> getByType<int>(const json::value&);
template std::optional<double> getByType<double>(const json::value&);
template std::optional<bool> getByType<bool>(const json::value&);
template std::optional<QDateTime> getByType<QDateTime>(const json::value&);
template std::optional<QColor> getByType<QColor>(const json::value&);
template std::optional<std::chrono::milliseconds> getByType<std::chrono::milliseconds>(const json::value&);
template std::optional<json::array> getByType<json::array>(const json::value&);
template std::optional<json::object> getByType<json::object>(const json::value&);

template std::optional<QString> getNullable<QString>(const json::value&);
template std::optional<qint64> getNullable<qint64>(const json::value&);
template std::optional<int> getNullable<int>(const json::value&);
template std::optional<double> getNullable<double>(const json::value&);
template std::optional<bool> getNullable<bool>(const json::value&);

template QList<QString> getList<QString>(const json::value&);
template QList<qint64> getList<qint64>(const json::value&);
template QList<int> getList<int>(const json::value&);
template QList<double> getList<double>(const json::value&);
template QList<std::optional<qint64>> getList<std::optional<qint64>>(const json::value&);
template QList<std::optional<double>> getList<std::optional<double>>(const json::value&);

void logElementFailure(const char* what)
{
    // Lets the templates in the header log without access to the category, which is defined here.
    qCDebug(lcModel) << what;
}

json::value primitiveToJson(const std::optional<QDateTime>& value)
{
    if (!value || !value->isValid())
        return nullptr;
    // Converted to UTC before formatting, because the Z is simply appended. The format has no
    // fraction, so 12:00:00.750 is written as 12:00:00Z.
    const QString text = value->toUTC().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss")) + QLatin1Char('Z');
    return json::string(text.toStdString());
}

json::value primitiveToJson(const std::optional<QColor>& value)
{
    if (!value)
        return nullptr;
    // rgba() holds alpha, red, green and blue in that order, so opaque red gives "0xffff0000".
    // Padding with zeros keeps eight digits when alpha is small.
    const QString text = QStringLiteral("0x%1").arg(value->rgba(), 8, 16, QLatin1Char('0'));
    return json::string(text.toStdString());
}

json::value primitiveToJson(const std::optional<QString>& value)
{
    if (!value)
        return nullptr;
    return json::string(value->toStdString());
}

json::value primitiveToJson(const std::optional<double>& value)
{
    if (!value)
        return nullptr;
    // Written as a JSON string, not a number: 3 becomes "3.0", which getByType<double> reads back.
    return json::string(doubleText(*value).toStdString());
}

json::value primitiveToJson(const std::optional<qint64>& value)
{
    if (!value)
        return nullptr;
    return json::string(std::to_string(*value));
}

json::value primitiveToJson(const std::optional<bool>& value)
{
    if (!value)
        return nullptr;
    return json::string(*value ? "true" : "false");
}

// Calls itself for nested values: {"a":[1,2.5]} gives "{a: [1, 2.5]}". Strings are neither quoted
// nor escaped, so the result cannot in general be parsed back; jsonText keeps the quotes.
QString textForm(const json::value& value)
{
    switch (value.kind()) {
    case json::kind::null:
        return QStringLiteral("null");
    case json::kind::bool_:
        return value.get_bool() ? QStringLiteral("true") : QStringLiteral("false");
    case json::kind::int64:
        return QString::number(value.get_int64());
    case json::kind::uint64:
        return QString::number(value.get_uint64());
    case json::kind::double_:
        return doubleText(value.get_double());
    case json::kind::string:
        return fromUtf8(value.get_string());
    case json::kind::array: {
        QStringList parts;
        for (const json::value& v : value.get_array())
            parts.append(textForm(v));
        return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
    case json::kind::object: {
        QStringList parts;
        for (const auto& kv : value.get_object())
            parts.append(fromUtf8(kv.key()) + QStringLiteral(": ") + textForm(kv.value()));
        return QLatin1Char('{') + parts.join(QStringLiteral(", ")) + QLatin1Char('}');
    }
    }
    return {};
}

QString doubleText(double value)
{
    // NaN and the infinities must leave before std::to_chars, whose "nan" and "inf" have no
    // exponent for the split below to find.
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    // Both zeros compare equal to 0, so the sign bit tells them apart.
    if (value == 0)
        return std::signbit(value) ? QStringLiteral("-0.0") : QStringLiteral("0.0");

    // Shortest round-trip digits, then placed like the usual number-to-text rule of script languages.
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    const std::string sci(buf, res.ptr);
    const auto ePos = sci.find('e');
    std::string mantissa = sci.substr(0, ePos);
    const int exponent = std::stoi(sci.substr(ePos + 1));
    const bool negative = mantissa.front() == '-';
    if (negative)
        mantissa.erase(0, 1);
    std::string digits;
    for (char c : mantissa) {
        if (c != '.')
            digits.push_back(c);
    }
    // k is the number of digits and n the place of the decimal point counted from the first digit.
    // 1500 is "1.5e+03" in scientific form: digits "15", k = 2, n = 4.
    const int k = static_cast<int>(digits.size());
    const int n = exponent + 1;
    std::string out;
    // Whole numbers: 1500 gets n - k = 2 zeros and then ".0".
    if (k <= n && n <= 21) {
        out = digits + std::string(static_cast<size_t>(n - k), '0') + ".0";
    } else if (0 < n && n <= 21) {
        // The point falls inside the digits: 12.5 has digits "125" and n = 2.
        out = digits.substr(0, static_cast<size_t>(n)) + "." + digits.substr(static_cast<size_t>(n));
    } else if (-6 < n && n <= 0) {
        // Below 1: 0.00125 has digits "125" and n = -2, so two zeros go between "0." and the
        // digits.
        out = "0.";
        out.append(static_cast<size_t>(-n), '0');
        out += digits;
    } else {
        // Appended piece by piece: GCC 12 at -O3 reads `"e+" + std::string` as a memcpy of unbounded size.
        out = digits.substr(0, 1);
        if (k > 1) {
            out += '.';
            out += digits.substr(1);
        }
        // With one digit before the point the exponent is n - 1: 1e-7 has n = -6 and ends in
        // "e-7".
        out += n - 1 >= 0 ? "e+" : "e-";
        out += std::to_string(std::abs(n - 1));
    }
    if (negative)
        out.insert(0, 1, '-');
    return QString::fromStdString(out);
}

// Lists and objects are walked here because a double nested in them would otherwise get the
// spelling of json::serialize. The remaining kinds go to json::serialize, which quotes and escapes
// strings.
QString jsonText(const json::value& value)
{
    switch (value.kind()) {
    case json::kind::double_:
        return doubleText(value.get_double());
    case json::kind::array: {
        QStringList parts;
        for (const json::value& v : value.get_array())
            parts.append(jsonText(v));
        return QLatin1Char('[') + parts.join(QLatin1Char(',')) + QLatin1Char(']');
    }
    case json::kind::object: {
        QStringList parts;
        // Keys are serialized as JSON strings so that quotes and control characters in them are
        // escaped.
        for (const auto& kv : value.get_object())
            parts.append(QString::fromStdString(json::serialize(json::string(kv.key()))) + QLatin1Char(':') +
                         jsonText(kv.value()));
        return QLatin1Char('{') + parts.join(QLatin1Char(',')) + QLatin1Char('}');
    }
    default:
        return QString::fromStdString(json::serialize(value));
    }
}

} // namespace mirvex::BaseModel
