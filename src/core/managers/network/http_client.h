#pragma once

#include "custom_background_transformer.h"
#include "interceptor.h"

#include <QObject>
#include <QPointer>

#include <QCoro/QCoroTask>

#include <chrono>
#include <memory>
#include <vector>

class QNetworkAccessManager;
class QNetworkReply;

namespace mirvex {

struct BaseOptions
{
    QString baseUrl;
    QString contentType = QStringLiteral("application/json");
    std::chrono::milliseconds connectTimeout{15000};
    std::chrono::milliseconds sendTimeout{15000};
    std::chrono::milliseconds receiveTimeout{15000};
};

// The end of a request: an answer (success status) or the failure.
struct HttpOutcome
{
    std::optional<HttpAnswer> answer;
    HttpErrorPtr error;
};

// The platform HTTP client under our interceptor chain: TLS always verified, time-outs, JSON transformer.
class HttpClient : public QObject
{
    Q_OBJECT
public:
    explicit HttpClient(BaseOptions options, QObject* parent = nullptr);
    ~HttpClient() override;

    [[nodiscard]] const BaseOptions& baseOptions() const { return m_options; }
    [[nodiscard]] const std::shared_ptr<CustomBackgroundTransformer>& transformer() const { return m_transformer; }
    void setTransformer(std::shared_ptr<CustomBackgroundTransformer> transformer);

    [[nodiscard]] const std::vector<InterceptorPtr>& interceptors() const { return m_interceptors; }
    // Adds the links not yet present (same class and hash code count as present), keeping the list order.
    void addAllInterceptors(const std::vector<InterceptorPtr>& interceptors);

    // A request on this client's base options.
    [[nodiscard]] RequestOptions newRequest(const QString& path, const QString& method) const;

    // Runs the chain and the transfer. Transport failures come back in the outcome; nothing is thrown for them.
    QCoro::Task<HttpOutcome> fetch(RequestOptions options);

private:
    QCoro::Task<HttpOutcome> transport(RequestOptions options);
    static HttpErrorPtr replyFailure(QNetworkReply* reply, const RequestOptions& options, bool cancelled);

    BaseOptions m_options;
    std::shared_ptr<CustomBackgroundTransformer> m_transformer;
    std::vector<InterceptorPtr> m_interceptors;
    QNetworkAccessManager* m_nam = nullptr;
};

} // namespace mirvex
