#pragma once

#include "core/base/base_model.h"
#include "core/managers/storage/record_fields.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

namespace mirvex {

struct ConstantCoin;

// A priced quote: what the spending amount buys, valid until its expiry.
struct QuickTradeResponse
{
    std::optional<QString> spendingCurrency;
    std::optional<double> spendingAmount;
    std::optional<double> receivingAmount;
    std::optional<QString> receivingCurrency;
    std::optional<QString> token;
    std::optional<QDateTime> expiry;
    std::optional<QString> type;

    static const records::FieldTable<QuickTradeResponse>& fields();
    // An expiry closer than 2 s ahead (the device clock may lag the exchange's) reads as 30 s from now.
    static QuickTradeResponse fromJson(const json::object& object);
    [[nodiscard]] json::object toJson() const;
    bool operator==(const QuickTradeResponse&) const = default;
};

// One point of a mini chart.
struct ChartDataDetails
{
    std::optional<QString> quote;
    std::optional<QString> symbol;
    std::optional<double> price;
    std::optional<QDateTime> time;

    static const records::FieldTable<ChartDataDetails>& fields();
    static ChartDataDetails fromJson(const json::object& object);
    [[nodiscard]] json::object toJson() const;
    bool operator==(const ChartDataDetails&) const = default;
};

using ChartEntry = QPair<QString, QList<ChartDataDetails>>;

// The mini charts of one quote currency: per coin code, in the answer's order.
struct QuickTradeChartResponse
{
    QList<ChartEntry> data;

    static QuickTradeChartResponse fromJson(const json::object& object);
    [[nodiscard]] json::object toJson() const;
    [[nodiscard]] QList<ChartDataDetails> getCoinDetails(const QString& code) const;
    bool operator==(const QuickTradeChartResponse&) const = default;
};

// The period of the mini charts and of the change beside them.
enum class QuicktradeChangeType
{
    h24,
    d7
};

namespace QuicktradeChangeTypes {
[[nodiscard]] QString name(QuicktradeChangeType type);
[[nodiscard]] QString changeText(QuicktradeChangeType type);
[[nodiscard]] QString highText(QuicktradeChangeType type);
[[nodiscard]] QString lowText(QuicktradeChangeType type);
[[nodiscard]] QString periodText(QuicktradeChangeType type);
} // namespace QuicktradeChangeTypes

enum class HighlightType
{
    gainers,
    losers,
    newAssets
};

namespace ChartDataListExt {
[[nodiscard]] QList<ChartDataDetails> findByCoinCode(const QList<ChartEntry>& entries, const QString& code);
// coins: the catalogue's coins, read for newAssets only.
[[nodiscard]] QList<ChartEntry> highlightedList(const QList<ChartEntry>& entries, HighlightType type,
                                                const QList<ConstantCoin>& coins);
} // namespace ChartDataListExt

namespace ChartDataDetailsListExt {
// The points after the period's cutoff (now in UTC minus 24 hours or 7 days); all of them when none is.
[[nodiscard]] QList<ChartDataDetails> quickChangeBased(const QList<ChartDataDetails>& points,
                                                       QuicktradeChangeType type);
// At most 24 points, spread evenly over the list.
[[nodiscard]] QList<ChartDataDetails> compressedList(const QList<ChartDataDetails>& points);
[[nodiscard]] QList<double> priceList(const QList<ChartDataDetails>& points);
} // namespace ChartDataDetailsListExt

namespace QuickTradeChartResponseListExt {
[[nodiscard]] std::optional<QuickTradeChartResponse>
findByPairBase(const QList<QPair<QString, QuickTradeChartResponse>>& cache, const std::optional<QString>& code);
} // namespace QuickTradeChartResponseListExt

} // namespace mirvex
