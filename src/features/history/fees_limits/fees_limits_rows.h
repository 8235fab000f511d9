#pragma once

#include "features/home/model/constant_records.h"
#include "features/home/model/tier_records.h"

#include <QVariantList>

#include <functional>

namespace mirvex {

// The rows of the fees-and-limits page for one tier, as the cells draw them.
namespace FeesLimitsRows {

// The kit's fee markup of a coin code (lower case); 0 without one. Added to a fee exactly, as written.
using Markup = std::function<double(const QString& code)>;

// "btc-usdt" reads "BTC/USDT".
[[nodiscard]] QString marketText(const QString& key);
// The fee floored to at most two decimals and "%"; a missing fee reads "%".
[[nodiscard]] QString percentText(const std::optional<Decimal>& fee);
// A withdrawal limit: the translation key "UNLIMITED" (none or 0) or "BLOCKED" (-1), else the amount and the unit.
struct LimitText
{
    QString text;
    bool translate = false;
};
[[nodiscard]] LimitText limitText(const std::optional<double>& amount, const QString& unit);

// Trading fees: {market, icon, maker, taker}, highest maker fee first; only keys that some catalogue pair has and
// that contain the search text.
[[nodiscard]] QVariantList tradingFees(const Tier& tier, const QList<ConstantPair>& pairs,
                                       const QList<ConstantCoin>& coins, const QString& search);
// Withdrawal fees: {name, icon, fee}, one row per network of a coin (or one for its single fee), catalogue order;
// only coins whose code contains the search text.
[[nodiscard]] QVariantList withdrawalFees(const QList<ConstantCoin>& coins, const Tier& tier, const Markup& markup,
                                          const QString& search);
// The tier's own limits per coin: {name, icon, daily, dailyTranslate, monthly, monthlyTranslate}.
[[nodiscard]] QVariantList independentLimits(const QList<ConstantTransactionLimit>& limits, const Tier& tier,
                                             const QList<ConstantCoin>& coins);
// The coins that share the tier's collective limit: row 0 carries the limit, row 1 the two description keys
// (descriptions true), the others only their coin.
[[nodiscard]] QVariantList collectiveLimits(const QList<ConstantTransactionLimit>& limits, const Tier& tier,
                                            const QList<ConstantCoin>& coins);

} // namespace FeesLimitsRows

} // namespace mirvex
