/*
 * Answers the HTTP side of the simulated exchange from a route table, while letting its owner
 * script the replies of a path. handleRequest() hands "/stream" to the StreamHub for admission;
 * for other paths it builds a Request, records it, takes the next queued script and uses the
 * scripted response or the first matching route. The answer is then written at once, after a
 * delay, or never. Scripts, delays and counters are keyed by the exact path, so a trailing slash
 * makes a different key there, although routes accept one.
 */
#include "sim_server.h"

#include "stream_hub.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <QWebSocket>

namespace sim {

// Returns the first match, so of repeated headers only the earliest is seen. A missing header and
// an empty one both give an empty array.
QByteArray Request::header(const QByteArray& name) const
{
    for (const auto& [k, v] : headers) {
        if (k.compare(name, Qt::CaseInsensitive) == 0)
            return v;
    }
    return {};
}

QString Request::bearerToken() const
{
    const QByteArray value = header("authorization");
    // The scheme is matched case-sensitively with its one space, 7 characters in all: "Bearer abc"
    // gives "abc", while "bearer abc" gives "".
    if (!value.startsWith("Bearer "))
        return {};
    return QString::fromUtf8(value.mid(7));
}

Server::Server(QObject* parent) : QAbstractHttpServer(parent), m_stream(new StreamHub(this))
{
    // Drained in a loop because several sockets may be waiting when the signal is handled.
    // Ownership of each passes to the hub, which is itself a child of this server.
    connect(this, &QAbstractHttpServer::newWebSocketConnection, this, [this] {
        while (hasPendingWebSocketConnections())
            m_stream->accept(nextPendingWebSocketConnection());
    });
}

Server::~Server() = default;

// Turns the pattern into an anchored regex plus the parameter names in capture order.
// "/api/v2/orders/:id" becomes "^/api/v2/orders/([^/]+)/?$" with the name "id"; "/" has no parts
// and becomes "^/?$". Routes are tried in the order they were added, so register a specific
// pattern before a wider one that also matches it.
void Server::route(const QByteArray& method, const QString& pattern, Handler handler)
{
    QStringList names;
    QString rx = QStringLiteral("^");
    const QStringList parts = pattern.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        rx += QLatin1Char('/');
        if (part.startsWith(QLatin1Char(':'))) {
            names << part.mid(1);
            rx += QStringLiteral("([^/]+)");
        } else {
            // Escaped so that a dot or other special character in a fixed segment matches only
            // itself.
            rx += QRegularExpression::escape(part);
        }
    }
    rx += QStringLiteral("/?$");
    m_routes.push_back(Route{method, QRegularExpression(rx), names, std::move(handler)});
}

// Scripts of one path queue up and each serves a single call: after two are enqueued, the third
// call goes to the routes again.
void Server::enqueueScript(const QString& path, Script script)
{
    m_scripts[path].append(std::move(script));
}

void Server::setStandingDelay(const QString& path, int delayMs)
{
    if (delayMs > 0)
        m_standingDelays.insert(path, delayMs);
    else
        m_standingDelays.remove(path);
}

// m_pending is left alone: timers already running still decrement it, and resetting it here would
// drive it below zero.
void Server::clearScripts()
{
    m_scripts.clear();
    m_standingDelays.clear();
    m_last.clear();
    m_counts.clear();
    m_dropped.clear();
}

std::optional<Request> Server::lastCall(const QString& path) const
{
    const auto it = m_last.find(path);
    if (it == m_last.end())
        return std::nullopt;
    return *it;
}

int Server::callCount(const QString& path) const
{
    return m_counts.value(path, 0);
}

int Server::pendingAnswers(const QString& path) const
{
    return m_pending.value(path, 0);
}

