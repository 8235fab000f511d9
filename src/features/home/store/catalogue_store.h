#pragma once

#include "features/home/model/constant_records.h"
#include "features/home/model/ticker_records.h"
#include "features/home/model/tier_records.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QStringList>

#include <memory>

namespace mirvex {

// The exchange's catalogue as the last load left it: coins and pairs, pinned markets, tickers and tiers. One
// object per registry, shared by every service and view model that reads the catalogue.
class CatalogueStore : public QObject
{
    Q_OBJECT
public:
    explicit CatalogueStore(QObject* parent = nullptr) : QObject(parent) {}

    [[nodiscard]] const GetConstantsResponse& constants() const { return m_constants; }
    [[nodiscard]] const QList<ConstantPair>& pairs() const { return m_constants.pairs; }
    [[nodiscard]] const QList<ConstantCoin>& coins() const { return m_constants.coins; }
    [[nodiscard]] const QStringList& pinnedMarkets() const { return m_pinnedMarkets; }
    [[nodiscard]] const QStringList& pinnedAssets() const { return m_pinnedAssets; }
    [[nodiscard]] const QList<TickerPair>& tickers() const { return m_tickers.tickers; }
    [[nodiscard]] const QList<Tier>& tiers() const { return m_tiers.tiers; }
    [[nodiscard]] bool hasConstants() const { return m_hasConstants; }
    // Every distinct quote code, upper case, in the order the pairs came with the catalogue: the pairs' own order
    // follows the day's changes, and these would move under the pointer with it.
    [[nodiscard]] const QStringList& quotes() const { return m_quotes; }

    void setConstants(GetConstantsResponse constants);
    void setPinned(QStringList markets, QStringList assets);
    // The pairs in a new order (the same pairs).
    void setPairs(QList<ConstantPair> pairs);
    // Pairs and pinned markets at once, as a guest entry reads them.
    void setCatalogue(QList<ConstantPair> pairs, QStringList pinnedMarkets);
    void setTickers(GetTickersResponse tickers);
    // One ticker changed in place (a trade moved it); its pair code stays the same.
    void updateTicker(qsizetype index, TickerPair ticker);
    // The first ticker of a pair code, whatever its case, or -1.
    [[nodiscard]] qsizetype tickerIndex(const QString& pair) const;
    void setTiers(GetTiersResponse tiers);
    // Empties everything (a restart).
    void reset();

Q_SIGNALS:
    void constantsChanged();
    void tickersChanged();
    void tiersChanged();

private:
    GetConstantsResponse m_constants;
    QStringList m_pinnedMarkets;
    QStringList m_pinnedAssets;
    GetTickersResponse m_tickers;
    GetTiersResponse m_tiers;
    bool m_hasConstants = false;
    QStringList m_quotes;
    // Upper-case pair code to ticker row, built on first use after the tickers were replaced.
    mutable QHash<QString, qsizetype> m_tickerIndex;
    mutable bool m_tickerIndexValid = false;
};

} // namespace mirvex

#include "core/managers/di/di.h"
MIRVEX_DI_NAME(mirvex::CatalogueStore)
