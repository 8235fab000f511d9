#pragma once

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QUrlQuery>

#include <functional>
#include <memory>
#include <vector>

class QWebSocket;

namespace sim {

// The "/stream" websocket side: checks each connection's "authorization" query, records every client frame
// (all together and per connection) and every connection query, answers a subscribe with the partials of its
// topics, pushes messages, drops clients and refuses scripted connection attempts.
class StreamHub : public QObject
{
    Q_OBJECT
public:
    using TokenValidator = std::function<bool(const QString& token)>;
    // The partial messages a subscribe with these args is answered with, in order.
    // token: the bearer token the socket came with, empty for a guest; only a signed-in socket gets an account's
    // own topics, and only those of its account.
    using PartialSource = std::function<QStringList(const QStringList& args, const QString& token)>;
    // Which connections, by their bearer token (empty for a guest), a push is for.
    using Audience = std::function<bool(const QString& token)>;

    // What one connection sent.
    struct Connection
    {
        int id = 0;
        QString query;
        QStringList frames;
        bool open = true;
    };

    explicit StreamHub(QObject* parent = nullptr);
    ~StreamHub() override;

    // Called before the upgrade of the attempt from the client's `peerPort`: 0 admits the connection, otherwise
    // the HTTP status to refuse it with.
    [[nodiscard]] int admit(const QUrl& requestUrl, quint16 peerPort);
    void accept(std::unique_ptr<QWebSocket> socket);
    void push(const QString& text);
    void push(const QString& text, const Audience& audience);
    void dropAll();
    // The next `count` connection attempts are refused with `status`.
    void refuseNext(int count, int status);
    // Every connection attempt in the next `ms` milliseconds is refused with `status`.
    void refuseFor(int ms, int status);
    // Which bearer tokens are good; by default any non-empty token.
    void setTokenValidator(TokenValidator validator);
    void setPartialSource(PartialSource source) { m_partials = std::move(source); }
    // Whether a subscribe is answered with partials; off until switched on (and again after clear()).
    void setPartialsEnabled(bool enabled) { m_partialsEnabled = enabled; }
    [[nodiscard]] QStringList frames() const { return m_frames; }
    [[nodiscard]] QStringList connectQueries() const { return m_queries; }
    [[nodiscard]] const std::vector<Connection>& connections() const { return m_connections; }
    [[nodiscard]] int clientCount() const { return static_cast<int>(m_clients.size()); }
    [[nodiscard]] int refusedCount() const { return m_refused; }
    void clear();

Q_SIGNALS:
    void frameReceived(const QString& text);

private:
    void onFrame(QWebSocket* socket, int connection, const QString& text);
    Connection* connection(int id);

    std::vector<QWebSocket*> m_clients;
    QHash<QWebSocket*, QString> m_tokens;
    std::vector<Connection> m_connections;
    QStringList m_frames;
    QStringList m_queries;
    // The queries of admitted attempts whose socket has not arrived yet, by the client's port: a refused attempt is
    // upgraded too and can arrive after a later admitted one, so arrival order says nothing.
    QHash<quint16, QString> m_admitted;
    QList<int> m_refusals;
    QDateTime m_refuseUntil;
    int m_refuseStatus = 503;
    int m_refused = 0;
    int m_nextConnection = 1;
    TokenValidator m_validator;
    PartialSource m_partials;
    bool m_partialsEnabled = false;
};

} // namespace sim
