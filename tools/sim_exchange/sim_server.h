#pragma once

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QRegularExpression>
#include <QString>
#include <QUrlQuery>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QWebSocket;

namespace sim {

struct Request
{
    QByteArray method;
    QString path; // without query
    QUrlQuery query;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    QHash<QString, QString> params; // ":name" segments of the route
    quint16 localPort = 0;          // the listener that took the call

    [[nodiscard]] QByteArray header(const QByteArray& name) const;
    [[nodiscard]] QString bearerToken() const; // the token of "authorization: Bearer <t>", or ""
};

struct Response
{
    int status = 200;
    QByteArray body;
    QByteArray contentType = "application/json";
    QList<QPair<QByteArray, QByteArray>> headers;

    static Response json(int status, const QByteArray& body) { return Response{status, body, "application/json", {}}; }
    static Response text(int status, const QByteArray& body) { return Response{status, body, "text/plain", {}}; }
};

using Handler = std::function<Response(const Request&)>;

// One scripted behaviour for a path: answer with this, wait first, or never answer.
struct Script
{
    std::optional<Response> response;
    int delayMs = 0;
    bool hang = false;
};

class StreamHub;

class Server : public QAbstractHttpServer
{
    Q_OBJECT
public:
    explicit Server(QObject* parent = nullptr);
    ~Server() override;

    // pattern: "/api/v2/orders/:id"; method "*" matches any method.
    void route(const QByteArray& method, const QString& pattern, Handler handler);

    void enqueueScript(const QString& path, Script script);
    // Every answer of `path` waits `delayMs` first until set to 0 (or the scripts are cleared); a scripted delay or
    // hang of a call takes precedence.
    void setStandingDelay(const QString& path, int delayMs);
    void clearScripts();
    [[nodiscard]] std::optional<Request> lastCall(const QString& path) const;
    [[nodiscard]] int callCount(const QString& path) const;
    // Delayed answers of `path` not written yet.
    [[nodiscard]] int pendingAnswers(const QString& path) const;
    // Delayed answers of `path` whose caller had gone (aborted) when they were due.
    [[nodiscard]] int droppedAnswers(const QString& path) const { return m_dropped.value(path, 0); }

    [[nodiscard]] StreamHub* stream() const { return m_stream; }

    // The second listener that serves the plug-in host's routes (0: none).
    [[nodiscard]] quint16 pluginPort() const { return m_pluginPort; }
    void setPluginPort(quint16 port) { m_pluginPort = port; }
    [[nodiscard]] quint16 mainPort() const { return m_mainPort; }
    void setMainPort(quint16 port) { m_mainPort = port; }

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    struct Route
    {
        QByteArray method;
        QRegularExpression regex;
        QStringList names;
        Handler handler;
    };
    void respond(const QHttpServerRequest& request, QTcpSocket* socket, const Response& response);

    std::vector<Route> m_routes;
    QHash<QString, QList<Script>> m_scripts;
    QHash<QString, int> m_standingDelays;
    QHash<QString, Request> m_last;
    QHash<QString, int> m_counts;
    QHash<QString, int> m_pending;
    QHash<QString, int> m_dropped;
    StreamHub* m_stream = nullptr;
    quint16 m_pluginPort = 0;
    quint16 m_mainPort = 0;
};

} // namespace sim
