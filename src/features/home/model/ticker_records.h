#pragma once

#include "core/base/base_model.h"
#include "core/managers/storage/record_fields.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// The 24-hour tickers of GET "/ticker/all", one per market pair.
namespace mirvex {

struct TickerPair
{
    std::optional<QString> pair;
    std::optional<double> open;
    std::optional<double> close;
    std::optional<double> high;
    std::optional<double> low;
    std::optional<double> last;
    std::optional<double> volume;

    static const records::FieldTable<TickerPair>& fields();
    static TickerPair fromJson(const json::object& object);
    [[nodiscard]] json::object toJson() const;
    bool operator==(const TickerPair&) const = default;

    // close, high, last, low and volume replaced; open and pair only when given.
    [[nodiscard]] TickerPair copyWith(std::optional<double> close, std::optional<double> high,
                                      std::optional<double> last, std::optional<double> low,
                                      std::optional<double> volume, std::optional<double> open = std::nullopt,
                                      std::optional<QString> pair = std::nullopt) const;

    // The 24-hour change in percent; 0 without an open, with open 0 or without movement.
    [[nodiscard]] double changePercent() const;
};

struct GetTickersResponse
{
    QList<TickerPair> tickers;
    std::optional<QDateTime> storedDate;

    // One ticker per key of the answer, in key order, its pair being the key.
    static const records::FieldTable<GetTickersResponse>& fields();
    static GetTickersResponse fromJson(const json::object& object);
    [[nodiscard]] json::object toJson() const;
    bool operator==(const GetTickersResponse&) const = default;
};

namespace TickerPairListExts {
[[nodiscard]] const TickerPair* findByCode(const QList<TickerPair>& tickers, const std::optional<QString>& code);
} // namespace TickerPairListExts

namespace TickerPairExts {
[[nodiscard]] std::optional<QString> firstCoin(const TickerPair& ticker);
} // namespace TickerPairExts

// Rows of a ticker list keyed by the upper-cased pair code (the first ticker of a code wins), so that a trade
// message finds its ticker without scanning the list.
class TickerIndex
{
public:
    TickerIndex() = default;
    explicit TickerIndex(const QList<TickerPair>& tickers) { rebuild(tickers); }

    void rebuild(const QList<TickerPair>& tickers);
    // The row of the ticker whose pair equals the code ignoring case, or -1.
    [[nodiscard]] qsizetype rowOf(const QString& code) const;
    [[nodiscard]] qsizetype size() const { return m_rows.size(); }

private:
    QHash<QString, qsizetype> m_rows;
};

} // namespace mirvex
