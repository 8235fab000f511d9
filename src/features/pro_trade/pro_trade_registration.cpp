#include "features/pro_trade/pro_trade_registration.h"

#include "core/managers/di/di.h"
#include "core/managers/network/i_network_manager.h"
#include "features/pro_trade/model/trading_record_adapters.h"
#include "features/pro_trade/service/pro_trade_service.h"

namespace mirvex {

void registerProTradeFeature(ServiceLocator& locator)
{
    provideTradingStoreAdapters();
    locator.registerLazySingleton<IProTradeService>(
        [] { return std::make_shared<ProTradeService>(DI::getI<INetworkManager>()); });
}

} // namespace mirvex
