#pragma once

#include "features/pro_trade/model/order_models.h"
#include "features/pro_trade/view_model/trading_ports.h"

#include <QCoro/QCoroTask>

namespace mirvex {

// The dialogs the order entry panel opens, registered by the dialogs' owner.
class IOrderEntryDialogs
{
public:
    virtual ~IOrderEntryDialogs() = default;
    // The order check; its confirm places the order for `screen`. Completes when the dialog closes.
    virtual QCoro::Task<> marketOrder(std::shared_ptr<IOrderScreen> screen) = 0;
    // The filled-order dialog; completes when it closes.
    virtual QCoro::Task<bool> orderFilled(OrderResponseData order) = 0;
};

} // namespace mirvex
