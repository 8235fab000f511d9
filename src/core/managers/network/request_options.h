#pragma once

#include "cancel_token.h"
#include "json_body.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <boost/json.hpp>

#include <chrono>
#include <memory>
#include <optional>

namespace mirvex {

// Everything one request carries through the interceptor chain to the wire.
struct RequestOptions
{
    QString baseUrl;
    QString path;
    QString method = QStringLiteral("get"); // a MethodTypes name
    QList<QPair<QString, QString>> headers; // kept in order; names compare case-insensitively
    QList<QPair<QString, QString>> queryParameters;
    std::optional<JsonBody> body;
    std::shared_ptr<CancelToken> cancelToken;
    QString contentType = QStringLiteral("application/json");
    bool expectsJson = true;
    std::chrono::milliseconds connectTimeout{15000};
    std::chrono::milliseconds sendTimeout{15000};
    std::chrono::milliseconds receiveTimeout{15000};
    QVariantMap extra;
    // False: the interceptors never send this request again, whatever its failure.
    bool retryAllowed = true;

    [[nodiscard]] std::optional<QString> header(const QString& name) const
    {
        for (const auto& [k, v] : headers) {
            if (k.compare(name, Qt::CaseInsensitive) == 0)
                return v;
        }
        return std::nullopt;
    }
    void setHeader(const QString& name, const QString& value)
    {
        for (auto& [k, v] : headers) {
            if (k.compare(name, Qt::CaseInsensitive) == 0) {
                v = value;
                return;
            }
        }
        headers.append({name, value});
    }
    void removeHeader(const QString& name)
    {
        headers.removeIf(
            [&](const QPair<QString, QString>& h) { return h.first.compare(name, Qt::CaseInsensitive) == 0; });
    }
    // A boolean flag header: true only for the text "true".
    [[nodiscard]] bool flag(const QString& name) const { return header(name) == QStringLiteral("true"); }

    [[nodiscard]] QUrl uri() const;
};

// What the server answered, with the body decoded by the transformer.
struct HttpAnswer
{
    RequestOptions request;
    std::optional<int> statusCode;
    QString statusMessage;
    // JSON null stands for "no data"; a text answer is a JSON string.
    boost::json::value data;
    // The answer claimed JSON but its text could not be decoded.
    bool undecodable = false;
    QList<QPair<QByteArray, QByteArray>> headers;
    bool redirected = false;
    QUrl realUri;
};

} // namespace mirvex
