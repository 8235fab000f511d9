/*
 * Carries a request through the interceptor links, the network transfer and the links again. fetch
 * runs the request phase, then transport, then either the response phase or the error phase,
 * depending on what transport returned. transport sends through Qt, waits for the reply, has the
 * transformer decode the body and sorts the result by status; replyFailure names the failures that
 * have no usable status. Both are coroutines, so the client's members may change at each wait, and
 * what is needed afterwards is held in local copies.
 */
#include "http_client.h"

#include "core/base/clock.h"
#include "core/managers/tls/tls_configuration.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <QCoro/QCoroNetworkReply>

#include <algorithm>

namespace mirvex {

HttpClient::HttpClient(BaseOptions options, QObject* parent)
    : QObject(parent), m_options(std::move(options)), m_transformer(std::make_shared<CustomBackgroundTransformer>()),
      m_nam(new QNetworkAccessManager(this))
{}

HttpClient::~HttpClient() = default;

void HttpClient::setTransformer(std::shared_ptr<CustomBackgroundTransformer> transformer)
{
    m_transformer = std::move(transformer);
}

void HttpClient::addAllInterceptors(const std::vector<InterceptorPtr>& interceptors)
{
    for (const InterceptorPtr& candidate : interceptors) {
        if (!candidate)
            continue;
        // Links are compared by their dynamic class and hash code, not by address or settings.
        // With the default hash code a second CustomLogInterceptor is dropped even if its data
        // limit differs. As m_interceptors grows inside the loop, duplicates within the given list
        // are caught too.
        const bool present = std::any_of(m_interceptors.begin(), m_interceptors.end(), [&](const InterceptorPtr& i) {
            return typeid(*i) == typeid(*candidate) && i->hashCode() == candidate->hashCode();
        });
        if (!present)
            m_interceptors.push_back(candidate);
    }
}

RequestOptions HttpClient::newRequest(const QString& path, const QString& method) const
{
    RequestOptions o;
    o.baseUrl = m_options.baseUrl;
    o.path = path;
    o.method = method;
    o.contentType = m_options.contentType;
    o.connectTimeout = m_options.connectTimeout;
    o.sendTimeout = m_options.sendTimeout;
    o.receiveTimeout = m_options.receiveTimeout;
    return o;
}

QCoro::Task<HttpOutcome> HttpClient::fetch(RequestOptions options)
{
    // The list is copied so links stay alive for the whole request even if the client changes its list.
    const std::vector<InterceptorPtr> chain = m_interceptors;
    // The client may be destroyed while a link is awaited; the QPointer then turns null, while
    // chain and options live on in the coroutine frame.
    QPointer<HttpClient> self(this);

    // A reject or resolve in this phase ends the request at once: nothing is sent, and no link's
    // onResponse or onError runs for it.
    for (const InterceptorPtr& link : chain) {
        QCoro::Task<InterceptorStep> pending = link->onRequest(options);
        InterceptorStep step = co_await std::move(pending);
        if (step.action == InterceptorStep::Action::reject)
            co_return HttpOutcome{std::nullopt, step.error};
        if (step.action == InterceptorStep::Action::resolve)
            co_return HttpOutcome{std::move(step.answer), nullptr};
        // Each link sees the changes of those before it; a step without options leaves the request
        // as it was.
        if (step.options)
            options = std::move(*step.options);
    }
    // This must come before the call to transport, which reads members of the client.
    if (!self)
        co_return HttpOutcome{std::nullopt, std::make_shared<HttpException>(options, HttpErrorKind::cancel,
                                                                            QStringLiteral("The client was closed."))};

    QCoro::Task<HttpOutcome> transfer = self->transport(options);
    HttpOutcome outcome = co_await std::move(transfer);

    if (outcome.answer) {
        // Here resolve only skips the remaining links and keeps the answer, while reject ends with
        // its error without entering the error phase below.
        for (const InterceptorPtr& link : chain) {
            QCoro::Task<InterceptorStep> pending = link->onResponse(*outcome.answer);
            InterceptorStep step = co_await std::move(pending);
            if (step.action == InterceptorStep::Action::reject)
                co_return HttpOutcome{std::nullopt, step.error};
            if (step.answer)
                outcome.answer = std::move(step.answer);
            if (step.action == InterceptorStep::Action::resolve)
                break;
        }
        co_return outcome;
    }

    // A link can still turn the failure into a success by resolving with an answer. With next, a
    // replaced error is what the following link receives; with reject, the error is stored first
    // and the remaining links are skipped.
    for (const InterceptorPtr& link : chain) {
        QCoro::Task<InterceptorStep> pending = link->onError(outcome.error);
        InterceptorStep step = co_await std::move(pending);
        if (step.action == InterceptorStep::Action::resolve)
            co_return HttpOutcome{std::move(step.answer), nullptr};
        if (step.error)
            outcome.error = step.error;
        if (step.action == InterceptorStep::Action::reject)
            break;
    }
    co_return outcome;
}

QCoro::Task<HttpOutcome> HttpClient::transport(RequestOptions options)
{
    // A token emits cancelled() only once, so a request started after that would never hear of it
    // through the connection made below.
    if (options.cancelToken && options.cancelToken->isCancelled())
        co_return HttpOutcome{std::nullopt,
                              std::make_shared<HttpException>(options, HttpErrorKind::cancel,
                                                              QStringLiteral("The request was cancelled."))};

    QNetworkRequest request(options.uri());
    request.setSslConfiguration(TlsConfiguration::configuration());
    // The request takes a single transfer time-out, so the longest of the three limits counts:
    // 5,000, 15,000 and 30,000 ms pass 30,000 to Clock::interval.
    const auto timeout =
        Clock::interval(std::max({options.connectTimeout, options.sendTimeout, options.receiveTimeout}));
    request.setTransferTimeout(static_cast<int>(timeout.count()));
    request.setHeader(QNetworkRequest::ContentTypeHeader, options.contentType);
    for (const auto& [name, value] : options.headers)
        request.setRawHeader(name.toUtf8(), value.toUtf8());

    const QByteArray verb = options.method.toUpper().toLatin1();
    QNetworkReply* reply =
        options.body
            ? m_nam->sendCustomRequest(request, verb, CustomBackgroundTransformer::transformRequest(*options.body))
            : m_nam->sendCustomRequest(request, verb);
    // deleteLater frees the reply from the event loop on every way out, because this coroutine may
    // be resumed from within the reply's own signal.
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> owner(reply, [](QNetworkReply* r) { r->deleteLater(); });
    // With the reply as receiver, the connection ends when the reply is deleted, so a later cancel
    // cannot reach a dead object.
    if (options.cancelToken)
        connect(options.cancelToken.get(), &CancelToken::cancelled, reply, &QNetworkReply::abort);

    // setTransformer may swap the member during the wait; this copy keeps the one in use alive. No
    // member is read after this line.
    std::shared_ptr<CustomBackgroundTransformer> transformer = m_transformer;
    co_await qCoro(reply).waitForFinished();

    // The status decides, not reply->error(), because Qt also reports an error for answers such as
    // 404, whose body is still wanted. A cancel outranks a status that had already arrived.
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const bool cancelled = options.cancelToken && options.cancelToken->isCancelled();
    if (!status.isValid() || cancelled)
        co_return HttpOutcome{std::nullopt, replyFailure(reply, options, cancelled)};

    HttpAnswer answer;
    answer.request = options;
    answer.statusCode = status.toInt();
    answer.statusMessage = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    answer.headers = reply->rawHeaderPairs();
    answer.realUri = reply->url();
    // The reply's URL is the final one, so it differs from the requested URL once a redirect has
    // been followed.
    answer.redirected = reply->url() != request.url();
    const QByteArray body = reply->readAll();
    const QString contentType = reply->header(QNetworkRequest::ContentTypeHeader).toString();
    QCoro::Task<DecodedBody> decoding = transformer->transformResponse(body, contentType, options.expectsJson);
    DecodedBody decoded = co_await std::move(decoding);
    answer.data = std::move(decoded.data);
    answer.undecodable = decoded.undecodable;

    // Only 200 to 299 count as success: 204 gives an answer, 404 a badResponse failure that still
    // carries the decoded answer for the error links.
    const int code = *answer.statusCode;
    if (code >= 200 && code < 300)
        co_return HttpOutcome{std::move(answer), nullptr};
    const QString message = QStringLiteral("The request failed with status code %1.").arg(code);
    co_return HttpOutcome{
        std::nullopt, std::make_shared<HttpException>(options, HttpErrorKind::badResponse, message, std::move(answer))};
}

HttpErrorPtr HttpClient::replyFailure(QNetworkReply* reply, const RequestOptions& options, bool cancelled)
{
    // The caller's cancel is tested first because abort() and the transfer time-out can both end
    // in OperationCanceledError. With the cancel ruled out, that code can be read as a time-out
    // below.
    if (cancelled)
        return std::make_shared<HttpException>(options, HttpErrorKind::cancel,
                                               QStringLiteral("The request was cancelled."));
    switch (reply->error()) {
    case QNetworkReply::OperationCanceledError: // the transfer time-out aborts the reply
    case QNetworkReply::TimeoutError:
        return std::make_shared<HttpException>(options, HttpErrorKind::receiveTimeout,
                                               QStringLiteral("The request took too long and was stopped."));
    case QNetworkReply::SslHandshakeFailedError:
        return std::make_shared<HttpException>(options, HttpErrorKind::badCertificate, reply->errorString());
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
        return std::make_shared<HttpException>(options, HttpErrorKind::connectionError, reply->errorString());
    default:
        return std::make_shared<HttpException>(options, HttpErrorKind::unknown, reply->errorString());
    }
}

} // namespace mirvex
