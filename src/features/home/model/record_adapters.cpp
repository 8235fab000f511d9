#include "features/home/model/record_adapters.h"

#include "core/managers/storage/store_configs.h"
#include "core/managers/storage/store_values.h"

namespace mirvex {

template <> std::shared_ptr<RecordAdapter<GetUserResponse>> homeAdapter<GetUserResponse>()
{
    static const auto a = std::make_shared<RecordAdapter<GetUserResponse>>();
    return a;
}

template <> std::shared_ptr<RecordAdapter<Address>> homeAdapter<Address>()
{
    static const auto a = std::make_shared<RecordAdapter<Address>>();
    return a;
}

template <> std::shared_ptr<RecordAdapter<Settings>> homeAdapter<Settings>()
{
    static const auto a = std::make_shared<RecordAdapter<Settings>>();
    return a;
}

template <> std::shared_ptr<RecordAdapter<Interface>> homeAdapter<Interface>()
{
    static const auto a = std::make_shared<RecordAdapter<Interface>>();
    return a;
}

template <> std::shared_ptr<RecordAdapter<NotificationItem>> homeAdapter<NotificationItem>()
{
    static const auto a = std::make_shared<RecordAdapter<NotificationItem>>();
    return a;
}

template <> std::shared_ptr<RecordAdapter<GetTiersResponse>> homeAdapter<GetTiersResponse>()
{
    static const auto a = std::make_shared<RecordAdapter<GetTiersResponse>>();
    return a;
}

template <> std::shared_ptr<RecordAdapter<Tier>> homeAdapter<Tier>()
{
    static const auto a = std::make_shared<RecordAdapter<Tier>>();
    return a;
}

template <> std::shared_ptr<RecordAdapter<Fees>> homeAdapter<Fees>()
{
    static const auto a = std::make_shared<RecordAdapter<Fees>>();
    return a;
}

template <> std::shared_ptr<RecordAdapter<GetConstantsResponse>> homeAdapter<GetConstantsResponse>()
{
    static const auto a = std::make_shared<RecordAdapter<GetConstantsResponse>>();
    return a;
}

template <> std::shared_ptr<RecordAdapter<ConstantCoin>> homeAdapter<ConstantCoin>()
{
    static const auto a = std::make_shared<RecordAdapter<ConstantCoin>>();
    return a;
}

template <> std::shared_ptr<RecordAdapter<ConstantCoinMeta>> homeAdapter<ConstantCoinMeta>()
{
    static const auto a = std::make_shared<RecordAdapter<ConstantCoinMeta>>();
    return a;
}

template <> std::shared_ptr<RecordAdapter<WalletResponse>> homeAdapter<WalletResponse>()
{
    static const auto a = std::make_shared<RecordAdapter<WalletResponse>>();
    return a;
}

template <> std::shared_ptr<RecordAdapter<WalletData>> homeAdapter<WalletData>()
{
    static const auto a = std::make_shared<RecordAdapter<WalletData>>();
    return a;
}

template <> std::shared_ptr<RecordAdapter<TradeResponse>> homeAdapter<TradeResponse>()
{
    static const auto a = std::make_shared<RecordAdapter<TradeResponse>>();
    return a;
}

template <> std::shared_ptr<RecordAdapter<TradeData>> homeAdapter<TradeData>()
{
    static const auto a = std::make_shared<RecordAdapter<TradeData>>();
    return a;
}

template <> std::shared_ptr<RecordAdapter<OrderStreamResponse>> homeAdapter<OrderStreamResponse>()
{
    static const auto a = std::make_shared<RecordAdapter<OrderStreamResponse>>();
    return a;
}

template <> std::shared_ptr<RecordAdapter<GetTickersResponse>> homeAdapter<GetTickersResponse>()
{
    static const auto a = std::make_shared<RecordAdapter<GetTickersResponse>>();
    return a;
}

template <> std::shared_ptr<RecordAdapter<TickerPair>> homeAdapter<TickerPair>()
{
    static const auto a = std::make_shared<RecordAdapter<TickerPair>>();
    return a;
}

template <> std::shared_ptr<RecordAdapter<ConstantPair>> homeAdapter<ConstantPair>()
{
    static const auto a = std::make_shared<RecordAdapter<ConstantPair>>();
    return a;
}

template <> std::shared_ptr<RecordAdapter<WalletCurrencyData>> homeAdapter<WalletCurrencyData>()
{
    static const auto a = std::make_shared<RecordAdapter<WalletCurrencyData>>();
    return a;
}

template <> std::shared_ptr<RecordAdapter<Audio>> homeAdapter<Audio>()
{
    static const auto a = std::make_shared<RecordAdapter<Audio>>();
    return a;
}

template <> std::shared_ptr<RecordAdapter<Risk>> homeAdapter<Risk>()
{
    static const auto a = std::make_shared<RecordAdapter<Risk>>();
    return a;
}

template <> std::shared_ptr<RecordAdapter<Chat>> homeAdapter<Chat>()
{
    static const auto a = std::make_shared<RecordAdapter<Chat>>();
    return a;
}

template <> std::shared_ptr<RecordAdapter<BankAccount>> homeAdapter<BankAccount>()
{
    static const auto a = std::make_shared<RecordAdapter<BankAccount>>();
    return a;
}

namespace {

template <class T> void provide()
{
    StoreConfigs::provideAdapter(StoreTypeOf<T>::id,
                                 [] { return std::static_pointer_cast<ITypeAdapter>(homeAdapter<T>()); });
}

} // namespace

void provideHomeStoreAdapters()
{
    provide<GetUserResponse>();
    provide<Address>();
    provide<Settings>();
    provide<Interface>();
    provide<NotificationItem>();
    provide<GetTiersResponse>();
    provide<Tier>();
    provide<Fees>();
    provide<GetConstantsResponse>();
    provide<ConstantCoin>();
    provide<ConstantCoinMeta>();
    provide<WalletResponse>();
    provide<WalletData>();
    provide<TradeResponse>();
    provide<TradeData>();
    provide<OrderStreamResponse>();
    provide<GetTickersResponse>();
    provide<TickerPair>();
    provide<ConstantPair>();
    provide<WalletCurrencyData>();
    provide<Audio>();
    provide<Risk>();
    provide<Chat>();
    provide<BankAccount>();
}

} // namespace mirvex
