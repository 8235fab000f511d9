/*
 * Converts a palette to and from JSON and merges two palettes, each by one loop over the Key
 * indices that pairs m_values with jsonKeys.
 */
#include "product/theme/kit/colors_response.h"

#include "core/helpers/type_conversions.h"

namespace mirvex {

ColorsResponse ColorsResponse::fromJson(const json::object& object)
{
    ColorsResponse palette;
    for (int i = 0; i < keyCount; ++i)
        palette.m_values.at(i) = BaseModel::getByType<QString>(BaseModel::field(object, jsonKeys.at(i)));
    return palette;
}

// Writes all 17 keys, including those of unset entries.
json::object ColorsResponse::toJson() const
{
    json::object out;
    for (int i = 0; i < keyCount; ++i)
        out[jsonKeys.at(i)] = BaseModel::primitiveToJson(m_values.at(i));
    return out;
}

ColorsResponse ColorsResponse::mergeWith(const ColorsResponse& other) const
{
    // Presence decides, not content: an empty text here still wins over the other palette's
    // "#202020".
    ColorsResponse merged;
    for (int i = 0; i < keyCount; ++i)
        merged.m_values.at(i) = m_values.at(i) ? m_values.at(i) : other.m_values.at(i);
    return merged;
}

std::optional<QColor> ColorsResponse::color(Key key) const
{
    const auto& t = m_values.at(key);
    if (!t)
        return std::nullopt;
    return TypeConversions::toColor(*t);
}

} // namespace mirvex
