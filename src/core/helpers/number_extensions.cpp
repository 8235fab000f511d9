#include "core/helpers/number_extensions.h"

#include "core/helpers/decimal_text.h"

#include <QLocale>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

namespace mirvex {

namespace {

// Doubles are terminating decimals of at most ~1075 fraction digits, so this never cuts one.
constexpr int kAllDigits = 1100;

Decimal orZero(NumberExtensions::Num v)
{
    return NumberExtensions::toDecimal(v).value_or(Decimal(0));
}

// 10^n as an exact decimal; for negative n the double power of ten, replaced by 1 when it underflows to 0.
Decimal powerOfTen(int n)
{
    if (n >= 0) {
        mpz_class p;
        mpz_ui_pow_ui(p.get_mpz_t(), 10, static_cast<unsigned long>(n));
        return Decimal(mpq_class(p));
    }
    const auto p = Decimal::fromDouble(std::pow(10.0, n));
    if (!p || p->isZero())
        return Decimal(1);
    return *p;
}

// The shortest round-trip digits of a finite, non-zero double: value = ±0.d1d2…dn × 10^point.
struct ShortestDigits
{
    char digits[24];
    int count = 0;
    int point = 0;
    bool negative = false;
};

ShortestDigits shortestDigits(double v)
{
    ShortestDigits out;
    char buf[40];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    const char* p = buf;
    if (*p == '-') {
        out.negative = true;
        ++p;
    }
    for (; p < res.ptr && *p != 'e'; ++p) {
        if (*p != '.')
            out.digits[out.count++] = *p;
    }
    int exponent = 0;
    if (p < res.ptr)
        std::from_chars(p + (p[1] == '+' ? 2 : 1), res.ptr, exponent);
    out.point = exponent + 1;
    return out;
}

// Adds one unit in the last place of a digit string; returns the new length (a carry may add a digit).
int incrementDigits(char* digits, int count)
{
    for (int i = count - 1; i >= 0; --i) {
        if (digits[i] != '9') {
            ++digits[i];
            return count;
        }
        digits[i] = '0';
    }
    std::memmove(digits + 1, digits, static_cast<size_t>(count));
    digits[0] = '1';
    return count + 1;
}

// The double nearest to ±mantissa × 10^-scale.
double fromDigits(bool negative, const char* digits, int count, int scale)
{
    char buf[64];
    char* p = buf;
    if (negative)
        *p++ = '-';
    std::memcpy(p, digits, static_cast<size_t>(count));
    p += count;
    *p++ = 'e';
    *p++ = '-';
    p = std::to_chars(p, buf + sizeof buf, scale).ptr;
    double out = 0;
    std::from_chars(buf, p, out);
    return out;
}

enum class Cut
{
    Floor,
    HalfUp
};

// Cuts the value's shortest round-trip text to `digits` fraction digits: what exact arithmetic on that
// text gives, without leaving the digit string. Only for 0 <= digits <= 300.
double cutDigits(double v, int digits, Cut cut)
{
    if (!std::isfinite(v) || v == 0)
        return 0.0;
    ShortestDigits s = shortestDigits(v);
    const int keep = s.point + digits;
    if (keep >= s.count)
        return v; // nothing to cut: the text is the value
    bool up = false;
    if (cut == Cut::Floor)
        up = s.negative; // the shortest text ends in a non-zero digit, so something is cut
    else
        up = keep >= 0 && s.digits[keep] >= '5';
    if (keep <= 0) {
        if (!up)
            return 0.0;
        // The whole text lies below the last kept place: one unit of it.
        s.digits[0] = '1';
        return fromDigits(s.negative, s.digits, 1, digits);
    }
    int count = keep;
    if (up)
        count = incrementDigits(s.digits, count);
    return fromDigits(s.negative, s.digits, count, digits);
}

constexpr int kMaxCutDigits = 300;

// Cuts shortest digits to `n` fraction digits in place, exactly as decimal arithmetic on the text would: a
// value cut to nothing has no digits left.
void cutInPlace(ShortestDigits& s, int n, Cut cut)
{
    const int keep = s.point + n;
    if (s.count == 0 || keep >= s.count)
        return;
    const bool up = cut == Cut::Floor ? s.negative : (keep >= 0 && s.digits[keep] >= '5');
    if (keep <= 0) {
        if (!up) {
            s.count = 0;
            return;
        }
        s.digits[0] = '1';
        s.count = 1;
        s.point = 1 - n;
        return;
    }
    s.count = up ? incrementDigits(s.digits, keep) : keep;
    if (s.count > keep)
        ++s.point;
    // The digits end in a non-zero one, so that a later cut knows whether it cuts anything.
    while (s.count > 0 && s.digits[s.count - 1] == '0')
        --s.count;
}

// The digits written out with `n` fraction digits: padded with zeros, or up to the last non-zero one when
// trimmed (no point then for a whole number); the integer digits grouped by three when asked. A value with no
// digits left is written without a sign.
QString digitsText(const ShortestDigits& s, int n, bool grouped, bool trimmed)
{
    const int integerDigits = std::max(s.point, 0);
    const auto digitAt = [&s](int place) { // place 0 is the first digit after the point
        const int i = s.point + place;
        return i >= 0 && i < s.count ? s.digits[i] : '0';
    };
    std::string out;
    out.reserve(static_cast<size_t>(integerDigits + integerDigits / 3 + n + 4));
    if (s.negative && s.count > 0)
        out.push_back('-');
    if (integerDigits == 0)
        out.push_back('0');
    for (int i = 0; i < integerDigits; ++i) {
        if (grouped && i > 0 && (integerDigits - i) % 3 == 0)
            out.push_back(',');
        out.push_back(digitAt(i - integerDigits));
    }
    int last = n;
    if (trimmed) {
        last = 0;
        for (int j = 1; j <= n; ++j) {
            if (digitAt(j - 1) != '0')
                last = j;
        }
    }
    if (last > 0) {
        out.push_back('.');
        for (int j = 1; j <= last; ++j)
            out.push_back(digitAt(j - 1));
    }
    return QString::fromLatin1(out.data(), static_cast<qsizetype>(out.size()));
}

ShortestDigits digitsOf(double v)
{
    if (!std::isfinite(v) || v == 0)
        return ShortestDigits{};
    return shortestDigits(v);
}

// The value's shortest round-trip text cut to n fraction digits and written from those digits: the text never
// shows binary noise (1297860.1 never reads 1297860.1000000001) and a floored amount never reads above the value.
QString exactText(double v, int n, Cut cut, bool grouped, bool trimmed)
{
    ShortestDigits s = digitsOf(v);
    cutInPlace(s, n, cut);
    return digitsText(s, n, grouped, trimmed);
}

bool mantissaIsEven(double d)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &d, sizeof bits);
    return (bits & 1U) == 0;
}

} // namespace

