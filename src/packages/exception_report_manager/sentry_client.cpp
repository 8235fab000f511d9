/*
 * Turns messages and errors into JSON events and posts them to an address derived from a DSN. init
 * parses the DSN, and its presence is the on/off switch that both captures test before they build
 * an event. They share baseEvent for the common fields and send for the request, which counts the
 * outcome and emits eventFinished. Text from the caller is scrubbed before it enters an event.
 */
#include "packages/exception_report_manager/sentry_client.h"

#include "core/base/clock.h"
#include "core/managers/log/secret_scrubber.h"
#include "core/managers/tls/tls_configuration.h"

#include <QCoro/QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUuid>

#include <boost/json.hpp>

namespace json = boost::json;

namespace mirvex {

namespace {

// Qt aborts a transfer that moves no data for this long; the reply then ends with an error and
// counts as failed.
constexpr int kTransferTimeoutMs = 15'000;

std::string utf8(const QString& s)
{
    return s.toStdString();
}

json::object baseEvent(const char* level)
{
    json::object event;
    event["event_id"] = utf8(QUuid::createUuid().toString(QUuid::Id128));
    event["timestamp"] = utf8(Clock::now().toUTC().toString(Qt::ISODateWithMs));
    event["platform"] = "native";
    event["level"] = level;
    event["logger"] = "mirvex";
    return event;
}

} // namespace

// Splits the path at its last slash and rebuilds the address from its parts, so the key, a query
// or a fragment does not reach the store URL. The path "/pre/42/" is cut to "/pre/42", giving
// project "42", prefix "/pre" and store path "/pre/api/42/store/". A path of "/" alone becomes
// empty, has no slash left and is refused.
std::optional<SentryDsn> SentryDsn::parse(const QString& text)
{
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty() || url.userName().isEmpty())
        return std::nullopt;
    QString path = url.path();
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return std::nullopt;
    const QString project = path.mid(slash + 1);
    if (project.isEmpty())
        return std::nullopt;
    QUrl store;
    store.setScheme(QString::fromUtf8("https"));
    store.setHost(url.host());
    // QUrl gives -1 when the DSN names no port; the https default then applies.
    if (url.port() > 0)
        store.setPort(url.port());
    store.setPath(path.left(slash) + QString::fromUtf8("/api/") + project + QString::fromUtf8("/store/"));
    return SentryDsn{url.userName(), project, store};
}

SentryClient::SentryClient(QObject* parent) : QObject(parent) {}

SentryClient::~SentryClient() = default;

void SentryClient::init(const SentryOptions& options)
{
    m_options = options;
    // A DSN that does not parse clears the former one, so the client is then disabled.
    m_dsn = SentryDsn::parse(options.dsn);
}

QCoro::Task<> SentryClient::close()
{
    // A request already posted carries its own URL and key, so it still runs to its end.
    m_dsn.reset();
    co_return;
}

QNetworkAccessManager* SentryClient::network()
{
    if (!m_network)
        m_network = new QNetworkAccessManager(this);
    return m_network;
}

QCoro::Task<bool> SentryClient::captureMessage(QString message)
{
    // A capture refused here changes neither counter and emits no signal.
    if (!m_dsn)
        co_return false;
    json::object event = baseEvent("info");
    event["message"] = json::object{{"formatted", utf8(SecretScrubber::scrub(message))}};
    co_return co_await send(QByteArray::fromStdString(json::serialize(event)));
}

QCoro::Task<bool> SentryClient::captureException(QString error, std::optional<QString> stackTrace)
{
    if (!m_dsn)
        co_return false;
    json::object event = baseEvent("error");
    json::object exception{{"type", "Error"}, {"value", utf8(SecretScrubber::scrub(error))}};
    event["exception"] = json::object{{"values", json::array{std::move(exception)}}};
    if (stackTrace)
        event["extra"] = json::object{{"stackTrace", utf8(SecretScrubber::scrub(*stackTrace))}};
    co_return co_await send(QByteArray::fromStdString(json::serialize(event)));
}

QCoro::Task<bool> SentryClient::send(QByteArray body)
{
    QPointer<SentryClient> guard(this);
    // Both captures test m_dsn and start this task without suspending in between, so it is set
    // here. It is not read again after the wait, during which close may clear it.
    QNetworkRequest request(m_dsn->storeUrl);
    request.setSslConfiguration(TlsConfiguration::configuration());
    request.setTransferTimeout(kTransferTimeoutMs);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QString::fromUtf8("application/json"));
    request.setRawHeader("X-Sentry-Auth",
                         QString::fromUtf8("Sentry sentry_version=7, sentry_client=mirvex/1.0, sentry_key=%1")
                             .arg(m_dsn->publicKey)
                             .toUtf8());
    QNetworkReply* reply = network()->post(request, body);
    co_await qCoro(reply).waitForFinished();
    // Qt also reports HTTP 4xx and 5xx answers as errors, so only an answer without one counts as
    // accepted.
    const bool accepted = reply->error() == QNetworkReply::NoError;
    reply->deleteLater();
    if (!guard)
        co_return accepted;
    accepted ? ++m_sent : ++m_failed;
    Q_EMIT eventFinished(accepted);
    co_return accepted;
}

} // namespace mirvex
