/*
 * Exact decimal numbers held as GMP fractions, so that digits are lost only when a caller asks for
 * a rounded number, a text or a double. Text enters through parse, which fromDouble also uses.
 * rounded and toFixed share divideRounded and so round alike, and toString chooses its digits with
 * scale before formatting through toFixed. Malformed text, NaN and a zero divisor give nothing.
 */
#include "core/base/decimal.h"

#include <QRegularExpression>

#include <charconv>
#include <cmath>
#include <cstdint>

namespace mirvex {

namespace {

mpz_class pow10(unsigned long n)
{
    mpz_class r;
    mpz_ui_pow_ui(r.get_mpz_t(), 10, n);
    return r;
}

// Integer division of num by den rounded by mode; den > 0.
mpz_class divideRounded(const mpz_class& num, const mpz_class& den, Decimal::Rounding mode)
{
    mpz_class q;
    mpz_class r;
    // For -7/2, Floor gives -4, Ceil -3, Truncate -3 and HalfUp -4.
    switch (mode) {
    case Decimal::Rounding::Floor:
        mpz_fdiv_q(q.get_mpz_t(), num.get_mpz_t(), den.get_mpz_t());
        return q;
    case Decimal::Rounding::Ceil:
        mpz_cdiv_q(q.get_mpz_t(), num.get_mpz_t(), den.get_mpz_t());
        return q;
    case Decimal::Rounding::Truncate:
        mpz_tdiv_q(q.get_mpz_t(), num.get_mpz_t(), den.get_mpz_t());
        return q;
    case Decimal::Rounding::HalfUp: {
        // Half away from zero.
        mpz_tdiv_qr(q.get_mpz_t(), r.get_mpz_t(), num.get_mpz_t(), den.get_mpz_t());
        // The quotient is already cut toward zero, so the size of the remainder is compared with
        // half of den. The direction of the step comes from num because q may be 0 and have no
        // sign: -1/2 gives q = 0 and then -1.
        mpz_class twice = ::abs(r) * 2;
        if (twice >= den)
            q += (sgn(num) < 0 ? -1 : 1);
        return q;
    }
    }
    return q;
}

} // namespace

Decimal::Decimal(long long value)
{
    // Goes through text because mpz_class has no constructor from long long.
    m_value = mpq_class(mpz_class(std::to_string(value)));
}

std::optional<Decimal> Decimal::parse(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("^([+-]?)(\\d*)(?:\\.(\\d*))?(?:[eE]([+-]?\\d+))?$"));
    const QString t = text.trimmed();
    const auto m = re.match(t);
    if (!m.hasMatch())
        return std::nullopt;
    const QString intPart = m.captured(2);
    const QString fracPart = m.captured(3);
    // The pattern allows both parts to be empty, so "", "-", "." and "e5" match it and are refused
    // here.
    if (intPart.isEmpty() && fracPart.isEmpty())
        return std::nullopt;
    const QString expText = m.captured(4);
    long exponent = 0;
    if (!expText.isEmpty()) {
        bool ok = false;
        exponent = expText.toLong(&ok);
        // Limits the power of ten built below; a few characters of exponent could otherwise demand
        // an enormous number.
        if (!ok || std::labs(exponent) > 10000)
            return std::nullopt;
    }
    const QString digits = (intPart + fracPart).isEmpty() ? QStringLiteral("0") : intPart + fracPart;
    mpz_class num(digits.toStdString(), 10);
    // The digits are read without their point, and scale says how many places to move it back:
    // "12.5" is 125 with scale 1, and "1.5e3" is 15 with scale -2, so 15 * 100.
    long scale = static_cast<long>(fracPart.size()) - exponent;
    mpq_class value;
    if (scale >= 0)
        value = mpq_class(num, pow10(static_cast<unsigned long>(scale)));
    else
        value = mpq_class(num * pow10(static_cast<unsigned long>(-scale)));
    // GMP expects fractions in lowest terms: 125/10 becomes 25/2.
    value.canonicalize();
    if (m.captured(1) == QLatin1String("-"))
        value = -value;
    return Decimal(value);
}

std::optional<Decimal> Decimal::fromDouble(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    char buf[64];
    // Scientific: the plain form writes a large whole number with all its binary digits, not the shortest text.
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    if (res.ec != std::errc())
        return std::nullopt;
    // The shortest text is taken as the value, so 0.1 becomes exactly 1/10 and not the binary
    // fraction the double holds.
    return parse(QString::fromLatin1(buf, static_cast<int>(res.ptr - buf)));
}

