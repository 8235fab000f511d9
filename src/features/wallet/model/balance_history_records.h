#pragma once

#include "core/base/base_model.h"
#include "core/managers/network/response_model.h"
#include "core/widgets/toggles/date_filter_options.h"
#include "features/home/model/constant_records.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace mirvex {

// One coin of a balance snapshot.
struct BalanceHistoryDetails
{
    std::optional<QString> coinCode;
    std::optional<double> originalValue;
    std::optional<double> nativeCurrencyValue;

    static BalanceHistoryDetails fromJson(const json::object& object);
    [[nodiscard]] json::object toJson() const;
    bool operator==(const BalanceHistoryDetails&) const = default;
};

// One snapshot of the user's holdings, valued in the kit's balance-history currency.
struct BalanceHistoryData
{
    std::optional<qint64> userId;
    QList<BalanceHistoryDetails> balance;
    std::optional<double> total;
    std::optional<QDateTime> createdAt; // local time

    static BalanceHistoryData fromJson(const json::object& object);
    [[nodiscard]] json::object toJson() const;
    bool operator==(const BalanceHistoryData&) const = default;

    // The total rounded to 3 decimals; 0 without one.
    [[nodiscard]] double formattedVal() const;
    [[nodiscard]] std::optional<double> msSince() const;
    // The total floored to the digits of the catalogue coin `currency` (4 without one).
    [[nodiscard]] QString formattedValueStr(const QList<ConstantCoin>& coins,
                                            const std::optional<QString>& currency) const;
};

struct BalanceHistoryResponse
{
    std::optional<qint64> count;
    // Newest first.
    QList<BalanceHistoryData> data;

    static BalanceHistoryResponse fromJson(const json::object& object);
    [[nodiscard]] json::object toJson() const;
    bool operator==(const BalanceHistoryResponse&) const = default;

    [[nodiscard]] double lastTotalBalance() const;
};

namespace BalanceHistoryDataListExt {
// The smallest and largest total; a missing total counts as 0; 0 for no snapshots.
[[nodiscard]] double min(const QList<BalanceHistoryData>& list);
[[nodiscard]] double max(const QList<BalanceHistoryData>& list);
} // namespace BalanceHistoryDataListExt

struct BalancePLDetails
{
    std::optional<double> cumulativePNL;
    std::optional<double> cumulativePNLPercentage;
    std::optional<QString> coinCode;

    bool operator==(const BalancePLDetails&) const = default;
};

// The result of one period; negative is a loss.
struct TimeFramedPL
{
    std::optional<double> total;
    std::optional<double> totalPercentage;
    QList<BalancePLDetails> details;

    bool operator==(const TimeFramedPL&) const = default;
};

struct BalancePLResponse
{
    // Period key ("7d", "1m", "3m") to its result, in the answer's order.
    QList<std::pair<QString, TimeFramedPL>> periods;

    // Throws on a period or coin entry that is not an object: the call then fails as a whole.
    static BalancePLResponse fromJson(const json::object& object);
    [[nodiscard]] json::object toJson() const;
    bool operator==(const BalancePLResponse&) const = default;

    [[nodiscard]] std::optional<TimeFramedPL> dayFilter(DateFilterOptions::Option option) const;
};

// The P&L line: "<sign>$<amount> (<percent>%)<native>", its sign -1, 0 or 1.
struct PlText
{
    QString text;
    int sign = 0;
};
[[nodiscard]] PlText plFigures(const std::optional<TimeFramedPL>& figures,
                               const std::optional<ConstantCoin>& nativeCoin, const QString& native);

} // namespace mirvex

namespace mirvex {

// The P&L line of a period as the card and the page show it: the "Failed to load data:" text for a failed or
// empty answer, else the figures of the period's entry (zero without one).
struct PlLine
{
    bool failed = false;
    QString text; // the figures, or the failure text
    int sign = 0;
};
[[nodiscard]] PlLine plLine(const std::optional<ResponseModel<BalancePLResponse>>& response,
                            DateFilterOptions::Option period, const QList<ConstantCoin>& coins, const QString& native);

} // namespace mirvex
