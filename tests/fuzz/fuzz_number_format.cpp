// The amount, price and percentage texts, from any double the exchange can send and any precision a catalogue
// entry can give.
#include "fuzz_support.h"

#include "core/helpers/number_extensions.h"

#include <cstring>

namespace {

// Moves the caller's pointer and size past what it used: nine bytes for a full number, otherwise
// only the kind byte. A kind divisible by 8 stands for a missing number.
std::optional<double> takeNumber(const std::uint8_t*& data, std::size_t& size)
{
    if (size < 1)
        return std::nullopt;
    const std::uint8_t kind = *data++;
    --size;
    if (kind % 8 == 0)
        return std::nullopt;
    double value = 0;
    // Too few bytes are left for a double, so the kind byte makes a small one: 9 gives 9 / 7.0,
    // about 1.29. The remaining bytes stay for the next take.
    if (size < sizeof value)
        return static_cast<double>(kind) / 7.0;
    // Copying the bytes avoids a misaligned read, and any bit pattern can come out, NaN and the
    // infinities included.
    std::memcpy(&value, data, sizeof value);
    data += sizeof value;
    size -= sizeof value;
    return value;
}

// Gives 0 to 31, or 2 once the input is used up, and moves the caller's pointer and size like
// takeNumber.
int takeDigits(const std::uint8_t*& data, std::size_t& size)
{
    if (size < 1)
        return 2;
    --size;
    return *data++ % 32;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace mirvex;
    using N = NumberExtensions;
    // Each take starts where the last one stopped, so the order of these statements is the input's
    // layout; reordering them gives saved inputs another meaning.
    const auto v = takeNumber(data, size);
    const auto x = takeNumber(data, size);
    const int digits = takeDigits(data, size);
    const int coin = takeDigits(data, size);
    const int fraction = takeDigits(data, size);
    const std::uint8_t flags = size > 0 ? (--size, *data++) : 0;
    // Each flag bit sets one option on its own, so options left unset are tried in every mix.
    ValueStringOptions options;
    if (flags & 1)
        options.coinDigit = coin;
    if (flags & 2)
        options.fraction = fraction;
    // Halving keeps the minimum at or below the fraction when both are set. With flag 4 but not
    // flag 2, a fraction of 9 gives a minimum of 4 and no fraction.
    if (flags & 4)
        options.minFraction = fraction / 2;
    options.isRound = flags & 8;
    options.forceFormat = flags & 16;

    (void)N::toDecimal(v);
    (void)N::fixed(v.value_or(0), digits);
    (void)N::valueString(v, options);
    (void)N::valueStringExact(v, options);
    (void)N::valueStringPercent(v);
    (void)N::valueStringWithoutComma(v);
    (void)N::flooredValue(v, digits);
    (void)N::roundedValue(v, digits);
    (void)N::flooredValueExact(v, digits);
    (void)N::roundedValueExact(v, digits);
    (void)N::formatNumber(v.value_or(0));
    (void)N::toStringAsFixedAndFloored(v, digits);
    (void)N::toStringAsFixedAndFlooredWithoutComma(v, digits);
    (void)N::toStringAsFixedAndRounded(v, digits);
    (void)N::toStringAsFixedAndRoundedWithoutComma(v, digits);
    (void)N::toStringAsFixedWithoutComma(v, digits);
    (void)N::toStringAsFixedHelper(v, digits);
    (void)N::toStringAsFixedAndRoundedWithK(v);
    (void)N::digitNum(v);
    (void)N::toSafeString(v);
    (void)N::withUnit(v);
    (void)N::safeSum(v, x);
    (void)N::safeSub(v, x);
    (void)N::safeMultiply(v, x);
    (void)N::safeDiv(v, x);
    (void)N::safeSubStr(v, x);
    (void)N::safeMultiplyStr(v);
    // The text helpers get the rest of the input as it is.
    const QString text = fuzz::text(data, size);
    (void)N::thousandComma(text);
    (void)N::thousandComma(text, fraction);
    (void)N::deleteTrailingZeros(text);
    (void)N::withK(text);
    return 0;
}
