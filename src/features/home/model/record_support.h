#pragma once

#include "core/base/base_model.h"
#include "core/helpers/number_extensions.h"
#include "core/helpers/string_extensions.h"
#include "core/managers/storage/record_fields.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <string_view>

// Small shared pieces of the exchange records: reading a field by kind, writing optional values back, and the
// null-text and code-matching rules every lookup uses.
namespace mirvex::records {

template <class T> [[nodiscard]] std::optional<T> read(const json::object& object, std::string_view key)
{
    return BaseModel::getByType<T>(BaseModel::field(object, key));
}

// A text field: a missing key or JSON null comes back as the text "null", never as none.
[[nodiscard]] inline std::optional<QString> readText(const json::object& object, std::string_view key)
{
    return textOrNullText(BaseModel::field(object, key));
}

// A field of any kind, held as it came (JSON null when missing).
[[nodiscard]] inline json::value readAny(const json::object& object, std::string_view key)
{
    return BaseModel::field(object, key);
}

// Both texts present and equal after lower-casing.
// Compared in place: the lookups run per keystroke and per trade, so no lower-cased copies.
[[nodiscard]] inline bool sameIgnoringCase(const std::optional<QString>& a, const std::optional<QString>& b)
{
    return a && b && a->compare(*b, Qt::CaseInsensitive) == 0;
}

[[nodiscard]] inline bool sameIgnoringCase(const std::optional<QString>& a, QLatin1String b)
{
    return a && a->compare(b, Qt::CaseInsensitive) == 0;
}

// Decimal places of a step such as 0.0001 (4); 0 for none and for whole numbers.
[[nodiscard]] inline int digitNum(const std::optional<double>& value)
{
    return NumberExtensions::digitNum(value);
}

} // namespace mirvex::records
