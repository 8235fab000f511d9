/*
 * Turns each wallet operation into one HTTP request on the shared network manager and hands back
 * its parsed answer. The calls have the same shape: fill SendOptions, copy the manager's pointer,
 * start the send, await it. National-currency calls go to the plug-in host from pluginBaseUrl,
 * while the others leave the base URL alone. A QCoro task runs at once up to its first suspension,
 * so members are read before the wait and not after it. Whatever is added behind a co_await should
 * keep to that, since the service may be gone by then.
 */
#include "features/wallet/service/wallet_service.h"

#include "core/managers/network/i_network_manager.h"
#include "features/home/constants/home_constants.h"
#include "features/splash/service/plugin_hosts.h"

namespace mirvex {

namespace {

// Gives {"assets": ["btc", "eth"]} for those two codes. An empty list still sends the key, with an
// empty array.
json::object assetsBody(const QStringList& assets)
{
    json::array list;
    for (const QString& code : assets)
        list.emplace_back(json::string(code.toStdString()));
    return json::object{{"assets", std::move(list)}};
}

} // namespace

WalletService::WalletService(std::shared_ptr<INetworkManager> network) : m_network(std::move(network)) {}

// The edition's choice made here also runs through both path builders, so the name and the path
// endings have to change together.
QString WalletService::fiatCoin()
{
    return HomeConstants::isOrun() ? QStringLiteral("irt-fiat") : QStringLiteral("dop-fiat");
}

// Gives "/plugins/irt-fiat/deposit-request" for Orun and "/plugins/dop-fiat/deposit" otherwise.
QString WalletService::depositFiatPath()
{
    return QStringLiteral("/plugins/") + fiatCoin() + QStringLiteral("/deposit") +
           (HomeConstants::isOrun() ? QStringLiteral("-request") : QString());
}

// The two plug-ins name this endpoint differently, not just with a suffix:
// "/plugins/irt-fiat/request-withdrawal" for Orun and "/plugins/dop-fiat/withdraw" otherwise.
QString WalletService::withdrawFiatPath()
{
    return QStringLiteral("/plugins/") + fiatCoin() + QLatin1Char('/') +
           (HomeConstants::isOrun() ? QStringLiteral("request-withdrawal") : QStringLiteral("withdraw"));
}

QString WalletService::pluginBaseUrl()
{
    // The optional itself marks whether the host was read, so even an empty host is kept and not
    // asked for again.
    if (!m_pluginBaseUrl)
        m_pluginBaseUrl = PluginHosts::baseUrl();
    return *m_pluginBaseUrl;
}

// For withdrawals through the exchange's own API. National currency goes through withdrawFiat,
// which takes the same request type but another host and path.
QCoro::Task<ResponseModel<WithdrawResponse>> WalletService::requestWithdraw(WithdrawRequest request)
{
    SendOptions options;
    options.body = request.toBody();
    // The local copy lives in the coroutine's frame and keeps the manager alive until the answer
    // is there, even if this service is destroyed during the wait. The other calls copy it for the
    // same reason.
    auto network = m_network;
    auto pending = network->send<WithdrawResponse>(QStringLiteral("/user/request-withdrawal"), MethodTypes::post,
                                                   WithdrawResponse{}, std::move(options));
    co_return co_await std::move(pending);
}

QCoro::Task<ResponseModel<WithdrawResponse>> WalletService::withdrawFiat(WithdrawRequest request)
{
    SendOptions options;
    options.body = request.toBody();
    // The path is resolved against the plug-in host instead of the exchange's API.
    options.customBaseUrl = pluginBaseUrl();
    // A payment or a payment id must never go out twice.
    options.retry = false;
    auto network = m_network;
    auto pending =
        network->send<WithdrawResponse>(withdrawFiatPath(), MethodTypes::post, WithdrawResponse{}, std::move(options));
    co_return co_await std::move(pending);
}

// Works like withdrawFiat, with the deposit's path and body. Both the host and the path follow the
// edition.
QCoro::Task<ResponseModel<DepositFiatResponse>> WalletService::depositFiat(DepositFiatRequest request)
{
    SendOptions options;
    options.body = request.toBody();
    options.customBaseUrl = pluginBaseUrl();
    // A payment or a payment id must never go out twice.
    options.retry = false;
    auto network = m_network;
    auto pending = network->send<DepositFiatResponse>(depositFiatPath(), MethodTypes::post, DepositFiatResponse{},
                                                      std::move(options));
    co_return co_await std::move(pending);
}

// Sends no body, just the POST itself. The path names irt-fiat outright and does not go through
// fiatCoin(), so the call makes sense only in the edition with that plug-in.
QCoro::Task<ResponseModel<CreateJibitVandarId>> WalletService::createJibitId()
{
    SendOptions options;
    options.customBaseUrl = pluginBaseUrl();
    // A payment or a payment id must never go out twice.
    options.retry = false;
    auto network = m_network;
    auto pending = network->send<CreateJibitVandarId>(QStringLiteral("/plugins/irt-fiat/jibit-id-request"),
                                                      MethodTypes::post, CreateJibitVandarId{}, std::move(options));
    co_return co_await std::move(pending);
}

// The counterpart of createJibitId for the other payment id: same answer type and same host, only
// the path differs.
QCoro::Task<ResponseModel<CreateJibitVandarId>> WalletService::createVandarId()
{
    SendOptions options;
    options.customBaseUrl = pluginBaseUrl();
    // A payment or a payment id must never go out twice.
    options.retry = false;
    auto network = m_network;
    auto pending = network->send<CreateJibitVandarId>(QStringLiteral("/plugins/irt-fiat/vandar-id-request"),
                                                      MethodTypes::post, CreateJibitVandarId{}, std::move(options));
    co_return co_await std::move(pending);
}

QCoro::Task<ResponseModel<MaxWithdrawalResponse>> WalletService::maxWithdrawal(QString currency, QString network)
{
    SendOptions options;
    options.queryParameters = {{QStringLiteral("currency"), currency}, {QStringLiteral("network"), network}};
    // Named `manager` because the parameter `network` already means the blockchain network here.
    auto manager = m_network;
    auto pending = manager->send<MaxWithdrawalResponse>(QStringLiteral("/user/withdrawal/max"), MethodTypes::get,
                                                        MaxWithdrawalResponse{}, std::move(options));
    co_return co_await std::move(pending);
}

// This is a GET although it changes something on the server, so the method alone does not show
// that it must not be repeated. The retry flag has to say so.
QCoro::Task<ResponseModel<AnyModel>> WalletService::generateWallet(QString crypto, std::optional<QString> network)
{
    SendOptions options;
    // Each call creates an address.
    options.retry = false;
    options.queryParameters = {{QStringLiteral("crypto"), crypto}};
    // An empty name is treated like a missing one, so the server never receives a blank "network"
    // from here.
    if (network && !network->isEmpty())
        options.queryParameters.append({QStringLiteral("network"), *network});
    auto manager = m_network;
    auto pending = manager->send<AnyModel>(QStringLiteral("/user/create-address"), MethodTypes::get, AnyModel{},
                                           std::move(options));
    co_return co_await std::move(pending);
}

// A POST only because the asset list travels in the body. Nothing is converted, which is why a
// repeat is allowed here.
QCoro::Task<ResponseModel<AnyModel>> WalletService::estimateDust(QStringList assets)
{
    SendOptions options;
    options.body = assetsBody(assets);
    options.retry = true; // a read
    auto network = m_network;
    auto pending = network->send<AnyModel>(QStringLiteral("/order/dust/estimate"), MethodTypes::post, AnyModel{},
                                           std::move(options));
    co_return co_await std::move(pending);
}

// Takes the same body as estimateDust but carries the conversion out, so the retry setting there
// must not be copied here.
QCoro::Task<ResponseModel<AnyModel>> WalletService::orderDust(QStringList assets)
{
    SendOptions options;
    options.body = assetsBody(assets);
    auto network = m_network;
    auto pending =
        network->send<AnyModel>(QStringLiteral("/order/dust"), MethodTypes::post, AnyModel{}, std::move(options));
    co_return co_await std::move(pending);
}

QCoro::Task<ResponseModel<AddressBookResponse>> WalletService::getAddressBook()
{
    auto network = m_network;
    auto pending = network->send<AddressBookResponse>(QStringLiteral("/user/addressbook"), MethodTypes::get,
                                                      AddressBookResponse{}, SendOptions{});
    co_return co_await std::move(pending);
}

QCoro::Task<ResponseModel<AddressBookResponse>> WalletService::updateAddress(AddressBookResponse book)
{
    SendOptions options;
    // Only the entries are sent; anything else the book object holds stays behind. As the server
    // replaces the whole book, an entry is deleted by leaving it out, and a caller has to start
    // from the complete list.
    options.body = json::object{{"addresses", BaseModel::embeddedListToJson(book.addresses)}};
    auto network = m_network;
    auto pending = network->send<AddressBookResponse>(QStringLiteral("/user/addressbook"), MethodTypes::post,
                                                      AddressBookResponse{}, std::move(options));
    co_return co_await std::move(pending);
}

QCoro::Task<ResponseModel<BalanceHistoryResponse>> WalletService::getBalanceHistory(QDateTime start, QDateTime end,
                                                                                    std::optional<int> limit)
{
    // The format writes no offset, so the time is moved to UTC first and the "Z" added by hand.
    // 02:00 at UTC+2 goes out as "T00:00:00.000Z"; without the conversion it would be read as two
    // hours later.
    const auto instant = [](const QDateTime& t) {
        return t.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + QLatin1Char('Z');
    };
    SendOptions options;
    options.queryParameters = {{QStringLiteral("start_date"), instant(start)},
                               {QStringLiteral("end_date"), instant(end)}};
    // Without a limit the parameter is left out altogether, so the server's own default applies.
    if (limit)
        options.queryParameters.append({QStringLiteral("limit"), QString::number(*limit)});
    auto network = m_network;
    auto pending = network->send<BalanceHistoryResponse>(QStringLiteral("/user/balance-history"), MethodTypes::get,
                                                         BalanceHistoryResponse{}, std::move(options));
    co_return co_await std::move(pending);
}

QCoro::Task<ResponseModel<BalancePLResponse>> WalletService::getBalancePl(std::optional<int> period)
{
    SendOptions options;
    // With no period the request has no query at all, which asks for every period.
    if (period)
        options.queryParameters = {{QStringLiteral("period"), QString::number(*period)}};
    auto network = m_network;
    auto pending = network->send<BalancePLResponse>(QStringLiteral("/user/balance-pl"), MethodTypes::get,
                                                    BalancePLResponse{}, std::move(options));
    co_return co_await std::move(pending);
}

} // namespace mirvex
