/*
 * Requests candles over the HTTP layer and decodes them on Qt's thread pool. getCharts turns the
 * wanted span into two epoch-second bounds, awaits the request, returns a failure at once, and
 * otherwise awaits decode, which builds the records with their index.
 */
#include "features/summary/service/summary_service.h"

#include "core/base/clock.h"
#include "core/managers/network/i_network_manager.h"

#include <QtConcurrent/QtConcurrentRun>

#include <QCoro/QCoroFuture>

namespace mirvex {

SummaryService::SummaryService(std::shared_ptr<INetworkManager> network) : m_network(std::move(network)) {}

ResponseModel<GetChartsResponse> SummaryService::decode(const HttpAnswer& answer)
{
    return INetworkManager::successReturn<GetChartsResponse>(answer, GetChartsResponse{}, std::nullopt);
}

QCoro::Task<ResponseModel<GetChartsResponse>> SummaryService::getCharts(std::optional<std::chrono::seconds> durationAgo,
                                                                        std::optional<QString> resolution)
{
    const qint64 to = Clock::now().toSecsSinceEpoch();
    // Both bounds come from one clock reading, so the span is exact.
    const qint64 from = to - durationAgo.value_or(std::chrono::seconds(86400)).count();
    SendOptions options;
    options.queryParameters.append({QStringLiteral("resolution"), resolution.value_or(QStringLiteral("1h"))});
    options.queryParameters.append({QStringLiteral("from"), QString::number(from)});
    options.queryParameters.append({QStringLiteral("to"), QString::number(to)});
    options.requireAuth = false;
    // Local shared pointers keep the network layer and the thread marker alive across the
    // suspensions; no member is touched after the first co_await.
    auto network = m_network;
    auto where = m_lastDecodeThread;
    auto pending = network->request(QStringLiteral("/charts"), MethodTypes::get, std::move(options));
    RawResponse raw = co_await std::move(pending);
    // The error check comes first because the code below dereferences raw.answer.
    if (raw.error)
        co_return ResponseModel<GetChartsResponse>::failure(std::move(*raw.error));
    // Only the status and the decoded body cross to the worker.
    HttpAnswer answer;
    answer.statusCode = raw.answer->statusCode;
    answer.undecodable = raw.answer->undecodable;
    answer.data = std::move(raw.answer->data);
    // The task owns its answer and its share of the marker, so it depends on neither this
    // coroutine's locals nor the service.
    QFuture<ResponseModel<GetChartsResponse>> decoding = QtConcurrent::run([answer = std::move(answer), where] {
        where->store(QThread::currentThread());
        return decode(answer);
    });
    co_return co_await std::move(decoding);
}

} // namespace mirvex
