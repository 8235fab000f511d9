/*
 * Sends the verification requests to the plug-in host through the shared network manager. Each
 * call takes fresh options from `pluginOptions`, adds its query or body, and awaits the typed
 * answer, which it returns unchanged. Nothing is cached between calls, so a changed host address
 * applies from the next request.
 */
#include "features/verification/service/verification_service.h"

#include "core/managers/network/i_network_manager.h"
#include "features/splash/service/plugin_hosts.h"

namespace mirvex {

namespace {

SendOptions pluginOptions()
{
    SendOptions options;
    // The network layer joins base and path itself: the base goes without its closing slash.
    QString base = VerificationService::getBaseUrl();
    // A loop, because `getBaseUrl` adds a slash even when the host address already ends in one:
    // "host/" becomes "host//" and comes out here as "host". Paths below start with their own
    // slash, so one left here would be doubled.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    options.customBaseUrl = base;
    return options;
}

} // namespace

VerificationService::VerificationService(std::shared_ptr<INetworkManager> network) : m_network(std::move(network)) {}

QString VerificationService::getBaseUrl()
{
    return PluginHosts::baseUrl() + QLatin1Char('/');
}

QCoro::Task<ResponseModel<AnyModel>> VerificationService::requestSMSCode(QString phone)
{
    SendOptions options = pluginOptions();
    options.queryParameters = {{QStringLiteral("phone"), phone}};
    // The coroutine keeps its own share of the manager, so the request can finish even if this
    // service is destroyed while it waits; after the await, no member is touched. The other calls
    // do the same.
    auto network = m_network;
    auto pending = network->send<AnyModel>(QStringLiteral("/plugins/sms/verify"), MethodTypes::get, AnyModel{},
                                           std::move(options));
    co_return co_await std::move(pending);
}

QCoro::Task<ResponseModel<AnyModel>> VerificationService::verifySMSCode(VerifySMSCodeRequest request)
{
    SendOptions options = pluginOptions();
    options.body = request.toJson();
    auto network = m_network;
    // Same path as `requestSMSCode`; only the method tells checking a code from asking for one.
    auto pending = network->send<AnyModel>(QStringLiteral("/plugins/sms/verify"), MethodTypes::post, AnyModel{},
                                           std::move(options));
    co_return co_await std::move(pending);
}

QCoro::Task<ResponseModel<AnyModel>> VerificationService::verifyBank(VerifyBankRequest request)
{
    SendOptions options = pluginOptions();
    options.body = request.toJson();
    auto network = m_network;
    auto pending = network->send<AnyModel>(QStringLiteral("/plugins/bank/user"), MethodTypes::post, AnyModel{},
                                           std::move(options));
    co_return co_await std::move(pending);
}

QCoro::Task<ResponseModel<KYCResponse>> VerificationService::kycToken()
{
    SendOptions options = pluginOptions();
    auto network = m_network;
    auto pending = network->send<KYCResponse>(QStringLiteral("/plugins/automatic-kyc/token"), MethodTypes::post,
                                              KYCResponse{}, std::move(options));
    co_return co_await std::move(pending);
}

QCoro::Task<ResponseModel<MatiMetaResponse>> VerificationService::getMatiMeta()
{
    SendOptions options = pluginOptions();
    options.requireAuth = false;
    // The path is the general plug-in one, so this name selects the record.
    options.queryParameters = {{QStringLiteral("name"), QStringLiteral("mati")}};
    auto network = m_network;
    auto pending = network->send<MatiMetaResponse>(QStringLiteral("/plugins"), MethodTypes::get, MatiMetaResponse{},
                                                   std::move(options));
    co_return co_await std::move(pending);
}

} // namespace mirvex
