#pragma once

#include "core/managers/di/di.h"
#include "core/managers/network/response_model.h"
#include "features/home/model/stream_records.h"
#include "features/pro_trade/model/order_models.h"

#include <QCoro/QCoroTask>

#include <QList>
#include <QPair>
#include <QString>

namespace mirvex {

// The REST calls of trading: orders, quote executions, cancels and coin prices. Feature view models reach it
// through the registry.
class IProTradeService
{
public:
    using Query = QList<QPair<QString, QString>>;

    virtual ~IProTradeService() = default;

    // GET "/oracle/prices" without a token, so guests can value coins.
    virtual QCoro::Task<ResponseModel<GetPricesResponse>> getPrices(Query query) = 0;
    virtual QCoro::Task<ResponseModel<OrderResponseData>> createOrder(CreateOrderModel order, bool showErrorDialog) = 0;
    // A quote execution always shows the error dialog; the flag is accepted for the caller's symmetry only.
    virtual QCoro::Task<ResponseModel<OrderResponseData>> executeOrder(CreateOrderModel order,
                                                                       bool showErrorDialog) = 0;
    virtual QCoro::Task<ResponseModel<OrderResponseData>> cancelOrder(Query query) = 0;
    virtual QCoro::Task<ResponseModel<DeleteOrderResponse>> cancelAllOrders(Query query) = 0;
};

} // namespace mirvex

MIRVEX_DI_NAME(mirvex::IProTradeService)
