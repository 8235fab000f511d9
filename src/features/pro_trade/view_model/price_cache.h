#pragma once

#include "features/pro_trade/model/order_models.h"

#include <QDateTime>
#include <QList>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace mirvex {

class IProTradeService;

// Coin prices in the native currency, fetched on demand and reused for three whole minutes. Time comes from
// Clock, so tests move it.
class PriceCache
{
public:
    using Prices = std::optional<QList<SinglePriceResponse>>;

    [[nodiscard]] const Prices& cachedPrices() const { return m_cachedPrices; }
    void setCachedPrices(Prices prices) { m_cachedPrices = std::move(prices); }
    [[nodiscard]] const std::optional<QDateTime>& lastPricesFetch() const { return m_lastPricesFetch; }
    [[nodiscard]] bool shouldFetchNewPrices() const;

    // A due fetch with an empty catalogue gives none and stamps nothing; a failed fetch stamps the time and
    // keeps the previous list.
    QCoro::Task<Prices> getPrices(std::shared_ptr<IProTradeService> service, QStringList coinCodes,
                                  QString nativeCurrency);

    // Tests: back to the start of the process.
    void reset();

private:
    Prices m_cachedPrices;
    std::optional<QDateTime> m_lastPricesFetch;
};

} // namespace mirvex
