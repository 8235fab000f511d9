#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <optional>

class QNetworkAccessManager;

namespace mirvex {

// Where a DSN "https://<key>@<host>[:port][/prefix]/<project>" sends its events.
struct SentryDsn
{
    QString publicKey;
    QString projectId;
    QUrl storeUrl; // https://<host>[:port][/prefix]/api/<project>/store/

    // Only https DSNs with a key and a project are accepted.
    [[nodiscard]] static std::optional<SentryDsn> parse(const QString& text);
};

struct SentryOptions
{
    QString dsn;
    double tracesSampleRate = 1.0;
    double profilesSampleRate = 1.0;
    bool debug = false;
};

// A small error-tracking client: message and exception events POSTed as JSON to the DSN's store endpoint
// over verified TLS. Until initialised with a valid DSN, captures send nothing.
class SentryClient : public QObject
{
    Q_OBJECT
public:
    explicit SentryClient(QObject* parent = nullptr);
    ~SentryClient() override;

    void init(const SentryOptions& options);
    QCoro::Task<> close();
    [[nodiscard]] bool isEnabled() const { return m_dsn.has_value(); }
    [[nodiscard]] const std::optional<SentryDsn>& dsn() const { return m_dsn; }

    // Each yields true when the service accepted the event.
    QCoro::Task<bool> captureMessage(QString message);
    QCoro::Task<bool> captureException(QString error, std::optional<QString> stackTrace);

    [[nodiscard]] int sentCount() const { return m_sent; }
    [[nodiscard]] int failedCount() const { return m_failed; }

Q_SIGNALS:
    void eventFinished(bool accepted);

private:
    QCoro::Task<bool> send(QByteArray body);
    QNetworkAccessManager* network();

    std::optional<SentryDsn> m_dsn;
    SentryOptions m_options;
    QNetworkAccessManager* m_network = nullptr;
    int m_sent = 0;
    int m_failed = 0;
};

} // namespace mirvex
