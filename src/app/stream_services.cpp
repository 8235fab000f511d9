/*
 * Connects the stream and the connection check to the security and splash services, the trading
 * and history view models and a plain network client. registerStreamServices() registers lazy
 * factories, so an object is built when its interface is first asked for. The calls look up their
 * service or view model anew each time; if it is absent, they give an empty answer or drop the
 * message.
 */
#include "app/stream_services.h"

#include "core/managers/di/di.h"
#include "core/managers/env/env.h"
#include "core/managers/tls/tls_configuration.h"
#include "core/providers/provider_list.h"
#include "features/history/view_model/history_view_model.h"
#include "features/home/stream/stream_dialogs.h"
#include "features/pro_trade/model/orderbook_response.h"
#include "features/pro_trade/view_model/pro_trade_view_model.h"
#include "features/security/service/i_security_service.h"
#include "features/splash/service/i_splash_service.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

#include <QCoro/QCoroNetworkReply>

namespace mirvex {

namespace {

// Qt aborts the lookup when no data moves for this long (15 s); that shows up as a reply error and
// so as an empty result.
constexpr int kLookupTimeoutMs = 15000;

// Null while the view model is not declared in the provider list, so callers must test the result.
ProTradeViewModel* trading()
{
    ProviderList& list = ProviderList::instance();
    return list.isDeclared<ProTradeViewModel>() ? list.get<ProTradeViewModel>() : nullptr;
}

HistoryViewModel* history()
{
    ProviderList& list = ProviderList::instance();
    return list.isDeclared<HistoryViewModel>() ? list.get<HistoryViewModel>() : nullptr;
}

} // namespace

QUrl AppConnectionProbe::lookupUrl()
{
    // An environment that is not loaded and an empty setting both lead to the default address.
    const QString configured =
        Env::instance().isLoaded() ? Env::instance().get(QStringLiteral("IP_LOOKUP_URL")) : QString();
    return QUrl(configured.isEmpty() ? QStringLiteral("https://ipinfo.io/json") : configured);
}

QCoro::Task<std::optional<QDateTime>> AppConnectionProbe::sessionLoginTime()
{
    const auto service = DI::safeGetI<ISecurityService>();
    if (!service)
        co_return std::nullopt;
    auto pending = service->getSessions();
    const ResponseModel<GetSessionsResponse> answer = co_await std::move(pending);
    // The empty-list test guards first() below, which must not be called on an empty list.
    if (answer.error() || !answer.data() || answer.data()->data.isEmpty())
        co_return std::nullopt;
    // The first session in the service's own order is used; nothing is sorted here.
    co_return answer.data()->data.first().login.timestamp;
}

QCoro::Task<std::optional<json::value>> AppConnectionProbe::lookupIp()
{
    QNetworkRequest request(lookupUrl());
    request.setSslConfiguration(TlsConfiguration::configuration());
    request.setTransferTimeout(kLookupTimeoutMs);
    QNetworkReply* reply = m_plain.get(request);
    co_await qCoro(reply).waitForFinished();
    // Deletion waits for the event loop, so the reads below are still valid. An await added
    // between here and readAll() could let the reply be deleted first.
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A reply without an HTTP status gives 0 and is rejected here. A 204 passes the range check,
    // but its empty body then fails to parse, so it also ends as nullopt.
    if (reply->error() != QNetworkReply::NoError || status < 200 || status >= 300)
        co_return std::nullopt;
    const QByteArray body = reply->readAll();
    boost::system::error_code ec;
    // With an error code passed in, malformed JSON is reported through ec instead of being thrown.
    json::value value = json::parse(std::string_view(body.constData(), static_cast<std::size_t>(body.size())), ec);
    if (ec)
        co_return std::nullopt;
    co_return value;
}

QCoro::Task<> AppConnectionProbe::health()
{
    const auto service = DI::safeGetI<ISplashService>();
    if (!service)
        co_return;
    auto pending = service->getHealth();
    // The answer is discarded; the caller learns only that the call has ended.
    co_await std::move(pending);
}

void TradingStreamListeners::setOrderbookResponse(const json::object& message)
{
    if (ProTradeViewModel* vm = trading())
        vm->setOrderbookResponse(OrderbookResponse::fromJson(message));
}

void TradingStreamListeners::setOrders(const std::optional<QList<OrderResponseData>>& orders)
{
    // The optional is passed on unchanged, so a missing list stays distinct from an empty one.
    if (HistoryViewModel* vm = history())
        vm->setOrders(orders, vm->historyScreenShown());
}

void TradingStreamListeners::setTrades(const std::optional<QList<UsertradeData>>& trades)
{
    if (HistoryViewModel* vm = history())
        vm->setTrades(trades, vm->historyScreenShown());
}

void TradingStreamListeners::setBalances(const QList<WalletData>& balances)
{
    if (ProTradeViewModel* vm = trading())
        vm->updateWalletData(balances);
}

void registerStreamServices(ServiceLocator& locator)
{
    locator.registerLazySingleton<IConnectionProbe>([] { return std::make_shared<AppConnectionProbe>(); });
    locator.registerLazySingleton<IConnectionDialogs>([] { return std::make_shared<ConnectionDialogs>(); });
    locator.registerLazySingleton<IStreamListeners>([] { return std::make_shared<TradingStreamListeners>(); });
    locator.registerLazySingleton<IStreamAlerts>([] { return std::make_shared<StreamAlerts>(); });
}

} // namespace mirvex
