#pragma once

#include <QString>

#include <gmpxx.h>

#include <compare>
#include <optional>

namespace mirvex {

// Exact decimal and rational value. Money arithmetic goes through this type, never through double.
class Decimal
{
public:
    enum class Rounding
    {
        Floor,
        Ceil,
        HalfUp,
        Truncate
    };

    Decimal() = default;
    Decimal(int value) : m_value(value) {}  // NOLINT(google-explicit-constructor)
    Decimal(long value) : m_value(value) {} // NOLINT(google-explicit-constructor)
    Decimal(long long value);               // NOLINT(google-explicit-constructor)
    explicit Decimal(const mpq_class& value) : m_value(value) { m_value.canonicalize(); }

    // Parses "12", "-0.5", ".5", "1e-8", "1.2E3". Nothing for anything else.
    [[nodiscard]] static std::optional<Decimal> parse(const QString& text);
    // The double's shortest round-trip text, read exactly: 0.1 becomes 1/10, not the binary neighbour.
    [[nodiscard]] static std::optional<Decimal> fromDouble(double value);

    [[nodiscard]] const mpq_class& raw() const { return m_value; }
    // The nearest double (ties to even).
    [[nodiscard]] double toDouble() const;
    [[nodiscard]] bool isZero() const { return sgn(m_value) == 0; }
    [[nodiscard]] bool isNegative() const { return sgn(m_value) < 0; }
    [[nodiscard]] bool isInteger() const;
    [[nodiscard]] int sign() const { return sgn(m_value); }
    [[nodiscard]] Decimal abs() const { return Decimal(mpq_class(::abs(m_value))); }

    // Rounds to `digits` fraction digits (negative digits round to tens, hundreds...).
    [[nodiscard]] Decimal rounded(int digits, Rounding mode) const;
    // Plain decimal text, exactly `digits` fraction digits after rounding by `mode`.
    [[nodiscard]] QString toFixed(int digits, Rounding mode = Rounding::HalfUp) const;
    // Plain decimal text without trailing zeros; a non-terminating fraction is cut at `maxDigits`.
    [[nodiscard]] QString toString(int maxDigits = 30) const;
    // Number of fraction digits the value needs (capped at maxDigits for non-terminating fractions).
    [[nodiscard]] int scale(int maxDigits = 30) const;

    // Division by zero gives nothing rather than throwing.
    [[nodiscard]] std::optional<Decimal> dividedBy(const Decimal& other) const;

    friend Decimal operator+(const Decimal& a, const Decimal& b) { return Decimal(mpq_class(a.m_value + b.m_value)); }
    friend Decimal operator-(const Decimal& a, const Decimal& b) { return Decimal(mpq_class(a.m_value - b.m_value)); }
    friend Decimal operator*(const Decimal& a, const Decimal& b) { return Decimal(mpq_class(a.m_value * b.m_value)); }
    Decimal operator-() const { return Decimal(mpq_class(-m_value)); }
    Decimal& operator+=(const Decimal& o)
    {
        m_value += o.m_value;
        return *this;
    }
    Decimal& operator-=(const Decimal& o)
    {
        m_value -= o.m_value;
        return *this;
    }
    Decimal& operator*=(const Decimal& o)
    {
        m_value *= o.m_value;
        return *this;
    }

    friend bool operator==(const Decimal& a, const Decimal& b) { return a.m_value == b.m_value; }
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b)
    {
        const int c = cmp(a.m_value, b.m_value);
        return c < 0 ? std::strong_ordering::less
                     : (c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal);
    }

private:
    mpq_class m_value{0};
};

} // namespace mirvex
