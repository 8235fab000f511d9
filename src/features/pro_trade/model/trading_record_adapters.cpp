/*
 * Codes an order side as one byte and provides the store adapters of the trading records. Reading
 * is lenient: a byte of 7, say, comes back as bid.
 */
#include "features/pro_trade/model/trading_record_adapters.h"

namespace mirvex {

void OrderDataTypesAdapter::write(BinaryWriter& writer, const OrderDataTypes& value) const
{
    writer.writeByte(value == OrderDataTypes::ask ? 1 : 0);
}

OrderDataTypes OrderDataTypesAdapter::read(BinaryReader& reader) const
{
    return reader.readByte() == 1 ? OrderDataTypes::ask : OrderDataTypes::bid;
}

void provideTradingStoreAdapters()
{
    provideRecordAdapter<OrderbookResponse>();
    provideRecordAdapter<OrderbookData>();
    provideRecordAdapter<SingleOrderData>();
    provideRecordAdapter<GetPricesResponse>();
    provideRecordAdapter<SinglePriceResponse>();
    provideRecordAdapter<SingleCoinOrderbookResponse>();
    // The static adapter is made on the factory's first call, and later calls share that instance.
    StoreConfigs::provideAdapter(StoreConfigs::orderDataTypes, [] {
        static const auto adapter = std::make_shared<OrderDataTypesAdapter>();
        return std::static_pointer_cast<ITypeAdapter>(adapter);
    });
}

} // namespace mirvex
