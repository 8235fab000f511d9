#pragma once

#include "features/home/model/stream_records.h"

#include <QHash>
#include <QList>
#include <QString>

#include <deque>
#include <optional>

namespace mirvex {

size_t qHash(const TradeData& trade, size_t seed = 0);

// The public trades of one pair, newest first, equal trades held once, capped at the newest `kCap`. An insert
// costs O(1) amortised: a hash of the held trades answers "already held?" without walking the list.
class PairTrades
{
public:
    static constexpr int kCap = 1000;

    // The whole list becomes `trades` (equal ones once, newest kCap kept).
    void replace(const QList<TradeData>& trades);
    // `trades` in front of the held ones; an incoming trade equal to a held one stays at its incoming place.
    void insert(const QList<TradeData>& trades);
    // Each incoming trade replaces the first held trade equal to it; the others are dropped.
    void update(const QList<TradeData>& trades);

    [[nodiscard]] bool isEmpty() const { return m_trades.empty(); }
    [[nodiscard]] int size() const { return static_cast<int>(m_trades.size()); }
    [[nodiscard]] const TradeData* newest() const { return m_trades.empty() ? nullptr : &m_trades.front(); }
    [[nodiscard]] QList<TradeData> toList() const;

private:
    void eraseHeld(const TradeData& trade);
    void trim();

    std::deque<TradeData> m_trades;
    QHash<TradeData, int> m_held; // how many of each value are in m_trades (0 or 1)
};

} // namespace mirvex
