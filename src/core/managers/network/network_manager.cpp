/*
 * Sends requests through one HTTP client and turns what comes back into either data or an
 * ErrorModel with a text for the user. request() builds the options, awaits the client and sorts
 * failures into thrown exceptions, unknown outcomes and ordinary errors. The envelope helpers then
 * judge an answer that did arrive by its status and shape. The base options and interceptor list
 * are static, so RetryClient builds its one-off clients from the same parts.
 */
#include "network_manager.h"

#include "base_interceptor.h"
#include "custom_log_interceptor.h"
#include "retry_policy.h"

#include "core/constants/network_constants.h"
#include "core/managers/auth/auth_interceptor.h"
#include "core/managers/auth/authentication_service.h"
#include "core/managers/storage/auth_local_manager.h"

#include <exception>

namespace mirvex {

namespace {

QString boolText(bool value)
{
    // RequestOptions::flag() compares with the exact text "true", so the spelling and case matter.
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

QString INetworkManager::baseUrl()
{
    return NetworkConstants::prodBase();
}

// Errors are ruled out first, then an object body is passed on unchanged. Other data, null
// included, is put under one key: [1,2] without a listKey becomes {"list":[1,2]}.
std::variant<json::object, ErrorModel> INetworkManager::successEnvelope(const HttpAnswer& answer,
                                                                        const std::optional<QString>& listKey)
{
    if (std::optional<ErrorModel> error = envelopeError(answer))
        return std::move(*error);
    if (answer.data.is_object())
        return answer.data.as_object();
    // wrapped() builds an object on its single path, so as_object() cannot throw here.
    json::value out = wrapped(answer, listKey);
    return std::move(out.as_object());
}

std::optional<ErrorModel> INetworkManager::envelopeError(const HttpAnswer& answer)
{
    // A missing status becomes 0 and so fails the check below; 204 fails it too, as just 200, 201
    // and 202 pass.
    const int status = answer.statusCode.value_or(0);
    if (status != 200 && status != 201 && status != 202)
        return defaultRes(undeterminedError());
    if (answer.undecodable)
        return defaultRes(unexpectedReturnType());
    return std::nullopt;
}

json::value INetworkManager::wrapped(const HttpAnswer& answer, const std::optional<QString>& listKey)
{
    json::object out;
    out[listKey.value_or(QStringLiteral("list")).toStdString()] = answer.data;
    return out;
}

// The text comes from the first source that applies: a non-null "message" member, the whole body
// object, the transport error's message, then "ERROR". An empty string in "message" does not fall
// back to the transport text: {"message":""} ends as "ERROR".
ErrorModel INetworkManager::errorReturn(const HttpErrorPtr& error)
{
    std::optional<QString> message;
    if (error && error->response() && error->response()->data.is_object()) {
        const json::object& data = error->response()->data.as_object();
        const json::value* member = data.if_contains("message");
        if (member && member->is_string())
            message = QString::fromStdString(std::string(member->as_string()));
        else if (member && !member->is_null())
            message = BaseModel::textForm(*member);
        else
            message = BaseModel::textForm(data);
    }
    // Reached without a text when there was no response or its body was not an object.
    if (!message && error)
        message = error->message();
    if (!message || message->isEmpty())
        message = QStringLiteral("ERROR");
    return ErrorModel(error, *message);
}

ErrorModel INetworkManager::defaultRes(const QString& message, HttpErrorPtr transportError)
{
    return ErrorModel(std::move(transportError), message);
}

NetworkManager::NetworkManager(std::shared_ptr<ILogManager> logManager,
                               std::shared_ptr<IConnectivityManager> connectivity, QObject* parent)
    : QObject(parent), m_client(new HttpClient(defaultBaseOptions(INetworkManager::baseUrl()), this))
{
    AuthenticationService::instance(AuthLocalManager::instance());
    m_client->setTransformer(std::make_shared<CustomBackgroundTransformer>());
    m_client->addAllInterceptors(defaultInterceptors(std::move(logManager), std::move(connectivity)));
}

NetworkManager::~NetworkManager() = default;

// RetryClient uses these options too, so a change to the timeouts also applies to repeated
// requests.
BaseOptions NetworkManager::defaultBaseOptions(const QString& baseUrl)
{
    BaseOptions o;
    o.baseUrl = baseUrl;
    o.contentType = QStringLiteral("application/json");
    o.connectTimeout = std::chrono::seconds(15);
    o.sendTimeout = std::chrono::seconds(15);
    o.receiveTimeout = std::chrono::seconds(15);
    return o;
}

// Each call creates new interceptor objects, so two clients do not share a chain; RetryClient
// depends on that.
std::vector<InterceptorPtr> NetworkManager::defaultInterceptors(std::shared_ptr<ILogManager> logManager,
                                                                std::shared_ptr<IConnectivityManager> connectivity)
{
    return {std::make_shared<BaseInterceptor>(std::move(connectivity)),
            std::make_shared<CustomLogInterceptor>(logManager, 400), std::make_shared<AuthInterceptor>(logManager)};
}

// The flags travel as headers. requires_auth is left out when false, which flag() reads the same
// way; the two display flags are written with either value.
QList<QPair<QString, QString>> NetworkManager::defaultRequestOptions(bool requireAuth, bool showErrorDialog,
                                                                     bool showErrorScreen)
{
    QList<QPair<QString, QString>> headers;
    if (requireAuth)
        headers.append({QStringLiteral("requires_auth"), boolText(true)});
    headers.append({QStringLiteral("show_in_app_error_dialog"), boolText(showErrorDialog)});
    headers.append({QStringLiteral("show_custom_in_app_error_screen"), boolText(showErrorScreen)});
    return headers;
}

// The parameters are taken by value because the coroutine can outlive the caller's arguments while
// it is suspended.
QCoro::Task<RawResponse> NetworkManager::request(QString path, MethodTypes method, SendOptions options)
{
    RequestOptions request = m_client->newRequest(path, methodTypeName(method));
    request.baseUrl = options.customBaseUrl.value_or(m_client->baseOptions().baseUrl);
    // This replaces the whole header list, so headers added earlier would be lost.
    request.headers = defaultRequestOptions(options.requireAuth, options.showErrorDialog, options.showErrorScreen);
    request.queryParameters = std::move(options.queryParameters);
    request.body = std::move(options.body);
    request.cancelToken = std::move(options.cancelToken);
    // Without an explicit choice only a GET may be repeated. A POST gets false, which is also what
    // lets RetryPolicy report its outcome as unknown.
    request.retryAllowed = options.retry.value_or(method == MethodTypes::get);

    HttpOutcome outcome;
    try {
        QCoro::Task<HttpOutcome> pending = m_client->fetch(std::move(request));
        outcome = co_await std::move(pending);
    } catch (const std::exception& e) {
        co_return RawResponse{std::nullopt, defaultRes(exceptionOccurred() + QString::fromUtf8(e.what()))};
    }
    // Must come before the general error branch. A POST that ends in 504 may have been carried
    // out, and errorReturn() would show it as a plain failure.
    if (outcome.error && RetryPolicy::isOutcomeUnknown(*outcome.error))
        co_return RawResponse{std::nullopt, defaultRes(RetryPolicy::unknownOutcomeText(), outcome.error)};
    if (outcome.error)
        co_return RawResponse{std::nullopt, errorReturn(outcome.error)};
    // The status is not looked at here; envelopeError() does that for callers that use the
    // envelope.
    co_return RawResponse{std::move(outcome.answer), std::nullopt};
}

} // namespace mirvex
