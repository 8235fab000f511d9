/*
 * Runs the websocket side of the simulated exchange: it decides which connections may enter,
 * records what clients send and pushes text to the open ones. Entry takes two steps joined by the
 * peer port: admit() judges the request and leaves an entry, and accept() keeps the socket only if
 * it finds that entry. Afterwards m_clients holds the open sockets to push to, while m_connections
 * keeps a record of each accepted connection that outlives its socket until clear().
 */
#include "stream_hub.h"

#include <QWebSocket>

#include <boost/json.hpp>

namespace json = boost::json;

namespace sim {

namespace {

// The client's {"op": ..., "args": [...]} frame; an empty op when the frame is not one.
struct ClientOp
{
    QString op;
    QStringList args;
};

// Never fails outright: text that is not a JSON object, such as a bare ping, gives an empty op.
// Args that are not strings are skipped, so ["a", 1, "b"] yields "a" and "b".
ClientOp parseOp(const QString& text)
{
    ClientOp out;
    boost::system::error_code ec;
    const std::string utf8 = text.toStdString();
    const json::value v = json::parse(utf8, ec);
    if (ec || !v.is_object())
        return out;
    const json::object& o = v.get_object();
    if (const auto* op = o.if_contains("op"); op && op->is_string())
        out.op = QString::fromStdString(std::string(op->get_string()));
    if (const auto* args = o.if_contains("args"); args && args->is_array()) {
        for (const json::value& a : args->get_array()) {
            if (a.is_string())
                out.args << QString::fromStdString(std::string(a.get_string()));
        }
    }
    return out;
}

// The bearer token of a connection query ("authorization=Bearer <t>"), or "".
QString tokenOf(const QString& query)
{
    const QString value = QUrlQuery(query).queryItemValue(QStringLiteral("authorization"), QUrl::FullyDecoded);
    const QString prefix = QStringLiteral("Bearer ");
    return value.startsWith(prefix) ? value.mid(prefix.size()).trimmed() : QString();
}

} // namespace

StreamHub::StreamHub(QObject* parent) : QObject(parent) {}

StreamHub::~StreamHub() = default;

// Returns 0 to let the connection in, or the HTTP status to refuse it with. Queued refusals are
// used up first, then the timed refusal window applies, and only then is the token checked.
int StreamHub::admit(const QUrl& requestUrl, quint16 peerPort)
{
    const QUrlQuery query(requestUrl);
    m_admitted.remove(peerPort); // an earlier attempt from this port whose socket never came
    // Noted before any decision, so refused attempts appear in m_queries as well.
    m_queries << requestUrl.query(QUrl::FullyDecoded);
    if (!m_refusals.isEmpty()) {
        ++m_refused;
        return m_refusals.takeFirst();
    }
    if (m_refuseUntil.isValid() && QDateTime::currentDateTimeUtc() < m_refuseUntil) {
        ++m_refused;
        return m_refuseStatus;
    }
    // Without the query the connection carries public topics only; with it, it must name a good bearer token.
    if (query.hasQueryItem(QStringLiteral("authorization"))) {
        const QString value = query.queryItemValue(QStringLiteral("authorization"), QUrl::FullyDecoded);
        const QString prefix = QStringLiteral("Bearer ");
        const QString token = value.startsWith(prefix) ? value.mid(prefix.size()).trimmed() : QString();
        // Without a validator any non-empty token passes; "Bearer " with nothing after it is
        // refused with 401.
        const bool good = !token.isEmpty() && (!m_validator || m_validator(token));
        if (!good) {
            ++m_refused;
            return 401;
        }
    }
    m_admitted.insert(peerPort, requestUrl.query(QUrl::FullyDecoded));
    return 0;
}

void StreamHub::accept(std::unique_ptr<QWebSocket> owned)
{
    // Ownership moves from the unique_ptr to the Qt parent; the disconnected handler below frees
    // the socket earlier.
    QWebSocket* socket = owned.release();
    socket->setParent(this);
    // The server upgrades a refused attempt all the same: that socket is ended at once and not listed.
    const auto admitted = m_admitted.constFind(socket->peerPort());
    if (admitted == m_admitted.cend()) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    // Copied before the erase, which invalidates the iterator. Removing the entry makes an
    // admission good for one socket only, so a later one from the same port must be admitted anew.
    const QString query = *admitted;
    m_admitted.erase(admitted);
    m_clients.push_back(socket);
    m_tokens.insert(socket, tokenOf(query));
    const int id = m_nextConnection++;
    m_connections.push_back(Connection{id, query, {}, true});
    // The handlers capture the id and look the record up each time, because a pointer into
    // m_connections could go stale when the list grows or clear() removes entries.
    connect(socket, &QWebSocket::textMessageReceived, this,
            [this, socket, id](const QString& text) { onFrame(socket, id, text); });
    connect(socket, &QWebSocket::disconnected, this, [this, socket, id] {
        std::erase(m_clients, socket);
        m_tokens.remove(socket);
        // The record stays, marked closed, so its frames can still be read after the disconnect.
        if (Connection* c = connection(id))
            c->open = false;
        socket->deleteLater();
    });
}

StreamHub::Connection* StreamHub::connection(int id)
{
    for (Connection& c : m_connections) {
        if (c.id == id)
            return &c;
    }
    return nullptr;
}

void StreamHub::onFrame(QWebSocket* socket, int id, const QString& text)
{
    // Recorded before the signal, so a slot of frameReceived already finds the frame in both
    // lists.
    m_frames << text;
    if (Connection* c = connection(id))
        c->frames << text;
    Q_EMIT frameReceived(text);
    const ClientOp op = parseOp(text);
    // A ping is taken as it is: the exchange answers it with nothing on this stream.
    if (op.op == QLatin1String("subscribe") && m_partials && m_partialsEnabled) {
        // Looked up again because a slot of the signal above may have changed the list. The
        // partials go to the subscribing socket alone; a connection without a token passes "".
        const Connection* c = connection(id);
        const QString token = c ? tokenOf(c->query) : QString();
        for (const QString& partial : m_partials(op.args, token))
            socket->sendTextMessage(partial);
    }
}

void StreamHub::push(const QString& text)
{
    for (QWebSocket* c : m_clients)
        c->sendTextMessage(text);
}

// An empty audience means everyone. Otherwise it is asked once per client with that client's
// token, which is "" for a public connection.
void StreamHub::push(const QString& text, const Audience& audience)
{
    for (QWebSocket* c : m_clients) {
        if (!audience || audience(m_tokens.value(c)))
            c->sendTextMessage(text);
    }
}

void StreamHub::dropAll()
{
    // Iterates over a copy because abort() can trigger the disconnected handler, which erases from
    // m_clients.
    const auto clients = m_clients;
    for (QWebSocket* c : clients)
        c->abort();
}

// Adds to refusals already queued: refuseNext(2, 503) makes two further attempts fail with 503,
// after any queued earlier.
void StreamHub::refuseNext(int count, int status)
{
    for (int i = 0; i < count; ++i)
        m_refusals << status;
}

// A new call replaces the previous window. With ms at 0 or below the window is over at once, since
// admit() refuses only before the deadline.
void StreamHub::refuseFor(int ms, int status)
{
    m_refuseUntil = QDateTime::currentDateTimeUtc().addMSecs(ms);
    m_refuseStatus = status;
}

void StreamHub::setTokenValidator(TokenValidator validator)
{
    m_validator = std::move(validator);
}

// Resets the records and refusals but keeps the open sockets, their tokens and the validator.
// m_nextConnection is not reset, so ids are not reused.
void StreamHub::clear()
{
    m_frames.clear();
    m_queries.clear();
    m_refusals.clear();
    // An invalid time switches the window off in admit(), so the leftover m_refuseStatus is not
    // read.
    m_refuseUntil = {};
    m_refused = 0;
    m_partialsEnabled = false;
    // Connections still open stay listed, with what they sent from now on.
    std::erase_if(m_connections, [](const Connection& c) { return !c.open; });
    for (Connection& c : m_connections)
        c.frames.clear();
}

} // namespace sim
