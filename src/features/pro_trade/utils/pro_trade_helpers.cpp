/*
 * Groups order-book levels into rows by a price step and adds running sums for display.
 * filteredList first tries integer arithmetic, where a price is a count of steps and an amount a
 * count of decimal units, and falls back to filteredListExact when a value does not fit. Both
 * roads group a side, stop at the depth and then sum, and they must agree on rounding, merging and
 * missing values. Levels must arrive sorted by price, because a level is merged with the last row
 * alone.
 */
#include "features/pro_trade/utils/pro_trade_helpers.h"

#include "core/helpers/number_extensions.h"
#include "features/pro_trade/utils/order_helpers.h"
#include "features/pro_trade/utils/scaled_value.h"

namespace mirvex::ProTradeHelpers {

namespace {

struct Row
{
    Decimal price;
    Decimal amount;
    std::optional<OrderDataTypes> type;
};

Decimal groupedPrice(const Decimal& price, const Decimal& step)
{
    // Without a positive step there is no grouping; leaving here also keeps the division below
    // from having a zero divisor.
    if (step.sign() <= 0)
        return price;
    const Decimal q = *price.dividedBy(step);
    // With step 0.5, a price of 10.3 is 20.6 steps, rounds to 21 and lands on 10.5.
    Decimal g = q.rounded(0, Decimal::Rounding::HalfUp) * step;
    // A small positive price would vanish into 0, so it moves up to the first step: 0.2 with step
    // 0.5 becomes 0.5. A price of 0 stays 0.
    if (g.isZero())
        g = q.rounded(0, Decimal::Rounding::Ceil) * step;
    return g;
}

// One pass; stops as soon as a row past the depth would start, since nothing after it is kept.
QList<Row> groupSide(const QList<SingleOrderData>& levels, int depth, const Decimal& step)
{
    QList<Row> rows;
    if (depth <= 0)
        return rows;
    rows.reserve(std::min<qsizetype>(depth, levels.size()));
    for (const SingleOrderData& level : levels) {
        const Decimal g = level.price ? groupedPrice(OrderHelpers::exact(level.price), step) : Decimal();
        const Decimal amount = OrderHelpers::exact(level.amount);
        // Comparing with the last row is enough for sorted levels; in an unsorted list the same
        // price could open a second row.
        if (!rows.isEmpty() && rows.last().price == g) {
            rows.last().amount += amount;
            continue;
        }
        // The depth is tested after merging, so the last kept row still takes in the remaining
        // levels of its own price.
        if (rows.size() == depth)
            break;
        // A merged row keeps the type of its first level.
        rows.append(Row{g, amount, level.type});
    }
    return rows;
}

QList<SingleOrderData> withRunningSums(const QList<Row>& rows, Decimal* total)
{
    QList<SingleOrderData> out;
    out.reserve(rows.size());
    // The sums stay exact and are converted per row, so no rounding carries over to the next. Rows
    // of 2 at 10 and 3 at 11 give cumulative amounts 2 and 5, and cumulative values 20 and 53.
    Decimal cumulative;
    Decimal cumulativePrice;
    for (const Row& row : rows) {
        cumulative += row.amount;
        cumulativePrice += row.amount * row.price;
        const double price = NumberExtensions::toNearestDouble(row.price);
        SingleOrderData d;
        d.price = price;
        d.fixedPrice = price;
        d.amount = NumberExtensions::toNearestDouble(row.amount);
        d.type = row.type;
        d.cumulative = NumberExtensions::toNearestDouble(cumulative);
        d.cumulativePrice = NumberExtensions::toNearestDouble(cumulativePrice);
        // The grouped price serves as the row's id; merging keeps it distinct within a sorted
        // side.
        d.id = price;
        out.append(d);
    }
    *total = cumulative;
    return out;
}

// The same grouping in whole steps and integer units: a row is identified by its number of steps, so a
// snapshot needs no exact-decimal object at all. Nothing when a value does not fit; the decimal road then runs.
struct TickRow
{
    // With step 0.25 a row at 10.25 holds 41.
    __int128 steps = 0;
    __int128 amount = 0; // in units of 10^-amountScale
    std::optional<OrderDataTypes> type;
};

struct TickSide
{
    QList<TickRow> rows;
    int amountScale = 0;
};

int bitWidth(__int128 v)
{
    // Negating after the cast to unsigned is defined even for the most negative value. Zero has
    // width 0, and 5 has width 3.
    unsigned __int128 u = v < 0 ? -static_cast<unsigned __int128>(v) : static_cast<unsigned __int128>(v);
    int bits = 0;
    for (; u != 0; u >>= 1)
        ++bits;
    return bits;
}

// Nearest whole number of steps, halves away from zero; a positive price never lands on 0.
std::optional<__int128> stepsOf(const std::optional<double>& price, const ScaledValue& step)
{
    // A missing price counts as 0, as it does in groupSide.
    if (!price)
        return __int128{0};
    const auto p = ScaledValue::fromDouble(*price);
    if (!p)
        return std::nullopt;
    // Price and step are brought to one scale so their units can be divided: 10.3 and 0.25 become
    // 1030 and 25.
    const int scale = std::max(p->scale, step.scale);
    const auto pu = p->unitsAt(scale);
    const auto tu = step.unitsAt(scale);
    if (!pu || !tu)
        return std::nullopt;
    const __int128 mag = *pu < 0 ? -*pu : *pu;
    // Adding half a step before the integer division rounds to the nearest: (2060 + 25) / 50 gives
    // 41, so 10.3 lands on 10.25. The sign is put back at the end.
    __int128 n = (2 * mag + *tu) / (2 * *tu);
    // This mirrors the step up in groupedPrice.
    if (n == 0 && *pu > 0)
        n = 1;
    return *pu < 0 ? -n : n;
}

bool rescale(TickSide& side, int scale)
{
    // The scale only grows, so digits already held are not lost.
    if (scale <= side.amountScale)
        return true;
    for (TickRow& row : side.rows) {
        const auto v = ScaledValue{row.amount, side.amountScale}.unitsAt(scale);
        // Rows before this one may already be converted, so after a failure the side is unusable
        // and the caller drops it.
        if (!v)
            return false;
        row.amount = *v;
    }
    side.amountScale = scale;
    return true;
}

std::optional<TickSide> groupSideInTicks(const QList<SingleOrderData>& levels, int depth, const ScaledValue& step)
{
    TickSide side;
    if (depth <= 0)
        return side;
    // The limit bounds the growth of sums: fewer than 2^20 terms add at most 20 bits to the widest
    // one.
    if (levels.size() >= (1 << 20))
        return std::nullopt;
    side.rows.reserve(std::min<qsizetype>(depth, levels.size()));
    for (const SingleOrderData& level : levels) {
        const auto n = stepsOf(level.price, step);
        const auto a = ScaledValue::fromDouble(level.amount.value_or(0));
        // The rows are rescaled before the new amount is added. If they hold 15 at scale 1 and
        // 0.25 arrives, they become 150 at scale 2, and the newcomer is 25.
        if (!n || !a || bitWidth(a->units) > 100 || !rescale(side, a->scale))
            return std::nullopt;
        const auto units = a->unitsAt(side.amountScale);
        if (!units)
            return std::nullopt;
        const __int128 amount = *units;
        if (!side.rows.isEmpty() && side.rows.last().steps == *n) {
            side.rows.last().amount += amount;
            continue;
        }
        // As in groupSide, merging comes before the depth test; the two must change together.
        if (side.rows.size() == depth)
            break;
        side.rows.append(TickRow{*n, amount, level.type});
    }
    return side;
}

QList<SingleOrderData> withRunningSumsInTicks(const TickSide& side, const ScaledValue& step, __int128* total)
{
    QList<SingleOrderData> out;
    out.reserve(side.rows.size());
    __int128 cumulative = 0;
    __int128 cumulativePrice = 0; // units of 10^-(amountScale + step.scale)
    for (const TickRow& row : side.rows) {
        // The price is rebuilt without rounding: 41 steps of 25 units are 1025 at scale 2, or
        // 10.25.
        const __int128 priceUnits = row.steps * step.units;
        cumulative += row.amount;
        // Scales add up in a product: 15 at scale 1 times 1025 at scale 2 is 15375 at scale 3, or
        // 15.375.
        cumulativePrice += row.amount * priceUnits;
        const double price = nearestDouble(priceUnits, step.scale);
        SingleOrderData d;
        d.price = price;
        d.fixedPrice = price;
        d.amount = nearestDouble(row.amount, side.amountScale);
        d.type = row.type;
        d.cumulative = nearestDouble(cumulative, side.amountScale);
        d.cumulativePrice = nearestDouble(cumulativePrice, side.amountScale + step.scale);
        d.id = price;
        out.append(d);
    }
    *total = cumulative;
    return out;
}

// Running sums of amount x price stay inside 127 bits: the widest amount, the widest price and the row count
// together need fewer than 126.
bool fitsProducts(const TickSide& side, const ScaledValue& step)
{
    if (step.units <= 0)
        return false;
    const int stepBits = bitWidth(step.units);
    int amountBits = 0;
    int priceBits = 0;
    for (const TickRow& row : side.rows) {
        const int stepsBits = bitWidth(row.steps);
        // The widths are tested before the product is formed further down, since that
        // multiplication could itself overflow.
        if (stepsBits + stepBits > 100)
            return false;
        amountBits = std::max(amountBits, bitWidth(row.amount));
        priceBits = std::max(priceBits, bitWidth(row.steps * step.units));
    }
    // The row count's width covers the growth from summing: 40-bit amounts, 50-bit prices and 20
    // rows need 40 + 50 + 5 = 95 bits.
    return amountBits + priceBits + bitWidth(side.rows.size()) < 126;
}

std::optional<OrderbookRows> filteredListInTicks(const QList<SingleOrderData>& asks, const QList<SingleOrderData>& bids,
                                                 int depth, const Decimal& step)
{
    if (step.sign() <= 0)
        return std::nullopt;
    const auto s = ScaledValue::fromDouble(step.toDouble());
    // The step must survive the trip through double unchanged, or the rows would be grouped by a
    // slightly different step.
    if (!s || Decimal::fromDouble(step.toDouble()) != step)
        return std::nullopt;
    const auto askSide = groupSideInTicks(asks, depth, *s);
    const auto bidSide = groupSideInTicks(bids, depth, *s);
    // If one side does not fit, both go the decimal way. The product check must pass before the
    // running sums are made.
    if (!askSide || !bidSide || !fitsProducts(*askSide, *s) || !fitsProducts(*bidSide, *s))
        return std::nullopt;
    OrderbookRows out;
    __int128 askTotal = 0;
    __int128 bidTotal = 0;
    out.asks = withRunningSumsInTicks(*askSide, *s, &askTotal);
    out.bids = withRunningSumsInTicks(*bidSide, *s, &bidTotal);
    // Compared exactly, at one scale.
    const int scale = std::max(askSide->amountScale, bidSide->amountScale);
    // Units at different scales do not compare: 15 at scale 1 is more than 149 at scale 2, which
    // shows once it becomes 150.
    const auto a = ScaledValue{askTotal, askSide->amountScale}.unitsAt(scale);
    const auto b = ScaledValue{bidTotal, bidSide->amountScale}.unitsAt(scale);
    if (!a || !b)
        return std::nullopt;
    out.largerTotal =
        *a > *b ? nearestDouble(askTotal, askSide->amountScale) : nearestDouble(bidTotal, bidSide->amountScale);
    return out;
}

} // namespace

Decimal groupingStep(int multiplier, std::optional<double> incrementPrice)
{
    // A missing increment counts as 1. Multiplier 10 with increment 0.01 gives a step of 0.1.
    const Decimal increment = incrementPrice ? OrderHelpers::exact(incrementPrice) : Decimal(1);
    return Decimal(multiplier) * increment;
}

OrderbookRows filteredList(const QList<SingleOrderData>& asks, const QList<SingleOrderData>& bids,
                           std::optional<int> depth, const Decimal& step)
{
    // The default depth of 10 stands here and in filteredListExact, and both must stay equal.
    if (auto fast = filteredListInTicks(asks, bids, depth.value_or(10), step))
        return *fast;
    return filteredListExact(asks, bids, depth, step);
}

OrderbookRows filteredListExact(const QList<SingleOrderData>& asks, const QList<SingleOrderData>& bids,
                                std::optional<int> depth, const Decimal& step)
{
    const int keep = depth.value_or(10);
    OrderbookRows out;
    Decimal askTotal;
    Decimal bidTotal;
    out.asks = withRunningSums(groupSide(asks, keep, step), &askTotal);
    out.bids = withRunningSums(groupSide(bids, keep, step), &bidTotal);
    // The totals cover the rows kept, not the levels past the depth. A depth of 0 or less gives no
    // rows and a total of 0.
    out.largerTotal = NumberExtensions::toNearestDouble(askTotal > bidTotal ? askTotal : bidTotal);
    return out;
}

double totalBidAskSize(const QList<SingleOrderData>& levels)
{
    // Here the full list counts, whatever depth is shown.
    Decimal total;
    for (const SingleOrderData& level : levels)
        total += OrderHelpers::exact(level.amount);
    return NumberExtensions::toNearestDouble(total);
}

QString pairCodeFormatter(const QString& code)
{
    QString upper = code.toUpper();
    // The first dash alone is replaced: "btc-usdt" becomes "BTC/USDT", and "a-b-c" becomes
    // "A/B-C".
    if (const qsizetype dash = upper.indexOf(QLatin1Char('-')); dash >= 0)
        upper[dash] = QLatin1Char('/');
    return upper;
}

} // namespace mirvex::ProTradeHelpers
