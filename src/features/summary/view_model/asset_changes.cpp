#include "features/summary/view_model/asset_changes.h"

#include "core/base/clock.h"
#include "core/base/decimal.h"
#include "core/helpers/number_extensions.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace mirvex::AssetChanges {

namespace {

__extension__ typedef unsigned __int128 WideUnsigned;
__extension__ typedef __int128 WideSigned;

constexpr qint64 kDayMs = 24LL * 3600 * 1000;
constexpr int kMaxScale = 30;
// Aligned prices stay below this, so a hundred times their difference fits the signed type.
constexpr WideUnsigned kAlignedLimit = WideUnsigned(1) << 100;

constexpr std::array<WideUnsigned, kMaxScale + 1> kPowersOfTen = [] {
    std::array<WideUnsigned, kMaxScale + 1> out{};
    WideUnsigned p = 1;
    for (auto& v : out) {
        v = p;
        p *= 10;
    }
    return out;
}();

// A price as its shortest round-trip text reads: ±mantissa × 10^exponent. A missing or non-finite price is 0, as
// the decimal path reads it.
struct ShortPrice
{
    std::optional<double> raw;
    std::uint64_t mantissa = 0;
    int exponent = 0;
    bool negative = false;
};

ShortPrice shortPrice(std::optional<double> value)
{
    ShortPrice out;
    out.raw = value;
    if (!value || !std::isfinite(*value))
        return out;
    char buf[48];
    const auto res = std::to_chars(buf, buf + sizeof buf, *value, std::chars_format::scientific);
    const char* p = buf;
    if (p < res.ptr && *p == '-') {
        out.negative = true;
        ++p;
    }
    int fraction = 0;
    bool afterPoint = false;
    for (; p < res.ptr && *p != 'e'; ++p) {
        if (*p == '.') {
            afterPoint = true;
            continue;
        }
        out.mantissa = out.mantissa * 10 + static_cast<std::uint64_t>(*p - '0');
        fraction += afterPoint ? 1 : 0;
    }
    int exponent = 0;
    if (p < res.ptr) {
        ++p;
        if (p < res.ptr && *p == '+')
            ++p;
        std::from_chars(p, res.ptr, exponent);
    }
    out.exponent = exponent - fraction;
    return out;
}

int bitLength(WideUnsigned v)
{
    const auto high = static_cast<std::uint64_t>(v >> 64);
    return high != 0 ? 64 + std::bit_width(high) : std::bit_width(static_cast<std::uint64_t>(v));
}

std::optional<WideUnsigned> aligned(std::uint64_t mantissa, int scale)
{
    if (scale > kMaxScale)
        return std::nullopt;
    const WideUnsigned p = kPowersOfTen[static_cast<std::size_t>(scale)];
    if (mantissa != 0 && WideUnsigned(mantissa) > kAlignedLimit / p)
        return std::nullopt;
    return WideUnsigned(mantissa) * p;
}

// The same value through exact rationals, for prices too far apart in scale for the integer path.
double rationalPercent(const ShortPrice& start, const ShortPrice& end)
{
    const Decimal s = NumberExtensions::toDecimal(start.raw).value_or(Decimal{});
    const Decimal e = NumberExtensions::toDecimal(end.raw).value_or(Decimal{});
    const std::optional<Decimal> ratio = (e - s).dividedBy(s);
    return ratio ? NumberExtensions::toNearestDouble(*ratio * Decimal(100)) : 0.0;
}

// 100 × (end − start) / start with both prices brought to one decimal scale, so the quotient of two integers is
// rounded once: the top 55 or 56 bits of the quotient with any remainder folded into the lowest bit, which the
// conversion to double then rounds to nearest, ties to even.
double percentOf(const ShortPrice& start, const ShortPrice& end)
{
    if (start.mantissa == 0)
        return 0.0;
    const int base = std::min(start.exponent, end.exponent);
    const std::optional<WideUnsigned> s = aligned(start.mantissa, start.exponent - base);
    const std::optional<WideUnsigned> e = aligned(end.mantissa, end.exponent - base);
    if (!s || !e)
        return rationalPercent(start, end);
    const WideSigned signedStart = start.negative ? -static_cast<WideSigned>(*s) : static_cast<WideSigned>(*s);
    const WideSigned signedEnd = end.negative ? -static_cast<WideSigned>(*e) : static_cast<WideSigned>(*e);
    const WideSigned difference = (signedEnd - signedStart) * 100;
    if (difference == 0)
        return 0.0;
    const bool negative = (difference < 0) != start.negative;
    WideUnsigned num = difference < 0 ? static_cast<WideUnsigned>(-difference) : static_cast<WideUnsigned>(difference);
    WideUnsigned den = *s;
    const int shift = 55 - (bitLength(num) - bitLength(den));
    if (shift >= 0) {
        if (bitLength(num) + shift > 127)
            return rationalPercent(start, end);
        num <<= shift;
    } else {
        den <<= -shift;
    }
    const WideUnsigned quotient = num / den;
    const bool inexact = num % den != 0;
    const std::uint64_t bits = static_cast<std::uint64_t>(quotient) | (inexact ? 1U : 0U);
    const double magnitude = std::ldexp(static_cast<double>(bits), -shift);
    return negative ? -magnitude : magnitude;
}

} // namespace

double percent(std::optional<double> start, std::optional<double> end)
{
    return percentOf(shortPrice(start), shortPrice(end));
}

double change(const QList<ChartDataDetails>& points, QuicktradeChangeType period)
{
    return change(points, period, Clock::now().toMSecsSinceEpoch());
}

double change(const QList<ChartDataDetails>& points, QuicktradeChangeType period, qint64 nowMs)
{
    return changes(points, nowMs)[period == QuicktradeChangeType::h24 ? 0 : 1];
}

std::array<double, 2> changes(const QList<ChartDataDetails>& points, qint64 nowMs)
{
    if (points.isEmpty())
        return {0.0, 0.0};
    // Each window starts at the first point newer than its cut-off, or is the whole list when none is newer. The
    // pass reads every point without leaving early: a loop whose exit waits on each loaded time keeps one load in
    // flight at a time and ran three times slower on lists too large for the cache than reading all of them.
    const qint64 dayCutoff = nowMs - kDayMs;
    const qint64 weekCutoff = nowMs - 7 * kDayMs;
    qsizetype weekFirst = -1;
    qsizetype dayFirst = -1;
    for (qsizetype i = 0; i < points.size(); ++i) {
        const std::optional<QDateTime>& time = points.at(i).time;
        if (!time)
            continue;
        const qint64 ms = time->toMSecsSinceEpoch();
        if (weekFirst < 0 && ms > weekCutoff)
            weekFirst = i;
        if (dayFirst < 0 && ms > dayCutoff)
            dayFirst = i;
    }
    const ShortPrice end = shortPrice(points.constLast().price);
    return {percentOf(shortPrice(points.at(std::max<qsizetype>(dayFirst, 0)).price), end),
            percentOf(shortPrice(points.at(std::max<qsizetype>(weekFirst, 0)).price), end)};
}

} // namespace mirvex::AssetChanges
