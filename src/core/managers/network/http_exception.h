#pragma once

#include "request_options.h"

#include <QString>

#include <memory>
#include <optional>

namespace mirvex {

enum class HttpErrorKind
{
    connectionTimeout,
    sendTimeout,
    receiveTimeout,
    badCertificate,
    badResponse,
    cancel,
    connectionError,
    unknown
};

// The HTTP client's failure: the request, the answer when there was one, and its own message.
class HttpException
{
public:
    HttpException(RequestOptions request, HttpErrorKind kind, std::optional<QString> message = std::nullopt,
                  std::optional<HttpAnswer> response = std::nullopt)
        : m_request(std::move(request)), m_kind(kind), m_message(std::move(message)), m_response(std::move(response))
    {}
    virtual ~HttpException() = default;

    [[nodiscard]] const RequestOptions& requestOptions() const { return m_request; }
    [[nodiscard]] HttpErrorKind kind() const { return m_kind; }
    [[nodiscard]] const std::optional<QString>& message() const { return m_message; }
    [[nodiscard]] const std::optional<HttpAnswer>& response() const { return m_response; }
    // The request with changed headers, for an interceptor that sends it again.
    void setRequestOptions(RequestOptions options) { m_request = std::move(options); }

    [[nodiscard]] virtual QString textForm() const;

private:
    RequestOptions m_request;
    HttpErrorKind m_kind;
    std::optional<QString> m_message;
    std::optional<HttpAnswer> m_response;
};

using HttpErrorPtr = std::shared_ptr<HttpException>;

// A request refused before it left because there is no connection: a synthetic 503 answer, no message.
class NoConnectionError : public HttpException
{
public:
    explicit NoConnectionError(const RequestOptions& request);
    [[nodiscard]] QString textForm() const override;
};

[[nodiscard]] QString httpErrorKindName(HttpErrorKind kind);

} // namespace mirvex
