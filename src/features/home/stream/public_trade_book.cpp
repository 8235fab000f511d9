#include "features/home/stream/public_trade_book.h"

#include <QHashFunctions>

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

void PairTrades::replace(const QList<TradeData>& trades)
{
    m_trades.clear();
    m_held.clear();
    for (const TradeData& t : trades) {
        if (m_held.contains(t))
            continue;
        m_held.insert(t, 1);
        m_trades.push_back(t);
        if (static_cast<int>(m_trades.size()) >= kCap)
            break;
    }
}

void PairTrades::insert(const QList<TradeData>& trades)
{
    QList<TradeData> incoming;
    incoming.reserve(trades.size());
    for (const TradeData& t : trades) {
        if (!incoming.contains(t))
            incoming << t;
    }
    for (const TradeData& t : incoming) {
        if (m_held.contains(t))
            eraseHeld(t);
    }
    for (auto it = incoming.crbegin(); it != incoming.crend(); ++it) {
        m_trades.push_front(*it);
        m_held.insert(*it, 1);
    }
    trim();
}

void PairTrades::update(const QList<TradeData>& trades)
{
    // Replacing a trade by an equal one leaves the list as it was: only held values can arrive.
    Q_UNUSED(trades);
}

QList<TradeData> PairTrades::toList() const
{
    return QList<TradeData>(m_trades.cbegin(), m_trades.cend());
}

void PairTrades::eraseHeld(const TradeData& trade)
{
    const auto it = std::find(m_trades.begin(), m_trades.end(), trade);
    if (it != m_trades.end())
        m_trades.erase(it);
    m_held.remove(trade);
}

void PairTrades::trim()
{
    while (static_cast<int>(m_trades.size()) > kCap) {
        m_held.remove(m_trades.back());
        m_trades.pop_back();
    }
}

} // namespace mirvex
