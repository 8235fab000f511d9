#pragma once

#include <QColor>
#include <QString>

#include <optional>

namespace mirvex {

class TypeConversions
{
public:
    // "#RRGGBB" (opaque), "#AARRGGBB", "0xAARRGGBB" or a decimal number: the colour of the value's low 32 bits
    // read as ARGB. Nothing when the text is not such a number.
    [[nodiscard]] static std::optional<QColor> toColor(const QString& text);

    // The first of `values` whose name equals `text` without regard to case. `nameOf` gives a value's name.
    template <class Range, class NameOf>
    [[nodiscard]] static auto toEnum(const std::optional<QString>& text, const Range& values, NameOf nameOf)
        -> std::optional<std::decay_t<decltype(*std::begin(values))>>
    {
        if (!text)
            return std::nullopt;
        const QString wanted = text->toLower();
        for (const auto& v : values) {
            if (QString(nameOf(v)).toLower() == wanted)
                return v;
        }
        return std::nullopt;
    }
};

} // namespace mirvex
