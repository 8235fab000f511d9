/*
 * Registers a record adapter for each stored exchange type, one call per type. The calls name the
 * same types as the MIRVEX_STORE_TYPE list in record_adapters.h, so a new stored type has to be
 * added in both places.
 */
#include "features/home/model/record_adapters.h"

#include "core/managers/storage/store_configs.h"
#include "core/managers/storage/store_values.h"

namespace mirvex {

void provideHomeStoreAdapters()
{
    provideRecordAdapter<GetUserResponse>();
    provideRecordAdapter<Address>();
    provideRecordAdapter<Settings>();
    provideRecordAdapter<Interface>();
    provideRecordAdapter<NotificationItem>();
    provideRecordAdapter<GetTiersResponse>();
    provideRecordAdapter<Tier>();
    provideRecordAdapter<Fees>();
    // Of the catalogue, only this type, its coins, their meta and its pairs have adapters; the
    // other entries use -1 as field index.
    provideRecordAdapter<GetConstantsResponse>();
    provideRecordAdapter<ConstantCoin>();
    provideRecordAdapter<ConstantCoinMeta>();
    provideRecordAdapter<WalletResponse>();
    provideRecordAdapter<WalletData>();
    provideRecordAdapter<TradeResponse>();
    provideRecordAdapter<TradeData>();
    provideRecordAdapter<OrderStreamResponse>();
    provideRecordAdapter<GetTickersResponse>();
    provideRecordAdapter<TickerPair>();
    provideRecordAdapter<ConstantPair>();
    provideRecordAdapter<WalletCurrencyData>();
    provideRecordAdapter<Audio>();
    provideRecordAdapter<Risk>();
    provideRecordAdapter<Chat>();
    provideRecordAdapter<BankAccount>();
}

} // namespace mirvex