std::optional<Decimal> NumberExtensions::toDecimal(Num v)
{
    if (!v)
        return std::nullopt;
    return Decimal::fromDouble(*v);
}

double NumberExtensions::toNearestDouble(const Decimal& value)
{
    const mpq_class& q = value.raw();
    // GMP truncates towards zero; step to the neighbour when that one is nearer.
    const double truncated = q.get_d();
    if (!std::isfinite(truncated))
        return truncated;
    const mpq_class exact(truncated);
    const int c = cmp(q, exact);
    if (c == 0)
        return truncated;
    const double other = std::nextafter(truncated, c > 0 ? HUGE_VAL : -HUGE_VAL);
    if (!std::isfinite(other))
        return truncated;
    const mpq_class otherExact(other);
    const mpq_class dTruncated = abs(q - exact);
    const mpq_class dOther = abs(q - otherExact);
    const int nearer = cmp(dOther, dTruncated);
    if (nearer < 0)
        return other;
    if (nearer > 0)
        return truncated;
    return mantissaIsEven(truncated) ? truncated : other;
}

QString NumberExtensions::fixed(double v, int digits)
{
    if (std::isnan(v))
        return QStringLiteral("NaN");
    if (std::isinf(v))
        return v > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    return exactText(v, std::clamp(digits, 0, 20), Cut::HalfUp, false, false);
}

std::optional<int> NumberExtensions::shownDigits(const ValueStringOptions& options)
{
    std::optional<int> d = options.coinDigit ? options.coinDigit : options.fraction;
    if (options.minFraction)
        d = std::max(d.value_or(*options.minFraction), *options.minFraction);
    if (d && *d > 20)
        d = 20;
    if (d && *d < 1)
        d = std::nullopt;
    return d;
}

namespace {

// fixed(cut value, n), the cut done on the value's own text where fixed shows every digit of it. As the rounded
// value does, no fraction digits floor.
QString cutFixed(NumberExtensions::Num v, int digits, Cut cut)
{
    if (digits < 0 || digits > 20)
        return NumberExtensions::fixed(cut == Cut::Floor ? NumberExtensions::flooredValue(v, digits)
                                                         : NumberExtensions::roundedValue(v, digits),
                                       digits);
    return exactText(v.value_or(0), digits, digits == 0 ? Cut::Floor : cut, false, false);
}

} // namespace

