#pragma once

#include "features/pro_trade/view_model/trading_ports.h"

#include <memory>

namespace mirvex {

class AccountStore;
class CatalogueStore;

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

} // namespace mirvex
