#pragma once

#include "features/home/stream/connection_dialogs.h"
#include "features/home/stream/stream_ports.h"

#include <QNetworkAccessManager>
#include <QUrl>

#include <memory>

namespace mirvex {

class ServiceLocator;

// The stream's and the connection check's neighbours in other features, joined here where every feature is seen.
void registerStreamServices(ServiceLocator& locator);

// Sessions from security, the health call from splash, and the outside IP lookup.
class AppConnectionProbe : public IConnectionProbe
{
public:
    // The lookup address: the environment's IP_LOOKUP_URL, else a public service.
    [[nodiscard]] static QUrl lookupUrl();

    QCoro::Task<std::optional<QDateTime>> sessionLoginTime() override;
    QCoro::Task<std::optional<json::value>> lookupIp() override;
    QCoro::Task<> health() override;

private:
    // A plain client of its own: no base address, interceptors or authorisation.
    QNetworkAccessManager m_plain;
};

// Trading's view model takes the order book and the balances; the history view model the orders and trades.
class TradingStreamListeners : public IStreamListeners
{
public:
    void setOrderbookResponse(const json::object& message) override;
    void setOrders(const std::optional<QList<OrderResponseData>>& orders) override;
    void setTrades(const std::optional<QList<UsertradeData>>& trades) override;
    void setBalances(const QList<WalletData>& balances) override;
    [[nodiscard]] bool openOrdersShowSelectedPair() const override { return false; }
    void animateOpenOrderInsert(int) override {}
    void animateOpenOrderRemoval(int, const OrderResponseData&) override {}
};

} // namespace mirvex
