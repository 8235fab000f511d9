#pragma once

#include "features/home/model/catalogue_lookups.h"
#include "features/home/model/constant_records.h"
#include "features/home/model/ticker_records.h"
#include "features/home/model/tier_records.h"
#include "features/home/model/user_record.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Ticker, pair and tier lookups shared by the home shell and the market views. Nothing here holds state: every
// function reads only its arguments.
namespace mirvex::HomeScreenHelpers {

// One price of a quick-trade mini chart.
struct ChartPoint
{
    std::optional<double> price;
    std::optional<QDateTime> time;
};

// The period a mini chart's change is taken over.
enum class ChangePeriod
{
    h24,
    d7
};

// The points after the period's cut-off (now minus 24 h or 7 days), from the first newer point to the end; all of
// them when none is newer.
[[nodiscard]] QList<ChartPoint> pointsOfPeriod(QList<ChartPoint> points, ChangePeriod period);

// The 24-hour change in percent; 0 without a ticker, without an open or with open 0.
[[nodiscard]] double calculateTickerPercent(const TickerPair* ticker);
// The change between the first and the last point in percent, in exact arithmetic; 0 without points and when the
// first price is 0 or missing.
[[nodiscard]] double quickTradePercent(const QList<ChartPoint>& points,
                                       std::optional<ChangePeriod> period = std::nullopt);

[[nodiscard]] const TickerPair* findTicker(const ConstantPair& pair, const QList<TickerPair>& tickers);
[[nodiscard]] int findTickerIndex(const std::optional<QString>& code, const QList<TickerPair>& tickers);
// The id of the ticker's catalogue pair, or -1.
[[nodiscard]] qint64 findPairId(const TickerPair& ticker, const QList<ConstantPair>& pairs);
// The tickers, in ticker order, of the given pairs.
[[nodiscard]] QList<TickerPair> selectTickerPairs(const QList<ConstantPair>& pairs, const QList<TickerPair>& tickers);
// The pairs whose quote code, base code or base coin's full name contains the search text (ignoring case), in
// catalogue order; all pairs for an empty text.
[[nodiscard]] QList<ConstantPair> selectPairs(const QList<ConstantPair>& pairs, const QList<ConstantCoin>& coins,
                                              const QString& search, const LookupContext& context = {});
// The favourites' tickers in favourite order; favourites without a ticker are left out.
[[nodiscard]] QList<TickerPair> favedTickerPairs(const QStringList& favourites, const QList<TickerPair>& tickers);
// The tier of the user's verification level, else the first tier, else an empty tier.
[[nodiscard]] Tier selectedTier(const QList<Tier>& tiers, const std::optional<GetUserResponse>& user);
// The base and quote coins of a "base-quote" code (each none when not in the list); empty without a "-".
[[nodiscard]] QList<std::optional<ConstantCoin>> findCoinFromPair(const QString& code,
                                                                  const QList<ConstantCoin>& coins);
// "BTC/USDT:" for "btc-usdt"; "NOT FOUND" without a code or a "-".
[[nodiscard]] QString pairCode(const std::optional<QString>& code);
// The market selector's row: the display code, a blank and the close price at the pair's price digits.
[[nodiscard]] QString pairCodeClose(const ConstantPair& pair, const TickerPair* ticker);

} // namespace mirvex::HomeScreenHelpers
