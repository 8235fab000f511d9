#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>

#include <boost/json.hpp>

namespace mirvex::test {

// Starts tools/sim_exchange as a child process on 127.0.0.1 and drives its control API over TLS.
class SimExchange
{
public:
    SimExchange();
    ~SimExchange();
    SimExchange(const SimExchange&) = delete;
    SimExchange& operator=(const SimExchange&) = delete;

    [[nodiscard]] bool start();
    void stop();
    [[nodiscard]] quint16 port() const { return m_port; }
    // "127.0.0.1:<port>/api": what the environment file's PROD_BASE holds.
    [[nodiscard]] QString prodBase() const;
    [[nodiscard]] QString baseUrl() const; // https://127.0.0.1:<port>
    // The port of the plug-in host the server runs beside the exchange; 0 when it did not say.
    [[nodiscard]] quint16 pluginPort();

    // Answers the next `count` calls of `path` with status and body (JSON when body parses as JSON).
    void failNext(const QString& path, int status, const QByteArray& body = {}, int count = 1);
    void delayNext(const QString& path, int delayMs, int count = 1);
    void hangNext(const QString& path, int count = 1);
    void script(const boost::json::object& request);
    void reset();
    // What the last call of `path` carried: {found, count, method, query, headers{}, body}.
    [[nodiscard]] boost::json::object lastCall(const QString& path);
    void pushStream(const QString& text);
    void dropStream();
    // The stream refuses its next `count` connection attempts with `status`; false when the server did not take it.
    [[nodiscard]] bool refuseStream(int count, int status = 503);
    // The stream refuses every connection attempt with `status` for the next `ms` milliseconds.
    [[nodiscard]] bool refuseStreamFor(int ms, int status = 503);
    [[nodiscard]] boost::json::object streamState();

    // Plain blocking HTTPS call against the server, for tests' own checks.
    [[nodiscard]] QByteArray request(const QByteArray& method, const QString& path, const QByteArray& body = {},
                                     int* status = nullptr);

private:
    QProcess m_process;
    quint16 m_port = 0;
};

} // namespace mirvex::test
