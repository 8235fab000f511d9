#pragma once

#include "core/base/base_model.h"
#include "core/managers/storage/record_fields.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// The candles of every market, as GET "/charts" answers them: one key per pair, its candles in order.
namespace mirvex {

struct PairGraphInfo
{
    std::optional<QDateTime> time;
    std::optional<double> close;
    std::optional<double> high;
    std::optional<double> low;
    std::optional<double> open;
    std::optional<double> volume;
    std::optional<QString> symbol;

    static const records::FieldTable<PairGraphInfo>& fields();
    static PairGraphInfo fromJson(const json::object& object);
    [[nodiscard]] json::object toJson() const;
    bool operator==(const PairGraphInfo&) const = default;
};

struct PairChartList
{
    QString pairName;
    QList<PairGraphInfo> candles;

    static const records::FieldTable<PairChartList>& fields();
    static PairChartList fromJson(const json::object& object);
    [[nodiscard]] json::object toJson() const;
    bool operator==(const PairChartList&) const = default;
};

// Rows of a chart set by the lower-cased pair name (the first entry of a name wins), so a market row finds its
// candles without walking 1,500 entries.
class PairChartIndex
{
public:
    void rebuild(const QList<PairChartList>& charts);
    // The row of the entry whose name equals the code ignoring case, or -1.
    [[nodiscard]] qsizetype rowOf(const QString& code) const;
    [[nodiscard]] qsizetype size() const { return m_rows.size(); }

private:
    QHash<QString, qsizetype> m_rows;
};

struct GetChartsResponse
{
    QList<PairChartList> pairCharts;
    std::optional<QDateTime> storedDate;
    // Built with the list by fromJson; not part of the record's value.
    PairChartIndex index;

    static const records::FieldTable<GetChartsResponse>& fields();
    static GetChartsResponse fromJson(const json::object& object);
    [[nodiscard]] json::object toJson() const;
    bool operator==(const GetChartsResponse& other) const
    {
        return pairCharts == other.pairCharts && storedDate == other.storedDate;
    }
};

namespace ChartListExtensions {
// The candles of the first entry whose name equals the code ignoring case; none when none matches.
[[nodiscard]] std::optional<QList<PairGraphInfo>> extractPairInfo(const QList<PairChartList>& charts,
                                                                  const std::optional<QString>& code);
} // namespace ChartListExtensions

namespace ConstantHelpers {
// btc-usdt reads "BTC/USDT:"; "NOT FOUND" without a code or a "-".
[[nodiscard]] QString pairCode(const std::optional<QString>& code);
} // namespace ConstantHelpers

template <> struct StoreTypeOf<GetChartsResponse>
{
    static constexpr int id = 28;
};
template <> struct StoreTypeOf<PairChartList>
{
    static constexpr int id = 29;
};
template <> struct StoreTypeOf<PairGraphInfo>
{
    static constexpr int id = 30;
};

// Hands the three adapters to the store set-up.
void provideChartStoreAdapters();

} // namespace mirvex
