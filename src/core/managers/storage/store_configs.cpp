/*
 * Decides which adapters a top-level model needs and puts them in the registry. registerAdapter
 * walks the model's id group, makeAdapter builds each adapter from a supplied factory or as a
 * generic JSON one, and adaptRegister adds it if the id is free. A custom factory therefore has to
 * be provided before its id is first registered.
 */
#include "store_configs.h"

#include "json_object_adapter.h"

#include "core/managers/auth/token_response.h"

#include <map>

namespace mirvex {

namespace {

// A function-local static is built on first use, so the table exists even when another file's
// static initialiser calls provideAdapter.
std::map<int, StoreConfigs::AdapterFactory>& factories()
{
    static std::map<int, StoreConfigs::AdapterFactory> table{
        {StoreConfigs::tokenResponse, [] { return std::make_shared<TokenResponseAdapter>(); }},
    };
    return table;
}

} // namespace

// Groups may overlap: walletData belongs to both GetUserResponse and WalletResponse, and whichever
// is registered first supplies its adapter.
QList<int> StoreConfigs::groupIds(StoredModel model)
{
    switch (model) {
    case StoredModel::TokenResponse:
        return {tokenResponse};
    case StoredModel::KitsResponse:
        return {colorsResponse, defaults, featuresConfig, languageChanges, languages, kitsResponse};
    case StoredModel::GetUserResponse:
        return {address, settings, walletData, interface,   notificationItem, walletCurrencyData,
                audio,   risk,     chat,       bankAccount, getUserResponse};
    case StoredModel::GetTiersResponse:
        return {tier, fees, getTiersResponse};
    case StoredModel::GetConstantsResponse:
        return {constantCoin, constantPair, constantCoinMeta, getConstantsResponse};
    case StoredModel::WalletResponse:
        return {walletData, walletResponse};
    case StoredModel::TradeResponse:
        return {tradeData, tradeResponse};
    case StoredModel::OrderStreamResponse:
        return {orderStreamResponse};
    case StoredModel::GetTickersResponse:
        return {tickerPair, getTickersResponse};
    case StoredModel::GetChartsResponse:
        return {pairChartList, pairGraphInfo, getChartsResponse};
    case StoredModel::OrderbookResponse:
        return {orderbookData, singleOrderData, orderDataTypes, orderbookResponse};
    case StoredModel::GetPricesResponse:
        return {singlePriceResponse, getPricesResponse};
    case StoredModel::SingleCoinOrderbookResponse:
        return {orderbookData, singleOrderData, orderDataTypes, singleCoinOrderbookResponse};
    }
    return {};
}

void StoreConfigs::registerAdapter(StoredModel model)
{
    // An adapter is built even for an id that is already taken; adaptRegister then drops it, so
    // repeated calls are harmless.
    for (int id : groupIds(model))
        adaptRegister(id, makeAdapter(id));
}

bool StoreConfigs::adaptRegister(int typeId, std::shared_ptr<ITypeAdapter> adapter)
{
    TypeAdapterRegistry& registry = TypeAdapterRegistry::instance();
    // The registry files an adapter under the adapter's own id, so a mismatch would occupy a
    // different id than the one asked for.
    if (registry.isRegistered(typeId) || !adapter || adapter->typeId() != typeId)
        return false;
    return registry.registerAdapter(std::move(adapter));
}

void StoreConfigs::provideAdapter(int typeId, AdapterFactory factory)
{
    // Replaces an earlier factory for the id, but does not touch an adapter already in the
    // registry.
    factories()[typeId] = std::move(factory);
}

std::shared_ptr<ITypeAdapter> StoreConfigs::makeAdapter(int typeId)
{
    const auto it = factories().find(typeId);
    if (it != factories().end())
        return it->second();
    return std::make_shared<JsonObjectAdapter>(typeId);
}

} // namespace mirvex
