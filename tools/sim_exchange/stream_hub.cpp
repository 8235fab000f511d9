#include "stream_hub.h"

#include <QWebSocket>

namespace sim {

StreamHub::StreamHub(QObject* parent) : QObject(parent) {}

StreamHub::~StreamHub() = default;

int StreamHub::admit(const QUrl& requestUrl)
{
    const QUrlQuery query(requestUrl);
    m_queries << requestUrl.query(QUrl::FullyDecoded);
    if (!m_refusals.isEmpty()) {
        ++m_refused;
        return m_refusals.takeFirst();
    }
    // Without the query the connection carries public topics only; with it, it must name a good bearer token.
    if (query.hasQueryItem(QStringLiteral("authorization"))) {
        const QString value = query.queryItemValue(QStringLiteral("authorization"), QUrl::FullyDecoded);
        const QString prefix = QStringLiteral("Bearer ");
        const QString token = value.startsWith(prefix) ? value.mid(prefix.size()).trimmed() : QString();
        const bool good = !token.isEmpty() && (!m_validator || m_validator(token));
        if (!good) {
            ++m_refused;
            return 401;
        }
    }
    return 0;
}

void StreamHub::accept(std::unique_ptr<QWebSocket> owned)
{
    QWebSocket* socket = owned.release();
    socket->setParent(this);
    m_clients.push_back(socket);
    connect(socket, &QWebSocket::textMessageReceived, this,
            [this, socket](const QString& text) { onFrame(socket, text); });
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

void StreamHub::refuseNext(int count, int status)
{
    for (int i = 0; i < count; ++i)
        m_refusals << status;
}

void StreamHub::setTokenValidator(TokenValidator validator)
{
    m_validator = std::move(validator);
}

void StreamHub::clear()
{
    m_frames.clear();
    m_queries.clear();
    m_refusals.clear();
    m_refused = 0;
}

} // namespace sim
