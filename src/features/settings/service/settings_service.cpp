/*
 * Turns the two settings calls into network requests: a PUT of the whole settings record and a
 * POST of the username. Each method packs body and cancel token into SendOptions, hands them to
 * the shared network manager and returns its response unchanged, errors included.
 */
#include "features/settings/service/settings_service.h"

#include "core/managers/network/i_network_manager.h"

namespace mirvex {

SettingsService::SettingsService(std::shared_ptr<INetworkManager> network) : m_network(std::move(network)) {}

json::object SettingsService::settingsBody(const Settings& settings)
{
    json::object body = settings.toJson();
    // The PIN lock belongs to this device: the exchange never gets it.
    body.erase("requiresLocalAuth");
    body.erase("pin");
    return body;
}

QCoro::Task<ResponseModel<GetUserResponse>> SettingsService::updateSettings(Settings settings, CancelTokenPtr cancel)
{
    SendOptions options;
    options.body = settingsBody(settings);
    options.cancelToken = std::move(cancel);
    // The coroutine's own reference keeps the network manager alive during the wait, even if this
    // service is destroyed meanwhile. The same holds in updateUsername().
    auto network = m_network;
    auto pending = network->send<GetUserResponse>(QStringLiteral("/user/settings"), MethodTypes::put, GetUserResponse{},
                                                  std::move(options));
    co_return co_await std::move(pending);
}

QCoro::Task<ResponseModel<AnyModel>> SettingsService::updateUsername(QString username, CancelTokenPtr cancel)
{
    SendOptions options;
    options.body = json::object{{"username", username.toStdString()}};
    options.cancelToken = std::move(cancel);
    auto network = m_network;
    auto pending =
        network->send<AnyModel>(QStringLiteral("/user/username"), MethodTypes::post, AnyModel{}, std::move(options));
    co_return co_await std::move(pending);
}

} // namespace mirvex