double Decimal::toDouble() const
{
    const int sign = sgn(m_value);
    if (sign == 0)
        return 0.0;
    // Scale so the quotient holds 55 or 56 bits, fold the remainder into its lowest bit, and let the
    // integer-to-double conversion round that to nearest.
    const mpz_class num = ::abs(m_value.get_num());
    const mpz_class& den = m_value.get_den();
    // For 1/3 the lengths are 1 and 2 bits, so shift is 56, and 2^56 divided by 3 has 55 bits.
    const long shift = 55 - (static_cast<long>(mpz_sizeinbase(num.get_mpz_t(), 2)) -
                             static_cast<long>(mpz_sizeinbase(den.get_mpz_t(), 2)));
    mpz_class a = num;
    mpz_class b = den;
    if (shift >= 0)
        mpz_mul_2exp(a.get_mpz_t(), a.get_mpz_t(), static_cast<mp_bitcnt_t>(shift));
    else
        mpz_mul_2exp(b.get_mpz_t(), b.get_mpz_t(), static_cast<mp_bitcnt_t>(-shift));
    mpz_class q;
    mpz_class r;
    mpz_tdiv_qr(q.get_mpz_t(), r.get_mpz_t(), a.get_mpz_t(), b.get_mpz_t());
    std::uint64_t bits = 0;
    // With at most 56 bits the quotient fits this one 64-bit word.
    mpz_export(&bits, nullptr, -1, sizeof bits, 0, 0, q.get_mpz_t());
    // A double keeps 53 bits, so the lowest bit lies below the rounding place; setting it stops an
    // inexact quotient from looking like an exact tie.
    if (sgn(r) != 0)
        bits |= 1U;
    const double magnitude = std::ldexp(static_cast<double>(bits), static_cast<int>(-shift));
    return sign < 0 ? -magnitude : magnitude;
}

bool Decimal::isInteger() const
{
    // Relies on lowest terms: 4/2 would not count as whole.
    return m_value.get_den() == 1;
}

Decimal Decimal::rounded(int digits, Rounding mode) const
{
    if (digits >= 0) {
        const mpz_class f = pow10(static_cast<unsigned long>(digits));
        const mpz_class q = divideRounded(m_value.get_num() * f, m_value.get_den(), mode);
        return Decimal(mpq_class(q, f));
    }
    // Negative digits round to the left of the point: 1250 with -2 is divided by 100, HalfUp gives
    // 13, and the result is 1300.
    const mpz_class f = pow10(static_cast<unsigned long>(-digits));
    const mpz_class q = divideRounded(m_value.get_num(), m_value.get_den() * f, mode);
    return Decimal(mpq_class(q * f));
}

QString Decimal::toFixed(int digits, Rounding mode) const
{
    digits = std::max(digits, 0);
    const mpz_class f = pow10(static_cast<unsigned long>(digits));
    const mpz_class q = divideRounded(m_value.get_num() * f, m_value.get_den(), mode);
    // The sign is that of the rounded number, so -0.001 with two digits and HalfUp gives "0.00"
    // without a minus.
    const bool negative = sgn(q) < 0;
    std::string s = mpz_class(::abs(q)).get_str();
    if (digits > 0) {
        // Leaves a digit before the point: 0.05 with two digits has q = 5, two zeros make it
        // "005", and the point then gives "0.05".
        if (static_cast<int>(s.size()) <= digits)
            s.insert(0, static_cast<size_t>(digits) - s.size() + 1, '0');
        s.insert(s.size() - static_cast<size_t>(digits), 1, '.');
    }
    if (negative)
        s.insert(0, 1, '-');
    return QString::fromStdString(s);
}

int Decimal::scale(int maxDigits) const
{
    mpz_class den = m_value.get_den();
    int digits = 0;
    // Each step uses up one decimal place: a denominator of 40 goes to 4, 2 and 1, so 1/40 = 0.025
    // needs three digits.
    while (den != 1 && digits < maxDigits) {
        if (mpz_divisible_ui_p(den.get_mpz_t(), 10))
            den /= 10;
        else if (mpz_divisible_ui_p(den.get_mpz_t(), 5))
            den /= 5;
        else if (mpz_divisible_ui_p(den.get_mpz_t(), 2))
            den /= 2;
        else
            return maxDigits; // not a terminating decimal
        ++digits;
    }
    return digits;
}

QString Decimal::toString(int maxDigits) const
{
    QString s = toFixed(scale(maxDigits), Rounding::Truncate);
    if (s.contains(QLatin1Char('.'))) {
        // Zeros can remain when scale stopped at maxDigits: 0.1003 cut to three places is "0.100"
        // and becomes "0.1".
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    return s;
}

std::optional<Decimal> Decimal::dividedBy(const Decimal& other) const
{
    // GMP treats division by zero as a fatal error, so it is caught first.
    if (other.isZero())
        return std::nullopt;
    return Decimal(mpq_class(m_value / other.m_value));
}

} // namespace mirvex
