#pragma once

#include <optional>

namespace mirvex {

// A number as whole units of 10^-scale, read from the double's shortest round-trip text: 0.37 is {37, 2}.
// Order-book levels fit easily; anything that does not (huge or very long values) is left to exact decimals.
struct ScaledValue
{
    __int128 units = 0;
    int scale = 0;

    static constexpr int kMaxScale = 30;

    [[nodiscard]] static std::optional<ScaledValue> fromDouble(double value);
    // The same value with more fraction digits; nothing on overflow.
    [[nodiscard]] std::optional<__int128> unitsAt(int newScale) const;
};

// units x 10^-scale to the nearest double, correctly rounded.
[[nodiscard]] double nearestDouble(__int128 units, int scale);

} // namespace mirvex
