#pragma once

#include "features/home/model/stream_records.h"

#include <QHash>
#include <QList>
#include <QString>

#include <deque>
#include <optional>

namespace mirvex {

size_t qHash(const TradeData& trade, size_t seed = 0);

// Trades newest first, equal trades held once, capped at the newest `kCap`. An insert costs O(1) amortised: a hash
// of the held trades answers "already held?" without walking the list.
template <class Trade> class TradeBook
{
public:
    static constexpr int kCap = 1000;

    // The whole list becomes `trades` (equal ones once, newest kCap kept).
    void replace(const QList<Trade>& trades);
    // `trades` in front of the held ones; an incoming trade equal to a held one stays at its incoming place.
    void insert(const QList<Trade>& trades);
    // Each incoming trade replaces the first held trade equal to it; the others are dropped.
    void update(const QList<Trade>& trades);
    void clear();

    [[nodiscard]] bool isEmpty() const { return m_trades.empty(); }
    [[nodiscard]] int size() const { return static_cast<int>(m_trades.size()); }
    [[nodiscard]] const Trade* newest() const { return m_trades.empty() ? nullptr : &m_trades.front(); }
    [[nodiscard]] QList<Trade> toList() const;

private:
    void eraseHeld(const Trade& trade);
    void trim();

    std::deque<Trade> m_trades;
    QHash<Trade, int> m_held; // how many of each value are in m_trades (0 or 1)
};

// The public trades of one pair.
using PairTrades = TradeBook<TradeData>;
// The user's own trades: they carry no id of their own, so a trade is known by its whole value.
using OwnTrades = TradeBook<UsertradeData>;

extern template class TradeBook<TradeData>;
extern template class TradeBook<UsertradeData>;

} // namespace mirvex
