#pragma once

#include "type_adapter.h"

#include <QList>

#include <functional>
#include <memory>

namespace mirvex {

// The top-level models that can be stored in a box.
enum class StoredModel
{
    TokenResponse,
    KitsResponse,
    GetUserResponse,
    GetTiersResponse,
    GetConstantsResponse,
    WalletResponse,
    TradeResponse,
    OrderStreamResponse,
    GetTickersResponse,
    GetChartsResponse,
    OrderbookResponse,
    GetPricesResponse,
    SingleCoinOrderbookResponse,
};

// The fixed store type ids and the adapter groups registered for each top-level model.
class StoreConfigs
{
public:
    // Type ids, fixed for the files already on users' disks.
    enum TypeId : int
    {
        tokenResponse = 0,
        getUserResponse = 1,
        address = 2,
        settings = 4,
        interface = 5,
        notificationItem = 6,
        getTiersResponse = 7,
        tier = 8,
        fees = 9,
        kitsResponse = 10,
        colorsResponse = 11,
        defaults = 12,
        languageChanges = 13,
        languages = 14,
        getConstantsResponse = 15,
        constantCoin = 16,
        constantCoinMeta = 17,
        walletResponse = 18,
        walletData = 19,
        tradeResponse = 20,
        tradeData = 21,
        orderStreamResponse = 22,
        getTickersResponse = 25,
        tickerPair = 26,
        constantPair = 27,
        getChartsResponse = 28,
        pairChartList = 29,
        pairGraphInfo = 30,
        orderbookResponse = 31,
        orderbookData = 32,
        singleOrderData = 33,
        getPricesResponse = 34,
        singlePriceResponse = 35,
        singleCoinOrderbookResponse = 39,
        orderDataTypes = 40,
        walletCurrencyData = 41,
        audio = 42,
        risk = 43,
        chat = 44,
        bankAccount = 45,
        featuresConfig = 46,
    };

    // The ids of a model's group: nested models first, the top-level model last.
    [[nodiscard]] static QList<int> groupIds(StoredModel model);
    // Registers the group's adapters; ids already registered are skipped.
    static void registerAdapter(StoredModel model);
    // Registers the adapter under its id unless that id already has one; true when added.
    static bool adaptRegister(int typeId, std::shared_ptr<ITypeAdapter> adapter);

    // The adapter a model's own code supplies for its id; ids without one get a JSON-object adapter.
    using AdapterFactory = std::function<std::shared_ptr<ITypeAdapter>()>;
    static void provideAdapter(int typeId, AdapterFactory factory);
    [[nodiscard]] static std::shared_ptr<ITypeAdapter> makeAdapter(int typeId);
};

} // namespace mirvex
