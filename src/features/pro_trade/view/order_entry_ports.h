#pragma once

#include "features/pro_trade/model/order_models.h"

#include <QCoro/QCoroTask>

namespace mirvex {

// The dialogs the order entry panel opens, registered by the dialogs' owner.
class IOrderEntryDialogs
{
public:
    virtual ~IOrderEntryDialogs() = default;
    // The order check; its confirm places the order. Completes when the dialog closes.
    virtual QCoro::Task<> marketOrder() = 0;
    // The filled-order dialog; completes when it closes.
    virtual QCoro::Task<bool> orderFilled(OrderResponseData order) = 0;
};

} // namespace mirvex
