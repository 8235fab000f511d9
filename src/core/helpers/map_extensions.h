#pragma once

#include "core/base/base_model.h"

#include <QHash>
#include <QString>

#include <optional>
#include <string_view>

namespace mirvex {

// The value under key, when the map is there and holds the key.
[[nodiscard]] std::optional<json::value> safeGet(const json::object* map, std::string_view key);

// The value under key when it is there and of type T (QString, qint64, double, bool, json::object, json::array).
template <class T> [[nodiscard]] std::optional<T> safeTypedGet(const json::object* map, std::string_view key)
{
    if (!map)
        return std::nullopt;
    const auto it = map->find(key);
    if (it == map->end())
        return std::nullopt;
    const json::value& v = it->value();
    if constexpr (std::is_same_v<T, QString>) {
        if (v.is_string())
            return QString::fromUtf8(v.get_string().data(), static_cast<qsizetype>(v.get_string().size()));
    } else if constexpr (std::is_same_v<T, qint64>) {
        if (v.is_int64())
            return v.get_int64();
    } else if constexpr (std::is_same_v<T, double>) {
        if (v.is_double())
            return v.get_double();
    } else if constexpr (std::is_same_v<T, bool>) {
        if (v.is_bool())
            return v.get_bool();
    } else if constexpr (std::is_same_v<T, json::object>) {
        if (v.is_object())
            return v.get_object();
    } else if constexpr (std::is_same_v<T, json::array>) {
        if (v.is_array())
            return v.get_array();
    } else {
        static_assert(sizeof(T) == 0, "unsupported type");
    }
    return std::nullopt;
}

class MapConverter
{
public:
    // A flat map of text to text: nested keys joined with "_", keys lower-cased with "." and "-" turned into "_",
    // lists as their JSON text, other values as their printed text. Translation tables and our JSON files are
    // read through it.
    [[nodiscard]] static QHash<QString, QString> stringValued(const json::object& map, const QString& prefix = {});
    // The same flattening as a JSON object of texts, in the map's key order (for files written back).
    [[nodiscard]] static json::object stringValuedObject(const json::object& map, const QString& prefix = {});

private:
    template <class Put> static void flatten(const json::object& map, const QString& prefix, const Put& put);
};

} // namespace mirvex
