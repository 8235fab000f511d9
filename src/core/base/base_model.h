#pragma once

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>

#include <boost/json.hpp>

#include <chrono>
#include <optional>
#include <string_view>

namespace mirvex {

namespace json = boost::json;

// The lenient converters every model reads its JSON fields through. A model is a value type with
//   static T fromJson(const json::object&);  json::object toJson() const;  bool operator==(const T&) const;
// "Nothing" is a missing member or JSON null.
namespace BaseModel {

// The member `key` of `object`, or JSON null when it is missing.
[[nodiscard]] const json::value& field(const json::object& object, std::string_view key);

// The conversion table: T is one of QString, qint64, int, double, bool, QDateTime, QColor,
// std::chrono::milliseconds, json::array, json::object.
template <class T>
[[nodiscard]] std::optional<T> getByType(const json::value& value);

// A nullable target: a value of exactly that JSON type passes; anything else gives nothing.
template <class T>
[[nodiscard]] std::optional<T> getNullable(const json::value& value);

template <class T>
[[nodiscard]] T getWithDefault(const json::value& value, T defaultValue)
{
    auto v = getByType<T>(value);
    return v ? *v : std::move(defaultValue);
}

template <class T>
[[nodiscard]] QList<T> getList(const json::value& value);

// The model's fromJson of the value when it is an object, else the given default.
template <class M>
[[nodiscard]] M embeddedModelFromJson(const json::value& value, const M& model)
{
    if (value.is_object())
        return M::fromJson(value.as_object());
    return model;
}

// A list of nested models; an element that is not an object throws std::invalid_argument.
template <class M>
[[nodiscard]] QList<M> embeddedListFromJson(const json::value& value, const M& model);

template <class M>
[[nodiscard]] json::array embeddedListToJson(const QList<M>& list)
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
