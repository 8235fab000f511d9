/*
 * Answers price requests from one held list while its last fetch is fresh, and otherwise asks the
 * service, stamps the time and replaces the list if the reply brought data.
 */
#include "features/pro_trade/view_model/price_cache.h"

#include "core/base/clock.h"
#include "features/pro_trade/service/i_pro_trade_service.h"

namespace mirvex {

bool PriceCache::shouldFetchNewPrices() const
{
    const QDateTime now = Clock::now();
    // With no fetch yet the last one counts as ten days ago, so the first call is due.
    const QDateTime last = m_lastPricesFetch.value_or(now.addDays(-10));
    // Integer division cuts the seconds: 2 min 59 s counts as 2 and is not due, 3 min 0 s counts
    // as 3 and is.
    const qint64 wholeMinutes = last.msecsTo(now) / 60000;
    return wholeMinutes > 2;
}

QCoro::Task<PriceCache::Prices> PriceCache::getPrices(std::shared_ptr<IProTradeService> service, QStringList coinCodes,
                                                      QString nativeCurrency)
{
    // Returned as a copy: the task would move out of a member it is handed.
    if (!shouldFetchNewPrices()) {
        Prices cached = m_cachedPrices;
        co_return cached;
    }
    if (coinCodes.isEmpty() || !service)
        co_return std::nullopt;
    IProTradeService::Query query{{QStringLiteral("assets"), coinCodes.join(QLatin1Char(','))},
                                  {QStringLiteral("quote"), nativeCurrency.toLower()},
                                  {QStringLiteral("amount"), QStringLiteral("1")}};
    auto pending = service->getPrices(std::move(query));
    const ResponseModel<GetPricesResponse> response = co_await std::move(pending);
    m_lastPricesFetch = Clock::now();
    if (!response.error() && response.data())
        m_cachedPrices = response.data()->prices;
    Prices result = m_cachedPrices;
    co_return result;
}

void PriceCache::reset()
{
    m_cachedPrices.reset();
    m_lastPricesFetch.reset();
}

} // namespace mirvex
