/*
 * Matches ticker, pair, coin and tier records by code or id and derives the percentages and label
 * texts shown for them. Pair codes go through one case-blind comparison, so the look-ups agree on
 * what counts as the same pair. Searches for a single record are linear and the first match wins.
 * findTicker hands back a pointer into the caller's list, valid only while that list is neither
 * changed nor destroyed, whereas the list-building functions return copies.
 */
#include "features/home/helpers/home_screen_helpers.h"

#include "core/base/clock.h"
#include "core/helpers/number_extensions.h"

namespace mirvex::HomeScreenHelpers {

namespace {

bool sameCode(const std::optional<QString>& a, const std::optional<QString>& b)
{
    // Two missing codes count as equal, so a ticker without a code matches a pair without one; a
    // missing code does not match a present one.
    if (!a || !b)
        return !a && !b;
    return a->compare(*b, Qt::CaseInsensitive) == 0;
}

// The caller has to pass upperSearch already in upper case, since only text is converted here.
bool containsUpper(const std::optional<QString>& text, const QString& upperSearch)
{
    return text && text->toUpper().contains(upperSearch);
}

} // namespace

QList<ChartPoint> pointsOfPeriod(QList<ChartPoint> points, ChangePeriod period)
{
    const QDateTime now = Clock::now().toUTC();
    const QDateTime cutoff = period == ChangePeriod::h24 ? now.addSecs(-24 * 3600) : now.addDays(-7);
    // Only the start of the period is searched for and the rest is kept unchecked, so the points
    // have to be in ascending time order. With h24 and points 30, 20 and 5 hours old, the last two
    // are returned.
    for (qsizetype i = 0; i < points.size(); ++i) {
        const std::optional<QDateTime>& time = points.at(i).time;
        // A point exactly on the cut-off is not newer, and one without a time cannot start the
        // period.
        if (time && time->toUTC() > cutoff)
            return points.mid(i);
    }
    return points;
}

double calculateTickerPercent(const TickerPair* ticker)
{
    return ticker ? ticker->changePercent() : 0.0;
}

double quickTradePercent(const QList<ChartPoint>& points, std::optional<ChangePeriod> period)
{
    const QList<ChartPoint> shown = period ? pointsOfPeriod(points, *period) : points;
    if (shown.isEmpty())
        return 0.0;
    const Decimal first = NumberExtensions::toDecimal(shown.constFirst().price).value_or(Decimal{});
    const Decimal last = NumberExtensions::toDecimal(shown.constLast().price).value_or(Decimal{});
    // A chart that starts at 0 has no relative change to show.
    const std::optional<Decimal> ratio = (last - first).dividedBy(first);
    if (!ratio)
        return 0.0;
    // Prices 80 and then 100 give (100 - 80) / 80 = 0.25, returned as 25.
    return NumberExtensions::toNearestDouble(*ratio * Decimal(100));
}

const TickerPair* findTicker(const ConstantPair& pair, const QList<TickerPair>& tickers)
{
    for (const TickerPair& ticker : tickers) {
        if (sameCode(ticker.pair, pair.code))
            return &ticker;
    }
    return nullptr;
}

int findTickerIndex(const std::optional<QString>& code, const QList<TickerPair>& tickers)
{
    for (qsizetype i = 0; i < tickers.size(); ++i) {
        if (sameCode(tickers.at(i).pair, code))
            return static_cast<int>(i);
    }
    return -1;
}

qint64 findPairId(const TickerPair& ticker, const QList<ConstantPair>& pairs)
{
    for (const ConstantPair& pair : pairs) {
        // A matching pair without an id also gives -1, so -1 does not prove that the pair is
        // absent.
        if (sameCode(pair.code, ticker.pair))
            return pair.id.value_or(-1);
    }
    return -1;
}

QList<TickerPair> selectTickerPairs(const QList<ConstantPair>& pairs, const QList<TickerPair>& tickers)
{
    QList<TickerPair> out;
    for (const TickerPair& ticker : tickers) {
        for (const ConstantPair& pair : pairs) {
            if (sameCode(pair.code, ticker.pair)) {
                out.append(ticker);
                // Stopping at the first match keeps a code that occurs twice in the pairs from
                // adding its ticker twice.
                break;
            }
        }
    }
    return out;
}

QList<ConstantPair> selectPairs(const QList<ConstantPair>& pairs, const QList<ConstantCoin>& coins,
                                const QString& search, const LookupContext& context)
{
    const QString text = search.toUpper();
    if (text.isEmpty())
        return pairs;
    QList<ConstantPair> out;
    for (const ConstantPair& pair : pairs) {
        // Pairs lacking either code are dropped only during a search; an empty search has already
        // returned them above.
        if (!pair.pair2 || !pair.pairBase)
            continue;
        if (containsUpper(pair.pair2, text) || containsUpper(pair.pairBase, text) ||
            containsUpper(CoinListHelper::findCoinFullname(coins, pair.pairBase, context), text))
            out.append(pair);
    }
    return out;
}

QList<TickerPair> favedTickerPairs(const QStringList& favourites, const QList<TickerPair>& tickers)
{
    QList<TickerPair> out;
    // A code listed twice among the favourites yields its ticker twice.
    for (const QString& code : favourites) {
        const int index = findTickerIndex(code, tickers);
        if (index >= 0)
            out.append(tickers.at(index));
    }
    return out;
}

Tier selectedTier(const QList<Tier>& tiers, const std::optional<GetUserResponse>& user)
{
    // Without a user, the level is the one a default-constructed user record carries.
    const qint64 level = user ? user->verificationLevel : GetUserResponse{}.verificationLevel;
    for (const Tier& tier : tiers) {
        if (tier.id && *tier.id == level)
            return tier;
    }
    if (!tiers.isEmpty())
        return tiers.constFirst();
    Tier empty;
    empty.name = QString();
    empty.description = QString();
    return empty;
}

QList<std::optional<ConstantCoin>> findCoinFromPair(const QString& code, const QList<ConstantCoin>& coins)
{
    const qsizetype dash = code.indexOf(QLatin1Char('-'));
    if (dash < 0)
        return {};
    const auto find = [&coins](const QString& symbol) -> std::optional<ConstantCoin> {
        for (const ConstantCoin& coin : coins) {
            if (coin.symbol && coin.symbol->compare(symbol, Qt::CaseInsensitive) == 0)
                return coin;
        }
        return std::nullopt;
    };
    // Past the dash check there are two elements, base first, even if neither coin is known; an
    // empty list therefore means a malformed code, not unknown coins.
    return {find(code.left(dash)), find(code.mid(dash + 1))};
}

QString pairCode(const std::optional<QString>& code)
{
    if (!code || !code->contains(QLatin1Char('-')))
        return QStringLiteral("NOT FOUND");
    QString upper = code->toUpper();
    // Only the first dash is replaced, so "a-b-c" becomes "A/B-C:".
    upper.replace(upper.indexOf(QLatin1Char('-')), 1, QLatin1Char('/'));
    return upper + QLatin1Char(':');
}

QString pairCodeClose(const ConstantPair& pair, const TickerPair* ticker)
{
    // A missing ticker or close price is shown as 0 instead of being left out of the row.
    const double close = ticker ? ticker->close.value_or(0.0) : 0.0;
    ValueStringOptions options;
    options.coinDigit = PairHelper::priceDigit(pair);
    return pairCode(pair.code) + QLatin1Char(' ') + NumberExtensions::valueString(close, options);
}

} // namespace mirvex::HomeScreenHelpers
