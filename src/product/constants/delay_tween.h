#pragma once

#include <cmath>
#include <numbers>

namespace mirvex {

// A tween that pulses once per cycle of its animation, shifted by its delay (the loading dots).
struct DelayTween
{
    double begin = 0;
    double end = 1;
    double delay = 0;

    [[nodiscard]] double lerp(double t) const
    {
        const double s = (std::sin(2 * std::numbers::pi * (t - delay)) + 1) / 2;
        return begin + (end - begin) * s;
    }
    // The value at the animation's current value.
    [[nodiscard]] double evaluate(double animationValue) const { return lerp(animationValue); }
};

} // namespace mirvex
