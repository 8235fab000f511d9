/*
 * Sends the start-up GET requests through the shared network manager and hands the responses back
 * unchanged. The calls differ in their path, their base address and how much of the usual error
 * display they switch off.
 */
#include "features/splash/service/splash_service.h"

#include "core/managers/network/i_network_manager.h"
#include "features/splash/service/plugin_hosts.h"

namespace mirvex {

SplashService::SplashService(std::shared_ptr<INetworkManager> network) : m_network(std::move(network)) {}

QCoro::Task<ResponseModel<KitsResponse>> SplashService::getKits()
{
    SendOptions options;
    options.requireAuth = false;
    options.showErrorDialog = false;
    options.showErrorScreen = false;
    // The copy lives in the coroutine's frame and keeps the manager alive until the answer
    // arrives, even if this service is destroyed first.
    auto network = m_network;
    auto pending =
        network->send<KitsResponse>(QStringLiteral("/kit"), MethodTypes::get, KitsResponse{}, std::move(options));
    co_return co_await std::move(pending);
}

QCoro::Task<ResponseModel<AnyModel>> SplashService::getPlugins()
{
    SendOptions options;
    options.requireAuth = false;
    options.showErrorScreen = false;
    // Read anew on each call; it is an empty string while the environment is not loaded.
    options.customBaseUrl = PluginHosts::baseUrl();
    auto network = m_network;
    auto pending =
        network->send<AnyModel>(QStringLiteral("/plugins"), MethodTypes::get, AnyModel{}, std::move(options));
    co_return co_await std::move(pending);
}

QCoro::Task<ResponseModel<AnyModel>> SplashService::getHealth()
{
    SendOptions options;
    options.requireAuth = false;
    auto network = m_network;
    auto pending = network->send<AnyModel>(QStringLiteral("/health"), MethodTypes::get, AnyModel{}, std::move(options));
    co_return co_await std::move(pending);
}

} // namespace mirvex
