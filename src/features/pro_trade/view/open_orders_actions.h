#pragma once

#include "features/pro_trade/view/open_orders_model.h"

namespace mirvex {

// The app's open-orders actions: the trading view model's requests, the dialog builder's confirmation and the
// audio manager's cue with the user's audio settings.
class AppOpenOrdersActions : public IOpenOrdersActions
{
public:
    QCoro::Task<bool> cancelOrder(QString orderId) override;
    QCoro::Task<bool> cancelAllOrders(QString pairCode) override;
    void playCanceledCue() override;
};

} // namespace mirvex