QString NumberExtensions::valueString(Num v, const ValueStringOptions& options)
{
    if (!v || *v == 0 || !std::isfinite(*v))
        return QStringLiteral("0");
    const std::optional<int> d = shownDigits(options);
    ShortestDigits s = shortestDigits(*v);
    // formatNumber on the digits: eight places up to 10^8, whole numbers above.
    if (!d || options.forceFormat)
        cutInPlace(s, *v > 100000000.0 ? 0 : 8, Cut::Floor);
    const int n = d.value_or(10);
    cutInPlace(s, n, options.isRound ? Cut::HalfUp : Cut::Floor);
    return digitsText(s, n, true, true);
}

QString NumberExtensions::valueStringExact(Num v, const ValueStringOptions& options)
{
    const std::optional<Decimal> parsed = toDecimal(v);
    return parsed ? DecimalText::valueString(*parsed, options) : QStringLiteral("0");
}

QString NumberExtensions::valueStringPercent(Num v)
{
    ValueStringOptions options;
    options.fraction = 2;
    return valueString(v, options);
}

QString NumberExtensions::valueStringWithoutComma(Num v)
{
    bool ok = false;
    double parsed = toSafeString(v).toDouble(&ok);
    if (!ok)
        parsed = 0;
    return deleteTrailingZeros(fixed(parsed, 10));
}

double NumberExtensions::flooredValue(Num v, int digits)
{
    if (!v)
        return 0.0;
    if (digits >= 0 && digits <= kMaxCutDigits)
        return cutDigits(*v, digits, Cut::Floor);
    return flooredValueExact(v, digits);
}

double NumberExtensions::roundedValue(Num v, int digits)
{
    if (!v || *v == 0 || !std::isfinite(*v))
        return 0;
    if (digits < 1)
        return std::floor(*v);
    if (digits <= kMaxCutDigits)
        return cutDigits(*v, digits, Cut::HalfUp);
    return roundedValueExact(v, digits);
}

double NumberExtensions::flooredValueExact(Num v, int digits)
{
    const Decimal p = powerOfTen(digits);
    const Decimal whole = (orZero(v) * p).rounded(0, Decimal::Rounding::Floor);
    return toNearestDouble(whole.dividedBy(p).value_or(Decimal(0)));
}

double NumberExtensions::roundedValueExact(Num v, int digits)
{
    if (!v || *v == 0 || !std::isfinite(*v))
        return 0;
    if (digits < 1)
        return std::floor(*v);
    const Decimal p = powerOfTen(digits);
    const Decimal whole = (orZero(v) * p).rounded(0, Decimal::Rounding::HalfUp);
    return toNearestDouble(whole.dividedBy(p).value_or(Decimal(0)));
}

double NumberExtensions::formatNumber(double v)
{
    const int n = safeDiv(v, 100000000.0) > 1 ? 0 : 8;
    bool ok = false;
    const double parsed = toStringAsFixedAndFlooredWithoutComma(v, n).toDouble(&ok);
    return ok ? parsed : 0;
}

QString NumberExtensions::toStringAsFixedAndFloored(Num v, int digits)
{
    return deleteTrailingZeros(thousandComma(cutFixed(v, digits, Cut::Floor)));
}

QString NumberExtensions::toStringAsFixedAndFlooredWithoutComma(Num v, int digits)
{
    return deleteTrailingZeros(cutFixed(v, digits, Cut::Floor));
}

QString NumberExtensions::toStringAsFixedAndRounded(Num v, int digits)
{
    return thousandComma(deleteTrailingZeros(cutFixed(v, digits, Cut::HalfUp)));
}

QString NumberExtensions::toStringAsFixedAndRoundedWithoutComma(Num v, int digits)
{
    return deleteTrailingZeros(cutFixed(v, digits, Cut::HalfUp));
}

QString NumberExtensions::toStringAsFixedWithoutComma(Num v, int digits)
{
    return deleteTrailingZeros(fixed(v.value_or(0), digits));
}

QString NumberExtensions::toStringAsFixedHelper(Num v, int digits)
{
    return thousandComma(deleteTrailingZeros(fixed(v.value_or(0), digits)));
}

QString NumberExtensions::toStringAsFixedAndRoundedWithK(Num v)
{
    return withK(deleteTrailingZeros(cutFixed(v, 4, Cut::HalfUp)));
}

int NumberExtensions::digitNum(Num v)
{
    const auto d = toDecimal(v);
    return d ? d->scale(kAllDigits) : 0;
}

QString NumberExtensions::toSafeString(Num v)
{
    const auto d = toDecimal(v);
    return d ? d->toString(kAllDigits) : QStringLiteral("null");
}

