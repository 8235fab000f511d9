/*
 * Turns doubles into exact whole units of a power of ten and back, so that arithmetic between the
 * two steps is free of binary rounding. fromDouble reads a value's shortest decimal text, unitsAt
 * brings it to a finer scale so that values can be added as integers, and nearestDouble goes back
 * through text.
 */
#include "features/pro_trade/utils/scaled_value.h"

#include <charconv>
#include <cmath>

namespace mirvex {

namespace {

constexpr __int128 kLimit = static_cast<__int128>(1) << 120; // headroom for sums of a few thousand values

// The bound is tested before each step because signed overflow is undefined; on false, v may be
// partly scaled and must be dropped.
bool timesTen(__int128& v, int times)
{
    for (int i = 0; i < times; ++i) {
        if (v > kLimit / 10 || v < -kLimit / 10)
            return false;
        v *= 10;
    }
    return true;
}

} // namespace

std::optional<ScaledValue> ScaledValue::fromDouble(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    if (value == 0)
        return ScaledValue{};
    char buf[40];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    const char* p = buf;
    const bool negative = *p == '-';
    if (negative)
        ++p;
    __int128 units = 0;
    int digits = 0;
    for (; p < res.ptr && *p != 'e'; ++p) {
        if (*p == '.')
            continue;
        units = units * 10 + (*p - '0');
        ++digits;
    }
    int exponent = 0;
    // from_chars accepts a minus but no plus, so "e+" is skipped whole.
    if (p < res.ptr)
        std::from_chars(p + (p[1] == '+' ? 2 : 1), res.ptr, exponent);
    // d.ddd x 10^e has (digits - 1 - e) fraction digits.
    int scale = digits - 1 - exponent;
    // 1500 prints as 1.5e+03: 2 - 1 - 3 = -2, so 15 becomes 1500 at scale 0.
    if (scale < 0) {
        if (!timesTen(units, -scale))
            return std::nullopt;
        scale = 0;
    }
    if (scale > kMaxScale)
        return std::nullopt;
    return ScaledValue{negative ? -units : units, scale};
}

std::optional<__int128> ScaledValue::unitsAt(int newScale) const
{
    __int128 v = units;
    if (newScale < scale || !timesTen(v, newScale - scale))
        return std::nullopt;
    return v;
}

double nearestDouble(__int128 units, int scale)
{
    char buf[64];
    char* end = buf + sizeof buf;
    char* p = end;
    const bool negative = units < 0;
    // Negated as unsigned, since the lowest __int128 has no positive counterpart.
    unsigned __int128 u = negative ? -static_cast<unsigned __int128>(units) : static_cast<unsigned __int128>(units);
    do {
        *--p = static_cast<char>('0' + static_cast<int>(u % 10));
        u /= 10;
    } while (u != 0);
    if (negative)
        *--p = '-';
    char text[96];
    const size_t n = static_cast<size_t>(end - p);
    std::copy(p, end, text);
    char* t = text + n;
    *t++ = 'e';
    *t++ = '-';
    // {37, 2} gives "37e-2", parsed with a single rounding; the minus is already written, so scale
    // must not be negative.
    t = std::to_chars(t, text + sizeof text, scale).ptr;
    double out = 0;
    std::from_chars(text, t, out);
    return out;
}

} // namespace mirvex