bool Server::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket)
{
    const QString path = request.url().path();
    if (path == QLatin1String("/stream")) {
        if (const int refusal = m_stream->admit(request.url(), socket->peerPort()); refusal != 0) {
            respond(request, socket, Response::json(refusal, R"({"message":"stream connection refused"})"));
            return true;
        }
        // Answer nothing: the base class then upgrades the connection to a websocket.
        return true;
    }

    Request req;
    switch (request.method()) {
    case QHttpServerRequest::Method::Get:
        req.method = "GET";
        break;
    case QHttpServerRequest::Method::Post:
        req.method = "POST";
        break;
    case QHttpServerRequest::Method::Put:
        req.method = "PUT";
        break;
    case QHttpServerRequest::Method::Delete:
        req.method = "DELETE";
        break;
    case QHttpServerRequest::Method::Patch:
        req.method = "PATCH";
        break;
    case QHttpServerRequest::Method::Options:
        req.method = "OPTIONS";
        break;
    case QHttpServerRequest::Method::Head:
        req.method = "HEAD";
        break;
    default:
        req.method = "OTHER";
        break;
    }
    req.path = path;
    req.query = request.query();
    req.localPort = socket ? socket->localPort() : 0;
    req.headers = request.headers();
    req.body = request.body();

    // Control calls are neither recorded nor scripted, so steering the simulator does not change
    // the counts and last calls it reports.
    const bool control = path.startsWith(QLatin1String("/__control/"));
    if (!control) {
        // Stored before routing, so the copy that lastCall() returns has no params. Calls that
        // later hang or get a 404 are counted too.
        m_last.insert(path, req);
        m_counts[path] += 1;
    }

    Script script;
    if (!control) {
        auto it = m_scripts.find(path);
        if (it != m_scripts.end() && !it->isEmpty()) {
            // A queued script replaces the standing delay altogether: one with delayMs 0 is
            // answered at once even if the path has a standing delay.
            script = it->takeFirst();
            if (it->isEmpty())
                m_scripts.erase(it);
        } else {
            script.delayMs = m_standingDelays.value(path, 0);
        }
    }
    if (script.hang)
        return true; // never answered; the client times out or aborts

    Response response = Response::json(404, R"({"message":"Not found"})");
    // A script without a response only sets the timing; the answer still comes from the routes.
    if (script.response) {
        response = *script.response;
    } else {
        bool found = false;
        for (const Route& r : m_routes) {
            // A method mismatch just moves on to the next route, so a known path called with an
            // unregistered method ends as 404.
            if (r.method != "*" && r.method != req.method)
                continue;
            const auto m = r.regex.match(path);
            if (!m.hasMatch())
                continue;
            // Capture 0 is the whole match, so name i belongs to capture i + 1:
            // "/api/v2/orders/42" gives params["id"] = "42".
            for (int i = 0; i < r.names.size(); ++i)
                req.params.insert(r.names.at(i), m.captured(i + 1));
            response = r.handler(req);
            found = true;
            break;
        }
        if (!found)
            response = Response::json(404, R"({"message":"Not found"})");
    }

    // The handler has already run by now, so its effects and the response date from the arrival of
    // the call, even if the client leaves during the wait.
    if (script.delayMs > 0) {
        // Becomes null if the socket is deleted while the timer runs, which the lambda checks
        // before it touches the responder.
        QPointer<QTcpSocket> guard(socket);
        // The responder must be made now, while the request lives; it is written later.
        auto responder = std::make_shared<QHttpServerResponder>(makeResponder(request, socket));
        m_pending[path] += 1;
        QTimer::singleShot(script.delayMs, this, [this, path, guard, responder, response] {
            // Decremented before the connection check, so a dropped answer also stops counting as
            // pending.
            m_pending[path] -= 1;
            if (!guard || guard->state() != QAbstractSocket::ConnectedState) {
                m_dropped[path] += 1;
                return;
            }
            responder->write(response.body, response.contentType,
                             static_cast<QHttpServerResponder::StatusCode>(response.status));
        });
        return true;
    }
    respond(request, socket, response);
    return true;
}

void Server::respond(const QHttpServerRequest& request, QTcpSocket* socket, const Response& response)
{
    QHttpServerResponder responder = makeResponder(request, socket);
    // A 204 has no body, so the status is written alone, without the content type and length set
    // below.
    if (response.status == 204) {
        responder.write(QHttpServerResponder::StatusCode::NoContent);
        return;
    }
    responder.writeStatusLine(static_cast<QHttpServerResponder::StatusCode>(response.status));
    responder.writeHeader("Content-Type", response.contentType);
    for (const auto& [k, v] : response.headers)
        responder.writeHeader(k, v);
    // The head is written by hand here, so the length must be given in bytes, which is what
    // QByteArray::size() counts.
    responder.writeHeader("Content-Length", QByteArray::number(response.body.size()));
    // One request per connection: this server's keep-alive handling drops answers on reused connections.
    responder.writeHeader("Connection", "close");
    responder.writeBody(response.body);
}

void Server::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket)
{
    respond(request, socket, Response::json(404, R"({"message":"Not found"})"));
}

} // namespace sim
