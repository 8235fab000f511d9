/*
 * Sends the referral requests through the shared network manager and hands back untyped answers as
 * awaitable tasks. The public methods pick a path, a verb and at most a body, and pass them to
 * call, the one coroutine here. Reading and settling the unrealized earnings share a path and
 * differ just by GET and POST.
 */
#include "features/referral/service/referral_service.h"

#include "core/managers/network/i_network_manager.h"

namespace mirvex {

ReferralService::ReferralService(std::shared_ptr<INetworkManager> network) : m_network(std::move(network)) {}

QCoro::Task<ResponseModel<AnyModel>> ReferralService::call(QString path, MethodTypes method,
                                                           std::optional<json::value> body)
{
    SendOptions options;
    options.body = std::move(body);
    // The coroutine holds its own reference, so the manager outlives the request even if this
    // service is destroyed while it is suspended.
    auto network = m_network;
    auto pending = network->send<AnyModel>(std::move(path), method, AnyModel{}, std::move(options));
    co_return co_await std::move(pending);
}

QCoro::Task<ResponseModel<AnyModel>> ReferralService::createCode(json::object body)
{
    return call(QStringLiteral("/user/referral/code"), MethodTypes::post, json::value(std::move(body)));
}

QCoro::Task<ResponseModel<AnyModel>> ReferralService::getCodes()
{
    return call(QStringLiteral("/user/referral/code"), MethodTypes::get, std::nullopt);
}

QCoro::Task<ResponseModel<AnyModel>> ReferralService::getHistory()
{
    return call(QStringLiteral("/user/referral/history"), MethodTypes::get, std::nullopt);
}

QCoro::Task<ResponseModel<AnyModel>> ReferralService::getUnrealized()
{
    return call(QStringLiteral("/user/referral/unrealized"), MethodTypes::get, std::nullopt);
}

QCoro::Task<ResponseModel<AnyModel>> ReferralService::getRealized()
{
    return call(QStringLiteral("/user/referral/realized"), MethodTypes::get, std::nullopt);
}

QCoro::Task<ResponseModel<AnyModel>> ReferralService::settleUnrealized()
{
    return call(QStringLiteral("/user/referral/unrealized"), MethodTypes::post, std::nullopt);
}

} // namespace mirvex
