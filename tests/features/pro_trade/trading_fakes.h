#pragma once

#include "features/pro_trade/service/i_pro_trade_service.h"
#include "features/pro_trade/view_model/trading_ports.h"

#include <QList>

#include <functional>

#include <memory>
#include <optional>

namespace mirvex::test {

// Records every call and answers with what the test set; a set `hold` keeps answers back until released.
class FakeProTradeService : public IProTradeService
{
public:
    QList<CreateOrderModel> created;
    QList<CreateOrderModel> executed;
    QList<Query> cancels;
    QList<Query> cancelAlls;
    QList<Query> priceQueries;
    ResponseModel<OrderResponseData> orderAnswer = ResponseModel<OrderResponseData>::success(OrderResponseData{});
    ResponseModel<GetPricesResponse> pricesAnswer = ResponseModel<GetPricesResponse>::success(GetPricesResponse{});

    QCoro::Task<ResponseModel<GetPricesResponse>> getPrices(Query query) override
    {
        priceQueries << query;
        auto answer = pricesAnswer; // a copy: the task moves what it is handed
        co_return answer;
    }
    std::function<void()> onCreate;

    QCoro::Task<ResponseModel<OrderResponseData>> createOrder(CreateOrderModel order, bool) override
    {
        created << order;
        if (onCreate)
            onCreate();
        auto answer = orderAnswer; // a copy: the task moves what it is handed
        co_return answer;
    }
    QCoro::Task<ResponseModel<OrderResponseData>> executeOrder(CreateOrderModel order, bool) override
    {
        executed << order;
        auto answer = orderAnswer; // a copy: the task moves what it is handed
        co_return answer;
    }
    QCoro::Task<ResponseModel<OrderResponseData>> cancelOrder(Query query) override
    {
        cancels << query;
        auto answer = orderAnswer; // a copy: the task moves what it is handed
        co_return answer;
    }
    QCoro::Task<ResponseModel<DeleteOrderResponse>> cancelAllOrders(Query query) override
    {
        cancelAlls << query;
        co_return ResponseModel<DeleteOrderResponse>::success({});
    }
};

// The screen an order came from: records what the order asked of it.
class FakeOrderScreen : public IOrderScreen
{
public:
    bool shown = true;
    int closes = 0;
    QList<OrderResponseData> dialogs;

    [[nodiscard]] bool isShown() const override { return shown; }
    void closeTopRoute() override { ++closes; }
    QCoro::Task<bool> orderFilled(OrderResponseData order) override
    {
        dialogs << order;
        co_return true;
    }
};

class FakeCues : public ITradingCues
{
public:
    QList<AudioCuesItem> played;
    QCoro::Task<> playAudioCue(AudioCuesItem cue, std::optional<AudioSwitches>) override
    {
        played << cue;
        co_return;
    }
};

class FakeQuickTradeHook : public IQuickTradeHook
{
public:
    int runs = 0;
    QCoro::Task<> afterDialogActions() override
    {
        ++runs;
        co_return;
    }
};

} // namespace mirvex::test
