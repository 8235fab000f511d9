/*
 * Replaces parts of the catalogue held in memory and signals its readers after the new value is in
 * place. Every setter but setCatalogue() compares first and stays silent on equal data. Two values
 * are derived: the quote list, rebuilt where a whole catalogue arrives, and the ticker index,
 * dropped with the old tickers and rebuilt by the next lookup.
 */
#include "features/home/store/catalogue_store.h"

namespace mirvex {

namespace {

// Pairs with no quote are skipped and case is folded before comparing, so usd, EUR, USD gives USD,
// EUR.
QStringList quotesOf(const QList<ConstantPair>& pairs)
{
    QStringList out;
    for (const ConstantPair& pair : pairs) {
        const QString quote = pair.pair2.value_or(QString()).toUpper();
        if (!quote.isEmpty() && !out.contains(quote))
            out.append(quote);
    }
    return out;
}

} // namespace

void CatalogueStore::setConstants(GetConstantsResponse constants)
{
    // The flag matters for a first answer that is empty: it equals the default value, yet must
    // still count as loaded and be signalled.
    if (m_hasConstants && m_constants == constants)
        return;
    m_constants = std::move(constants);
    m_quotes = quotesOf(m_constants.pairs);
    m_hasConstants = true;
    Q_EMIT constantsChanged();
}

void CatalogueStore::setPinned(QStringList markets, QStringList assets)
{
    if (m_pinnedMarkets == markets && m_pinnedAssets == assets)
        return;
    m_pinnedMarkets = std::move(markets);
    m_pinnedAssets = std::move(assets);
    Q_EMIT constantsChanged();
}

void CatalogueStore::setPairs(QList<ConstantPair> pairs)
{
    if (m_constants.pairs == pairs)
        return;
    // m_quotes is left alone on purpose, since a reorder brings no new quote and must not move the
    // list.
    m_constants.pairs = std::move(pairs);
    Q_EMIT constantsChanged();
}

void CatalogueStore::setCatalogue(QList<ConstantPair> pairs, QStringList pinnedMarkets)
{
    // Coins and pinned assets keep what they held before.
    m_constants.pairs = std::move(pairs);
    m_quotes = quotesOf(m_constants.pairs);
    m_pinnedMarkets = std::move(pinnedMarkets);
    m_hasConstants = true;
    Q_EMIT constantsChanged();
}

void CatalogueStore::setTickers(GetTickersResponse tickers)
{
    if (m_tickers == tickers)
        return;
    m_tickers = std::move(tickers);
    m_tickerIndexValid = false;
    Q_EMIT tickersChanged();
}

void CatalogueStore::updateTicker(qsizetype index, TickerPair ticker)
{
    if (index < 0 || index >= m_tickers.tickers.size())
        return;
    TickerPair& kept = m_tickers.tickers[index];
    Q_ASSERT(kept.pair == ticker.pair);
    if (kept == ticker)
        return;
    // The row and its code stay put, so the ticker index remains valid.
    kept = std::move(ticker);
    Q_EMIT tickersChanged();
}

qsizetype CatalogueStore::tickerIndex(const QString& pair) const
{
    if (!m_tickerIndexValid) {
        m_tickerIndex.clear();
        m_tickerIndex.reserve(m_tickers.tickers.size());
        for (qsizetype i = 0; i < m_tickers.tickers.size(); ++i) {
            const auto& code = m_tickers.tickers.at(i).pair;
            if (!code)
                continue;
            const QString key = code->toUpper();
            // The first row wins: the same code at rows 0 and 3 is found at 0.
            if (!m_tickerIndex.contains(key))
                m_tickerIndex.insert(key, i);
        }
        m_tickerIndexValid = true;
    }
    return m_tickerIndex.value(pair.toUpper(), -1);
}

void CatalogueStore::setTiers(GetTiersResponse tiers)
{
    if (m_tiers == tiers)
        return;
    m_tiers = std::move(tiers);
    Q_EMIT tiersChanged();
}

void CatalogueStore::reset()
{
    // Read before the clearing below; the signals go out last, so a listener sees the whole store
    // empty.
    const bool had = m_hasConstants || !m_pinnedMarkets.isEmpty() || !m_pinnedAssets.isEmpty();
    const bool hadTickers = !m_tickers.tickers.isEmpty();
    const bool hadTiers = !m_tiers.tiers.isEmpty();
    m_constants = {};
    m_quotes.clear();
    m_pinnedMarkets.clear();
    m_pinnedAssets.clear();
    m_tickers = {};
    m_tickerIndexValid = false;
    m_tiers = {};
    m_hasConstants = false;
    if (had)
        Q_EMIT constantsChanged();
    if (hadTickers)
        Q_EMIT tickersChanged();
    if (hadTiers)
        Q_EMIT tiersChanged();
}

} // namespace mirvex
