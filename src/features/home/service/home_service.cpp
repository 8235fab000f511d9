/*
 * Sends the home shell's REST requests through the shared network manager. Each method picks the
 * send options, names the path and the record type for the answer, and awaits the result, which it
 * returns unchanged. The service keeps no answers, so storing them is left to the caller.
 */
#include "features/home/service/home_service.h"

#include "core/managers/network/i_network_manager.h"

namespace mirvex {

namespace {

// Turns the session requirement off; calls that don't use this helper keep the default of
// SendOptions.
SendOptions publicCall(CancelTokenPtr cancelToken)
{
    SendOptions options;
    options.requireAuth = false;
    options.cancelToken = std::move(cancelToken);
    return options;
}

} // namespace

HomeService::HomeService(std::shared_ptr<INetworkManager> network) : m_network(std::move(network)) {}

QCoro::Task<ResponseModel<GetConstantsResponse>> HomeService::getConstants()
{
    // The empty token means that the caller has no handle for cancelling this request.
    SendOptions options = publicCall({});
    options.showErrorDialog = false;
    // The local copy lives in the coroutine frame and keeps the network manager alive while the
    // call is suspended, even if this service is destroyed meanwhile. Don't use members after the
    // co_await.
    auto network = m_network;
    auto pending = network->send<GetConstantsResponse>(QStringLiteral("/constants"), MethodTypes::get,
                                                       GetConstantsResponse{}, std::move(options));
    co_return co_await std::move(pending);
}

QCoro::Task<ResponseModel<GetUserResponse>> HomeService::getUser(CancelTokenPtr cancelToken)
{
    // The token is set by hand because publicCall would also drop the session requirement.
    SendOptions options;
    options.cancelToken = std::move(cancelToken);
    auto network = m_network;
    auto pending = network->send<GetUserResponse>(QStringLiteral("/user"), MethodTypes::get, GetUserResponse{},
                                                  std::move(options));
    co_return co_await std::move(pending);
}

QCoro::Task<ResponseModel<GetTiersResponse>> HomeService::getTiers(CancelTokenPtr cancelToken)
{
    auto network = m_network;
    auto pending = network->send<GetTiersResponse>(QStringLiteral("/tiers"), MethodTypes::get, GetTiersResponse{},
                                                   publicCall(std::move(cancelToken)));
    co_return co_await std::move(pending);
}

QCoro::Task<ResponseModel<GetTickersResponse>> HomeService::getTickers(CancelTokenPtr cancelToken)
{
    auto network = m_network;
    auto pending = network->send<GetTickersResponse>(QStringLiteral("/ticker/all"), MethodTypes::get,
                                                     GetTickersResponse{}, publicCall(std::move(cancelToken)));
    co_return co_await std::move(pending);
}

QCoro::Task<ResponseModel<GetUserAffiliationResponse>> HomeService::getUserAffiliation()
{
    auto network = m_network;
    auto pending = network->send<GetUserAffiliationResponse>(QStringLiteral("/user/affiliation"), MethodTypes::get,
                                                             GetUserAffiliationResponse{}, SendOptions{});
    co_return co_await std::move(pending);
}

QCoro::Task<ResponseModel<MessageResponse>> HomeService::logout()
{
    // Only the request is made here; the local account state is cleared separately, by
    // AccountStore::reset.
    auto network = m_network;
    auto pending =
        network->send<MessageResponse>(QStringLiteral("/logout"), MethodTypes::get, MessageResponse{}, SendOptions{});
    co_return co_await std::move(pending);
}

} // namespace mirvex
