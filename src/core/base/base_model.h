#pragma once

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>

#include <boost/json.hpp>

#include <chrono>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace mirvex {

namespace json = boost::json;

// A JSON value of the wrong kind where a model needs a fixed one (a list element that is not an object). It is
// not swallowed by the per-element recovery of embeddedListFromJson, so it reaches whoever decodes the answer.
class JsonTypeError : public std::invalid_argument
{
public:
    using std::invalid_argument::invalid_argument;
};

// The lenient converters every model reads its JSON fields through. A model is a value type with
//   static T fromJson(const json::object&);  json::object toJson() const;  bool operator==(const T&) const;
// "Nothing" is a missing member or JSON null.
namespace BaseModel {

// The member `key` of `object`, or JSON null when it is missing.
[[nodiscard]] const json::value& field(const json::object& object, std::string_view key);

// The conversion table: T is one of QString, qint64, int, double, bool, QDateTime, QColor,
// std::chrono::milliseconds, json::array, json::object.
template <class T> [[nodiscard]] std::optional<T> getByType(const json::value& value);

// A nullable target: a value of exactly that JSON type passes; anything else gives nothing.
template <class T> [[nodiscard]] std::optional<T> getNullable(const json::value& value);

template <class T> [[nodiscard]] T getWithDefault(const json::value& value, T defaultValue)
{
    auto v = getByType<T>(value);
    return v ? *v : std::move(defaultValue);
}

// Elements: QString (each element's text form), or qint64 / int / double (each element read leniently; one that
// gives nothing is left out — with std::optional<qint64> / std::optional<double> it is kept as nothing instead).
template <class T> [[nodiscard]] QList<T> getList(const json::value& value);

// The model's fromJson of the value when it is an object, else the given default.
template <class M> [[nodiscard]] M embeddedModelFromJson(const json::value& value, const M& model)
{
    if (value.is_object())
        return M::fromJson(value.as_object());
    return model;
}

void logElementFailure(const char* what);

// A list of nested models. Not a list: empty. An element whose fromJson throws is logged and left out; an element
// that is not an object throws JsonTypeError (a std::invalid_argument).
template <class M> [[nodiscard]] QList<M> embeddedListFromJson(const json::value& value, const M& model)
{
    Q_UNUSED(model);
    QList<M> out;
    if (!value.is_array())
        return out;
    const json::array& items = value.get_array();
    out.reserve(static_cast<qsizetype>(items.size()));
    for (const json::value& item : items) {
        if (!item.is_object())
            throw JsonTypeError("list element is not a JSON object");
        try {
            out.append(M::fromJson(item.get_object()));
        } catch (const JsonTypeError&) {
            throw;
        } catch (const std::exception& e) {
            logElementFailure(e.what());
        }
    }
    return out;
}

template <class M> [[nodiscard]] std::optional<json::object> embeddedModelToJson(const std::optional<M>& value)
{
    if (!value)
        return std::nullopt;
    return value->toJson();
}

template <class M> [[nodiscard]] json::array embeddedListToJson(const QList<M>& list)
{
    json::array out;
    out.reserve(static_cast<size_t>(list.size()));
    for (const M& m : list)
        out.emplace_back(m.toJson());
    return out;
}

// A field in its JSON text form: dates as UTC "yyyy-MM-ddTHH:mm:ssZ", colours as hex, numbers and bools as text.
[[nodiscard]] json::value primitiveToJson(const std::optional<QDateTime>& value);
[[nodiscard]] json::value primitiveToJson(const std::optional<QColor>& value);
[[nodiscard]] json::value primitiveToJson(const std::optional<QString>& value);
[[nodiscard]] json::value primitiveToJson(const std::optional<double>& value);
[[nodiscard]] json::value primitiveToJson(const std::optional<qint64>& value);
[[nodiscard]] json::value primitiveToJson(const std::optional<bool>& value);

// The generic text form of a JSON value (objects and lists without quotes, ", " between entries).
[[nodiscard]] QString textForm(const json::value& value);

// A double as the shortest text that reads back to it, with at least one fraction digit ("3.0"); exponent form
// ("1e+21", "1e-7") outside [1e-6, 1e21).
[[nodiscard]] QString doubleText(double value);

// JSON text as the exchange and our files write it: like json::serialize, but doubles in the doubleText form.
[[nodiscard]] QString jsonText(const json::value& value);

} // namespace BaseModel

// An answer without a fixed shape, held as it came.
struct AnyModel
{
    std::optional<json::object> data;

    static AnyModel fromJson(const json::object& object) { return AnyModel{object}; }
    [[nodiscard]] json::object toJson() const { return data.value_or(json::object{}); }
    bool operator==(const AnyModel&) const = default;
};

} // namespace mirvex
