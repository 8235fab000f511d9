#pragma once

#include "core/base/base_model.h"

#include <QList>
#include <QString>

#include <optional>

namespace mirvex {

class JsonHelpers
{
public:
    // A JSON list text as a list of T (QString, qint64, double, bool, json::value, json::object). Nothing for a
    // missing text, a text that is not JSON (logged) or JSON that is not a list. An element of another type
    // throws: that is a programming error of the caller.
    template <class T> [[nodiscard]] static std::optional<QList<T>> jsonListDecoder(const std::optional<QString>& text)
    {
        const auto array = decodeArray(text);
        if (!array)
            return std::nullopt;
        QList<T> out;
        out.reserve(static_cast<qsizetype>(array->size()));
        for (const json::value& v : *array) {
            if constexpr (std::is_same_v<T, QString>) {
                const json::string& s = v.as_string();
                out.append(QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())));
            } else if constexpr (std::is_same_v<T, json::value>) {
                out.append(v);
            } else if constexpr (std::is_same_v<T, json::object>) {
                out.append(v.as_object());
            } else {
                out.append(json::value_to<T>(v));
            }
        }
        return out;
    }

private:
    [[nodiscard]] static std::optional<json::array> decodeArray(const std::optional<QString>& text);
};

} // namespace mirvex
