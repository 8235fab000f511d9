#pragma once

#include "core/managers/storage/record_fields.h"
#include "features/pro_trade/model/order_models.h"
#include "features/pro_trade/model/orderbook_response.h"

// Box-store records of the trading data; the client writes none of them, but the ids are fixed.
namespace mirvex {

template <> struct StoreTypeOf<OrderbookResponse>
{
    static constexpr int id = StoreConfigs::orderbookResponse;
};
template <> struct StoreTypeOf<OrderbookData>
{
    static constexpr int id = StoreConfigs::orderbookData;
};
template <> struct StoreTypeOf<SingleOrderData>
{
    static constexpr int id = StoreConfigs::singleOrderData;
};
template <> struct StoreTypeOf<GetPricesResponse>
{
    static constexpr int id = StoreConfigs::getPricesResponse;
};
template <> struct StoreTypeOf<SinglePriceResponse>
{
    static constexpr int id = StoreConfigs::singlePriceResponse;
};
template <> struct StoreTypeOf<SingleCoinOrderbookResponse>
{
    static constexpr int id = StoreConfigs::singleCoinOrderbookResponse;
};

// A side on its own: one byte, 1 ask and anything else bid.
class OrderDataTypesAdapter : public TypeAdapter<OrderDataTypes>
{
public:
    [[nodiscard]] int typeId() const override { return StoreConfigs::orderDataTypes; }
    void write(BinaryWriter& writer, const OrderDataTypes& value) const override;
    [[nodiscard]] OrderDataTypes read(BinaryReader& reader) const override;
    bool operator==(const OrderDataTypesAdapter&) const { return true; }
};

void provideTradingStoreAdapters();

} // namespace mirvex
