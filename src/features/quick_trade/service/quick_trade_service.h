#pragma once

#include "features/quick_trade/service/i_quick_trade_service.h"

#include <functional>
#include <memory>

namespace mirvex {

class INetworkManager;

// Quick trade on the HTTP layer; holds no state.
class QuickTradeService : public IQuickTradeService
{
public:
    // isLoggedIn: the quote carries the session's authorisation exactly while it is true.
    QuickTradeService(std::shared_ptr<INetworkManager> network, std::function<bool()> isLoggedIn);

    QCoro::Task<ResponseModel<QuickTradeResponse>> quickTrade(CancelTokenPtr cancelToken,
                                                              QuickTradeQuery query) override;
    QCoro::Task<ResponseModel<QuickTradeChartResponse>> getQuickTradeChart(QStringList coins,
                                                                           std::optional<QString> quote) override;

private:
    std::shared_ptr<INetworkManager> m_network;
    std::function<bool()> m_isLoggedIn;
};

} // namespace mirvex
