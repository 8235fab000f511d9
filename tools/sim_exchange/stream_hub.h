#pragma once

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
// and every connection query, pushes messages, drops clients and refuses scripted connection attempts.
class StreamHub : public QObject
{
    Q_OBJECT
public:
    using TokenValidator = std::function<bool(const QString& token)>;

    explicit StreamHub(QObject* parent = nullptr);
    ~StreamHub() override;

    // Called before the upgrade: 0 admits the connection, otherwise the HTTP status to refuse it with.
    [[nodiscard]] int admit(const QUrl& requestUrl);
    void accept(std::unique_ptr<QWebSocket> socket);
    void push(const QString& text);
    void dropAll();
    // The next `count` connection attempts are refused with `status`.
    void refuseNext(int count, int status);
    // Which bearer tokens are good; by default any non-empty token.
    void setTokenValidator(TokenValidator validator);
    [[nodiscard]] QStringList frames() const { return m_frames; }
    [[nodiscard]] QStringList connectQueries() const { return m_queries; }
    [[nodiscard]] int clientCount() const { return static_cast<int>(m_clients.size()); }
    [[nodiscard]] int refusedCount() const { return m_refused; }
    void clear();

Q_SIGNALS:
    void frameReceived(const QString& text);

private:
    void onFrame(QWebSocket* socket, const QString& text);

    std::vector<QWebSocket*> m_clients;
    QStringList m_frames;
    QStringList m_queries;
    QList<int> m_refusals;
    int m_refused = 0;
    TokenValidator m_validator;
};

} // namespace sim
