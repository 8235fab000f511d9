/*
 * Formats prices and sizes to the decimals of an increment, values orders against book levels and
 * compares an executed order with its quote. Amounts pass through exact into decimals before they
 * are summed or multiplied, so binary rounding does not build up. digitNum sets the number of
 * places for the six formatters. The functions that walk the levels take them in list order, so
 * the best price must come first.
 */
#include "features/pro_trade/utils/order_helpers.h"

#include "core/base/base_model.h"
#include "core/helpers/number_extensions.h"
#include "core/helpers/string_extensions.h"
#include "core/managers/localisation/translations.h"

#include <algorithm>
#include <cmath>

namespace mirvex::OrderHelpers {

Decimal exact(Num value)
{
    return NumberExtensions::toDecimal(value).value_or(Decimal());
}

double valueOfString(const QString& text)
{
    QString cleaned = text;
    // A comma is taken as a thousands separator, not a decimal sign: "1,234.5" gives 1234.5 and
    // "1,5" gives 15.
    cleaned.remove(QLatin1Char(','));
    bool ok = false;
    const double v = cleaned.trimmed().toDouble(&ok);
    // Qt parses "inf" and "nan" successfully, so ok alone would let them through.
    return ok && std::isfinite(v) ? v : 0;
}

int digitNum(Num increment)
{
    if (!increment || !std::isfinite(*increment))
        return 0;
    QString text = BaseModel::doubleText(*increment);
    // Text with an exponent is left alone, since stripping zeros would turn "1.5e-10" into
    // "1.5e-1".
    if (text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')))
        text = NumberExtensions::deleteTrailingZeros(text);
    bool whole = false;
    const double asWhole = text.toDouble(&whole);
    // Whole increments leave here, so "10" or an exponent form such as "1e+21" asks for no
    // decimals.
    if (whole && asWhole >= 1 && std::floor(asWhole) == asWhole)
        return 0;
    // For small increments the exponent is the number of places: "1e-8" leaves "8" after the "e-".
    if (const qsizetype e = text.indexOf(QStringLiteral("e-")); e >= 0) {
        bool ok = false;
        const int n = text.mid(e + 2).toInt(&ok);
        return ok ? n : 0;
    }
    // For "0.05" the size is 4 and the dot is at 1, so 4 - 1 - 1 gives 2 places.
    if (const qsizetype dot = text.indexOf(QLatin1Char('.')); dot >= 0)
        return static_cast<int>(text.size() - dot - 1);
    return 0;
}

QString flooredValue(Num value, Num increment)
{
    // The increment sets the number of places and nothing more: the value is not moved to a
    // multiple of it. With 0.5 there is one place, so 1.3 stays 1.3.
    return NumberExtensions::toStringAsFixedAndFloored(value, digitNum(increment));
}

QString flooredValueWithoutComma(Num value, Num increment)
{
    return NumberExtensions::toStringAsFixedAndFlooredWithoutComma(value, digitNum(increment));
}

QString roundedValue(Num value, Num increment)
{
    return NumberExtensions::toStringAsFixedAndRounded(value, digitNum(increment));
}

QString roundedValueWithoutComma(Num value, Num increment)
{
    return NumberExtensions::toStringAsFixedAndRoundedWithoutComma(value, digitNum(increment));
}

QString fixedValue(Num value, Num increment)
{
    // A missing value is formatted as 0 here, while the floored and rounded forms pass the missing
    // value on.
    return NumberExtensions::toStringAsFixedHelper(value.value_or(0), digitNum(increment));
}

QString fixedValueWithoutComma(Num value, Num increment)
{
    return NumberExtensions::toStringAsFixedWithoutComma(value.value_or(0), digitNum(increment));
}

FillEstimate calculateMarketPrice(const QList<SingleOrderData>& levels, const Decimal& size)
{
    FillEstimate out;
    for (const SingleOrderData& level : levels) {
        // A size of zero or less stops at once, leaving cost and amount at 0.
        if (size <= out.amount)
            break;
        const Decimal q = exact(level.price);
        const Decimal a = exact(level.amount);
        const Decimal rest = size - out.amount;
        // The last level may be taken in part. For size 3 against 2 at 10 and 5 at 11, it takes 2
        // and then 1: amount 3, cost 31.
        const Decimal take = a <= rest ? a : rest;
        out.amount += take;
        out.cost += take * q;
    }
    return out;
}

FillEstimate estimatedMarketPrice(const QList<SingleOrderData>& levels, const Decimal& size)
{
    Decimal total;
    for (const SingleOrderData& level : levels)
        total += exact(level.amount);
    // The whole book is summed first, so an order it cannot cover gets no partial cost. A size
    // equal to the total is still estimated.
    if (size > total)
        return FillEstimate{Decimal(), size};
    return calculateMarketPrice(levels, size);
}

Decimal checkMarketPrice(const QList<SingleOrderData>& levels, bool isMarket, bool isBuy, const Decimal& size,
                         const Decimal& price)
{
    Decimal remaining = size;
    Decimal total;
    for (const SingleOrderData& level : levels) {
        const Decimal q = exact(level.price);
        // A limit order stops at the first level worse than its own price; an equal price still
        // fills. This relies on the levels running from best to worst.
        if (!isMarket && ((isBuy && q > price) || (!isBuy && q < price)))
            break;
        const Decimal a = exact(level.amount);
        const Decimal take = a < remaining ? a : remaining;
        remaining -= take;
        total += q * take;
        if (remaining.sign() <= 0)
            break;
    }
    // What the book does not fill of a limit order is valued at the limit. Buying 5 at 11 against
    // 2 at 10 and 4 at 12 gives 2 × 10 + 3 × 11 = 53. For a market order the minus sign marks the
    // shortfall: size 5 against 2 at 10 and 1 at 12 gives -32.
    if (!isMarket && remaining.sign() > 0)
        total += remaining * price;
    else if (isMarket && remaining.sign() > 0)
        total = -total;
    return total.rounded(4, Decimal::Rounding::HalfUp);
}

std::optional<SingleOrderData> findLastAsk(const std::optional<OrderbookResponse>& snapshot)
{
    if (!snapshot || snapshot->data.asks.isEmpty())
        return std::nullopt;
    return snapshot->data.asks.last();
}

int calcPercentage(Num value, double total)
{
    // The share is the whole part of 100 × value ÷ total rounded half up to hundredths, that is floor(100 × value ÷
    // total + 0.005). A book computes two per row on every snapshot, so doubles answer unless their sum lands so near
    // a whole number that rounding could move it across; those, and the odd inputs, go the exact way.
    if (value && std::isfinite(*value) && std::isfinite(total) && total != 0) {
        const double shifted = *value / total * 100 + 0.005;
        const double whole = std::floor(shifted);
        // For 1 of 3 the sum is 33.338, well clear of a whole number, so 33 is returned. A share
        // of 49.995 sums to about 50, where a tiny error in the double would decide between 49 and
        // 50, so it falls through.
        if (std::isfinite(shifted) && shifted - whole > 1e-9 && whole + 1 - shifted > 1e-9)
            return static_cast<int>(std::clamp(whole, 0.0, 100.0));
    }
    const std::optional<Decimal> share = exact(value).dividedBy(exact(total));
    // No quotient means the total was 0 or counted as 0.
    if (!share)
        return 0;
    Decimal v = *share * Decimal(100);
    v = std::clamp(v, Decimal(0), Decimal(100));
    // Rounding comes before truncation: 49.995 becomes 50.00 and then 50, while 49.994 becomes
    // 49.99 and then 49.
    return static_cast<int>(v.rounded(2, Decimal::Rounding::HalfUp).rounded(0, Decimal::Rounding::Truncate).toDouble());
}

QString marketValue(const QString& type)
{
    // The type completes a translation key, so it must be spelled as the key has it. Capitals are
    // applied to the translated text.
    return capitalize(Translations::instance()->tr(QStringLiteral("TYPES_VALUES_") + type));
}

QString sideValue(const QString& side)
{
    return Translations::instance()->tr(QStringLiteral("SIDES_VALUES_") + side);
}

std::optional<ConstantPair> findConstantFromTicker(const TickerPair& ticker, const QList<ConstantPair>& pairs)
{
    if (!ticker.pair)
        return std::nullopt;
    for (const ConstantPair& pair : pairs) {
        // Pairs without a code are passed over, and the first match wins.
        if (pair.code && pair.code->compare(*ticker.pair, Qt::CaseInsensitive) == 0)
            return pair;
    }
    return std::nullopt;
}

std::optional<QString> fillDifference(const ExpectedFill& expected, const OrderResponseData& order)
{
    const QString pairCode = order.symbol.value_or(QString());
    const QString side = order.side.value_or(QString());
    // The average counts when present and not 0, then the order price. With neither, the value is
    // 0 and differs from any quote worth more than 0.
    const Decimal size = exact(order.size);
    // The rate the exchange writes may be rounded: the value is held to a millionth of itself.
    const double rate = order.average && *order.average != 0 ? *order.average : order.price.value_or(0);
    const Decimal value = size * exact(rate);
    const Decimal wanted = exact(expected.value);
    Decimal gap = value - wanted;
    if (gap.isNegative())
        gap = -gap;
    // Size must match exactly; only the value has leeway. The gap is multiplied instead of
    // dividing the wanted value, so no quotient is needed: for 5000 a gap of 0.005 still passes. A
    // missing pair or side compares as empty text.
    const bool same = pairCode.compare(expected.pairCode, Qt::CaseInsensitive) == 0 &&
                      side.compare(expected.side, Qt::CaseInsensitive) == 0 && size == exact(expected.size) &&
                      !(gap * Decimal(1000000) > wanted);
    if (same)
        return std::nullopt;
    const auto text = [](const QString& s, double amount, const QString& pair, double worth) {
        // The multi-argument arg fills the places in one pass, so a "%1" inside a value would not
        // be replaced again.
        return QStringLiteral("%1 %2 %3 for %4")
            .arg(s.toLower(), NumberExtensions::toSafeString(amount), pair.toUpper(),
                 NumberExtensions::toSafeString(worth));
    };
    return QStringLiteral("The exchange executed %1, not the quoted %2.")
        .arg(text(side, order.size.value_or(0), pairCode, NumberExtensions::toNearestDouble(value)),
             text(expected.side, expected.size, expected.pairCode, expected.value));
}

} // namespace mirvex::OrderHelpers
