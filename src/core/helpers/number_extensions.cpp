#include "core/helpers/number_extensions.h"

#include <QLocale>
#include <QRegularExpression>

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
    if (v == 0)
        v = 0; // no "-0.00"
    digits = std::clamp(digits, 0, 20);
    std::array<char, 512> buf{};
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::fixed, digits);
    if (res.ec != std::errc())
        return QStringLiteral("0");
    return QString::fromLatin1(buf.data(), static_cast<int>(res.ptr - buf.data()));
}

QString NumberExtensions::valueString(Num v, const ValueStringOptions& options)
{
    if (!v || *v == 0)
        return QStringLiteral("0");
    std::optional<int> d = options.coinDigit ? options.coinDigit : options.fraction;
    if (options.minFraction)
        d = std::max(d.value_or(*options.minFraction), *options.minFraction);
    if (d && *d > 20)
        d = 20;
    if (d && *d < 1)
        d = std::nullopt;
    double value = *v;
    if (!d || options.forceFormat)
        value = formatNumber(value);
    const int n = d.value_or(10);
    const double w = options.isRound ? roundedValue(value, n) : flooredValue(value, n);
    return deleteTrailingZeros(thousandComma(fixed(w, n), d));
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
    const Decimal p = powerOfTen(digits);
    const Decimal whole = (orZero(v) * p).rounded(0, Decimal::Rounding::Floor);
    return toNearestDouble(whole.dividedBy(p).value_or(Decimal(0)));
}

double NumberExtensions::roundedValue(Num v, int digits)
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
    return deleteTrailingZeros(thousandComma(fixed(flooredValue(v, digits), digits)));
}

QString NumberExtensions::toStringAsFixedAndFlooredWithoutComma(Num v, int digits)
{
    return deleteTrailingZeros(fixed(flooredValue(v, digits), digits));
}

QString NumberExtensions::toStringAsFixedAndRounded(Num v, int digits)
{
    return thousandComma(deleteTrailingZeros(fixed(roundedValue(v, digits), digits)));
}

QString NumberExtensions::toStringAsFixedAndRoundedWithoutComma(Num v, int digits)
{
    return deleteTrailingZeros(fixed(roundedValue(v, digits), digits));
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
    return withK(deleteTrailingZeros(fixed(roundedValue(v, 4), 4)));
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
    static const QRegularExpression re(QStringLiteral("([.]*0+)(?!.*\\d)"));
    QString out = text;
    out.replace(re, QString());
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
