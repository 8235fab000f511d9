#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrlQuery>

#include <memory>
#include <vector>

class QWebSocket;

namespace sim {

// The "/stream" websocket side: records every client frame, pushes messages, drops clients on request.
class StreamHub : public QObject
{
    Q_OBJECT
public:
    explicit StreamHub(QObject* parent = nullptr);
    ~StreamHub() override;

    void accept(std::unique_ptr<QWebSocket> socket);
    void push(const QString& text);
    void dropAll();
    [[nodiscard]] QStringList frames() const { return m_frames; }
    [[nodiscard]] QStringList connectQueries() const { return m_queries; }
    [[nodiscard]] int clientCount() const { return static_cast<int>(m_clients.size()); }
    void clear();

Q_SIGNALS:
    void frameReceived(const QString& text);

private:
    void onFrame(QWebSocket* socket, const QString& text);

    std::vector<QWebSocket*> m_clients;
    QStringList m_frames;
    QStringList m_queries;
};

} // namespace sim
