#include "stream_hub.h"

#include <QWebSocket>

namespace sim {

StreamHub::StreamHub(QObject* parent) : QObject(parent) {}

StreamHub::~StreamHub() = default;

void StreamHub::accept(std::unique_ptr<QWebSocket> owned)
{
    QWebSocket* socket = owned.release();
    socket->setParent(this);
    m_queries << socket->requestUrl().query(QUrl::FullyDecoded);
    m_clients.push_back(socket);
    connect(socket, &QWebSocket::textMessageReceived, this, [this, socket](const QString& text) { onFrame(socket, text); });
    connect(socket, &QWebSocket::disconnected, this, [this, socket] {
        std::erase(m_clients, socket);
        socket->deleteLater();
    });
}

void StreamHub::onFrame(QWebSocket* socket, const QString& text)
{
    Q_UNUSED(socket);
    m_frames << text;
    Q_EMIT frameReceived(text);
}

void StreamHub::push(const QString& text)
{
    for (QWebSocket* c : m_clients)
        c->sendTextMessage(text);
}

void StreamHub::dropAll()
{
    const auto clients = m_clients;
    for (QWebSocket* c : clients)
        c->abort();
}

void StreamHub::clear()
{
    m_frames.clear();
    m_queries.clear();
}

} // namespace sim
