/*
 * Keeps a capped, newest-first list of distinct trades in a deque, with a hash of the same values
 * beside it for quick membership tests. The two must hold the same trades after each operation, so
 * each change to one is paired with a change to the other.
 */
#include "features/home/stream/public_trade_book.h"

#include <QHashFunctions>
#include <QSet>

#include <algorithm>

namespace mirvex {

size_t qHash(const TradeData& trade, size_t seed)
{
    QtPrivate::QHashCombine combine;
    seed = combine(seed, trade.size.value_or(-1.0));
    seed = combine(seed, trade.price.value_or(-1.0));
    seed = combine(seed, trade.side.value_or(QString()));
    seed = combine(seed, trade.timestamp ? trade.timestamp->toMSecsSinceEpoch() : qint64(-1));
    return seed;
}

template <class Trade> void TradeBook<Trade>::replace(const QList<Trade>& trades)
{
    m_trades.clear();
    m_held.clear();
    for (const Trade& t : trades) {
        if (m_held.contains(t))
            continue;
        m_held.insert(t, 1);
        m_trades.push_back(t);
        if (static_cast<int>(m_trades.size()) >= kCap)
            break;
    }
}

template <class Trade> void TradeBook<Trade>::insert(const QList<Trade>& trades)
{
    QList<Trade> incoming;
    incoming.reserve(trades.size());
    QSet<Trade> seen;
    for (const Trade& t : trades) {
        if (!seen.contains(t)) {
            seen.insert(t);
            incoming << t;
        }
    }
    for (const Trade& t : incoming) {
        if (m_held.contains(t))
            eraseHeld(t);
    }
    // Pushed in reverse so the incoming order survives at the front: held c, b, a with incoming d,
    // b first loses b, then becomes d, b, c, a.
    for (auto it = incoming.crbegin(); it != incoming.crend(); ++it) {
        m_trades.push_front(*it);
        m_held.insert(*it, 1);
    }
    trim();
}

template <class Trade> void TradeBook<Trade>::update(const QList<Trade>& trades)
{
    // Replacing a trade by an equal one leaves the list as it was: only held values can arrive.
    Q_UNUSED(trades);
}

template <class Trade> void TradeBook<Trade>::clear()
{
    m_trades.clear();
    m_held.clear();
}

template <class Trade> QList<Trade> TradeBook<Trade>::toList() const
{
    return QList<Trade>(m_trades.cbegin(), m_trades.cend());
}

template <class Trade> void TradeBook<Trade>::eraseHeld(const Trade& trade)
{
    const auto it = std::find(m_trades.begin(), m_trades.end(), trade);
    if (it != m_trades.end())
        m_trades.erase(it);
    m_held.remove(trade);
}

template <class Trade> void TradeBook<Trade>::trim()
{
    while (static_cast<int>(m_trades.size()) > kCap) {
        // Removed from the hash first, while back() still refers to the trade.
        m_held.remove(m_trades.back());
        m_trades.pop_back();
    }
}

// The template bodies live in this file, so another trade type needs its own line here.
template class TradeBook<TradeData>;
template class TradeBook<UsertradeData>;

} // namespace mirvex
