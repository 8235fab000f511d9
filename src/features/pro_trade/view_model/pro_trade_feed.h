#pragma once

#include "features/pro_trade/view_model/trading_ports.h"

#include <QObject>
#include <QPointer>

#include <memory>

namespace mirvex {

class AccountStore;
class CatalogueStore;
class HomeStreamViewModel;
class HomeViewModel;
class ProTradeViewModel;

// Trading's view of the catalogue and the account, read from the registry's stores as they are now.
class StoreTradingState : public ITradingStateSource
{
public:
    StoreTradingState(std::shared_ptr<CatalogueStore> catalogue, std::shared_ptr<AccountStore> account);

    [[nodiscard]] QStringList coinCodes() const override;
    [[nodiscard]] QList<TickerPair> tickers() const override;
    [[nodiscard]] std::optional<Settings> userSettings() const override;

private:
    std::shared_ptr<CatalogueStore> m_catalogue;
    std::shared_ptr<AccountStore> m_account;
};

// Keeps the trading view model in step with the home and stream view models: on every notice of either it hands
// on the balances, the selected tier and the selected pair with its ticker, in that order.
class ProTradeFeed : public QObject
{
    Q_OBJECT
public:
    // Lives as long as the trading view model (its parent).
    // A cleared account (sign-out) also resets the order form.
    ProTradeFeed(ProTradeViewModel* target, HomeViewModel* home, HomeStreamViewModel* stream,
                 std::shared_ptr<CatalogueStore> catalogue, const std::shared_ptr<AccountStore>& account);

    void sync();

private:
    ProTradeViewModel* m_target;
    QPointer<HomeViewModel> m_home;
    QPointer<HomeStreamViewModel> m_stream;
    std::shared_ptr<CatalogueStore> m_catalogue;
};

} // namespace mirvex