QString NumberExtensions::withUnit(Num v)
{
    if (!v || !std::isfinite(*v))
        return {};
    const QLocale locale;
    const QString code = locale.currencySymbol(QLocale::CurrencyIsoCode);
    const double a = std::abs(*v);
    static constexpr std::array<std::pair<double, char>, 4> kUnits{{{1e12, 'T'}, {1e9, 'B'}, {1e6, 'M'}, {1e3, 'K'}}};
    QString body;
    for (const auto& [size, suffix] : kUnits) {
        if (a >= size) {
            const double scaled = a / size;
            // Three significant digits, as compact formats show them.
            const int decimals = scaled >= 100 ? 0 : (scaled >= 10 ? 1 : 2);
            body = deleteTrailingZeros(fixed(scaled, decimals)) + QLatin1Char(suffix);
            break;
        }
    }
    if (body.isEmpty())
        body = fixed(a, 2);
    return (*v < 0 ? QStringLiteral("-") : QString()) + code + body;
}

double NumberExtensions::safeSum(Num v, Num x)
{
    return toNearestDouble(orZero(v) + orZero(x));
}

double NumberExtensions::safeSub(Num v, Num x)
{
    return toNearestDouble(orZero(v) - orZero(x));
}

double NumberExtensions::safeMultiply(Num v, Num x)
{
    return toNearestDouble(orZero(x) * orZero(v));
}

double NumberExtensions::safeDiv(Num v, Num x)
{
    const auto q = orZero(v).dividedBy(orZero(x));
    return q ? toNearestDouble(*q) : 0.0;
}

QString NumberExtensions::safeSubStr(Num v, Num x)
{
    return deleteTrailingZeros(thousandComma((orZero(v) - orZero(x)).toString(kAllDigits)));
}

QString NumberExtensions::safeMultiplyStr(Num v)
{
    const QString text = (Decimal(100) * orZero(v)).toFixed(2, Decimal::Rounding::HalfUp);
    return deleteTrailingZeros(thousandComma(text));
}

QString NumberExtensions::thousandComma(const QString& text, std::optional<int> fraction)
{
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    const qsizetype p = dot < 0 ? text.size() : dot;
    QString integerPart = text.left(p);
    QString fractionPart = text.mid(p);

    QString sign;
    if (integerPart.startsWith(QLatin1Char('-')) || integerPart.startsWith(QLatin1Char('+'))) {
        sign = integerPart.left(1);
        integerPart.remove(0, 1);
    }
    QString grouped;
    grouped.reserve(integerPart.size() + integerPart.size() / 3);
    int count = 0;
    for (qsizetype i = integerPart.size() - 1; i >= 0; --i) {
        grouped.prepend(integerPart.at(i));
        ++count;
        if (count % 3 == 0 && i > 0)
            grouped.prepend(QLatin1Char(','));
    }

    if (!fractionPart.isEmpty()) {
        const qsizetype keep = fraction ? std::max(*fraction, 0) : fractionPart.size() - 1;
        fractionPart.truncate(keep + 1);
        while (fractionPart.endsWith(QLatin1Char('0')))
            fractionPart.chop(1);
        if (fractionPart == QLatin1String("."))
            fractionPart.clear();
    }
    return sign + grouped + fractionPart;
}

QString NumberExtensions::deleteTrailingZeros(const QString& text)
{
    if (!text.contains(QLatin1Char('.')))
        return text;
    // Removes each run of points then zeros that no ASCII digit follows on its line. Runs on every formatted
    // number, so a plain scan: a regular expression here cost more than the formatting itself.
    const qsizetype n = text.size();
    const QChar* c = text.constData();
    const auto isDigit = [](QChar ch) { return ch.unicode() >= u'0' && ch.unicode() <= u'9'; };
    // digitAhead[i]: a digit at i or after it before the next line feed.
    QVarLengthArray<bool, 64> digitAhead(n + 1);
    digitAhead[n] = false;
    for (qsizetype i = n - 1; i >= 0; --i)
        digitAhead[i] = c[i] != u'\n' && (isDigit(c[i]) || digitAhead[i + 1]);
    QString out;
    qsizetype copied = 0;
    qsizetype i = 0;
    while (i < n) {
        if (c[i] != u'.' && c[i] != u'0') {
            ++i;
            continue;
        }
        qsizetype j = i;
        while (j < n && c[j] == u'.')
            ++j;
        qsizetype k = j;
        while (k < n && c[k] == u'0')
            ++k;
        if (k > j && !digitAhead[k]) {
            out.append(c + copied, i - copied);
            copied = k;
        }
        // A later start inside the same run ends at the same place: it fails or matches alike.
        i = k;
    }
    if (copied == 0)
        return text;
    out.append(c + copied, n - copied);
    return out;
}

QString NumberExtensions::withK(const QString& text)
{
    bool ok = false;
    double x = text.toDouble(&ok);
    if (!ok)
        x = 0;
    if (x >= 1000)
        return fixed(x / 1000, 1) + QLatin1Char('K');
    return text;
}

} // namespace mirvex
