#pragma once

#include "core/managers/storage/record_fields.h"
#include "core/managers/storage/type_adapter.h"
#include "features/home/model/balance_records.h"
#include "features/home/model/constant_records.h"
#include "features/home/model/settings_record.h"
#include "features/home/model/stream_records.h"
#include "features/home/model/ticker_records.h"
#include "features/home/model/tier_records.h"
#include "features/home/model/user_record.h"

#include <memory>

// Box-store records of the exchange data: a field count, then each field's index and value, in index order.
namespace mirvex {

#define MIRVEX_STORE_TYPE(Type, Id)                                                                                    \
    template <> struct StoreTypeOf<Type>                                                                               \
    {                                                                                                                  \
        static constexpr int id = Id;                                                                                  \
    };

MIRVEX_STORE_TYPE(GetUserResponse, 1)
MIRVEX_STORE_TYPE(Address, 2)
MIRVEX_STORE_TYPE(Settings, 4)
MIRVEX_STORE_TYPE(Interface, 5)
MIRVEX_STORE_TYPE(NotificationItem, 6)
MIRVEX_STORE_TYPE(GetTiersResponse, 7)
MIRVEX_STORE_TYPE(Tier, 8)
MIRVEX_STORE_TYPE(Fees, 9)
MIRVEX_STORE_TYPE(GetConstantsResponse, 15)
MIRVEX_STORE_TYPE(ConstantCoin, 16)
MIRVEX_STORE_TYPE(ConstantCoinMeta, 17)
MIRVEX_STORE_TYPE(WalletResponse, 18)
MIRVEX_STORE_TYPE(WalletData, 19)
MIRVEX_STORE_TYPE(TradeResponse, 20)
MIRVEX_STORE_TYPE(TradeData, 21)
MIRVEX_STORE_TYPE(OrderStreamResponse, 22)
MIRVEX_STORE_TYPE(GetTickersResponse, 25)
MIRVEX_STORE_TYPE(TickerPair, 26)
MIRVEX_STORE_TYPE(ConstantPair, 27)
MIRVEX_STORE_TYPE(WalletCurrencyData, 41)
MIRVEX_STORE_TYPE(Audio, 42)
MIRVEX_STORE_TYPE(Risk, 43)
MIRVEX_STORE_TYPE(Chat, 44)
MIRVEX_STORE_TYPE(BankAccount, 45)

#undef MIRVEX_STORE_TYPE

// The adapter of each stored record of the exchange data.
template <class T> [[nodiscard]] std::shared_ptr<RecordAdapter<T>> homeAdapter()
{
    return recordAdapter<T>();
}

// Hands every adapter above to the store set-up, so registering a stored model registers ours.
void provideHomeStoreAdapters();

} // namespace mirvex
