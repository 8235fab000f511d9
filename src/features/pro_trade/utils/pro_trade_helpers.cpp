#include "features/pro_trade/utils/pro_trade_helpers.h"

#include "core/helpers/number_extensions.h"
#include "features/pro_trade/utils/order_helpers.h"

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
    if (step.sign() <= 0)
        return price;
    const Decimal q = *price.dividedBy(step);
    Decimal g = q.rounded(0, Decimal::Rounding::HalfUp) * step;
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
        if (!rows.isEmpty() && rows.last().price == g) {
            rows.last().amount += amount;
            continue;
        }
        if (rows.size() == depth)
            break;
        rows.append(Row{g, amount, level.type});
    }
    return rows;
}

QList<SingleOrderData> withRunningSums(const QList<Row>& rows, Decimal* total)
{
    QList<SingleOrderData> out;
    out.reserve(rows.size());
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
        d.id = price;
        out.append(d);
    }
    *total = cumulative;
    return out;
}

} // namespace

Decimal groupingStep(int multiplier, std::optional<double> incrementPrice)
{
    const Decimal increment = incrementPrice ? OrderHelpers::exact(incrementPrice) : Decimal(1);
    return Decimal(multiplier) * increment;
}

OrderbookRows filteredList(const QList<SingleOrderData>& asks, const QList<SingleOrderData>& bids,
                           std::optional<int> depth, const Decimal& step)
{
    const int keep = depth.value_or(10);
    OrderbookRows out;
    Decimal askTotal;
    Decimal bidTotal;
    out.asks = withRunningSums(groupSide(asks, keep, step), &askTotal);
    out.bids = withRunningSums(groupSide(bids, keep, step), &bidTotal);
    out.largerTotal = NumberExtensions::toNearestDouble(askTotal > bidTotal ? askTotal : bidTotal);
    return out;
}

double totalBidAskSize(const QList<SingleOrderData>& levels)
{
    Decimal total;
    for (const SingleOrderData& level : levels)
        total += OrderHelpers::exact(level.amount);
    return NumberExtensions::toNearestDouble(total);
}

QString pairCodeFormatter(const QString& code)
{
    QString upper = code.toUpper();
    if (const qsizetype dash = upper.indexOf(QLatin1Char('-')); dash >= 0)
        upper[dash] = QLatin1Char('/');
    return upper;
}

} // namespace mirvex::ProTradeHelpers
