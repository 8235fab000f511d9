/*
 * Turns request bodies into JSON bytes and answer bytes into a DecodedBody. An answer passes its
 * gates in order: one that is not JSON, or not wanted as JSON, keeps its bytes; blank text gives
 * JSON null; the rest is parsed, inline when short and on a pool thread when long. Both routes run
 * the same parse function, so the result has the same form whatever the size.
 */
#include "custom_background_transformer.h"

#include <QtConcurrent/QtConcurrentRun>

#include <QCoro/QCoroFuture>

#include <string_view>

namespace json = boost::json;

namespace mirvex {

namespace {

DecodedBody parseJson(const QByteArray& bytes, const std::shared_ptr<std::atomic<QThread*>>& where)
{
    where->store(QThread::currentThread());
    // On a parse failure data stays JSON null, so undecodable is what tells broken JSON from a
    // blank body.
    DecodedBody out;
    boost::system::error_code ec;
    json::value v = json::parse(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())), ec);
    if (ec)
        out.undecodable = true;
    else
        out.data = std::move(v);
    return out;
}

} // namespace

QByteArray CustomBackgroundTransformer::transformRequest(const JsonBody& body)
{
    return QByteArray::fromStdString(body.serialize());
}

bool CustomBackgroundTransformer::isJsonContentType(const QString& contentType)
{
    // Parameters go first: "Application/JSON; charset=utf-8" becomes "application/json" and
    // matches.
    const QString mime = contentType.section(QLatin1Char(';'), 0, 0).trimmed().toLower();
    return mime == QLatin1String("application/json") || mime == QLatin1String("text/json") ||
           (mime.startsWith(QLatin1String("application/")) && mime.endsWith(QLatin1String("+json")));
}

QCoro::Task<DecodedBody> CustomBackgroundTransformer::transformResponse(QByteArray body, QString contentType,
                                                                        bool expectsJson)
{
    if (!expectsJson || !isJsonContentType(contentType)) {
        // The bytes as they came: an export is written to a file unchanged, whatever its encoding.
        DecodedBody out;
        if (!body.isEmpty())
            out.data = json::string(std::string_view(body.constData(), static_cast<size_t>(body.size())));
        co_return out;
    }
    const QString text = QString::fromUtf8(body);
    if (text.trimmed().isEmpty())
        co_return DecodedBody{};
    // The size counts UTF-16 units, not bytes: 51,199 units are parsed here, 51,200 on the worker.
    if (text.size() < workerThreshold)
        co_return parseJson(body, m_lastDecodeThread);
    // Only copies cross to the worker: the transformer may be gone when it finishes.
    QFuture<DecodedBody> decoded = QtConcurrent::run(parseJson, body, m_lastDecodeThread);
    co_return co_await decoded;
}

} // namespace mirvex
