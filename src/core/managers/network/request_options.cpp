/*
 * Joins base URL, path and query parameters into the request's URL.
 */
#include "request_options.h"

#include <QUrlQuery>

namespace mirvex {

QUrl RequestOptions::uri() const
{
    QUrl url(baseUrl + path);
    if (!queryParameters.isEmpty()) {
        QUrlQuery query(url);
        // Names and values are encoded first so that reserved characters stay data: "a+b&c"
        // becomes "a%2Bb%26c" and remains one value.
        for (const auto& [k, v] : queryParameters)
            query.addQueryItem(QString::fromUtf8(QUrl::toPercentEncoding(k)),
                               QString::fromUtf8(QUrl::toPercentEncoding(v)));
        url.setQuery(query);
    }
    return url;
}

} // namespace mirvex
