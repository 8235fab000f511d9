#pragma once

#include <QHostAddress>
#include <QTcpServer>
#include <QUrl>

namespace mirvex::test {

// A server on 127.0.0.1 that takes every connection and never answers: a request to it stays pending for as long
// as the test needs, however slow the machine (a refused port answers at once instead).
class SilentServer
{
public:
    SilentServer() { m_server.listen(QHostAddress::LocalHost, 0); }

    [[nodiscard]] bool isListening() const { return m_server.isListening(); }
    // An https address on this server; the TLS handshake never gets an answer.
    [[nodiscard]] QUrl url(const QString& path) const
    {
        return QUrl(QStringLiteral("https://127.0.0.1:%1/%2").arg(m_server.serverPort()).arg(path));
    }

private:
    // Connections wait in the listen queue, open and unanswered, until the server goes.
    QTcpServer m_server;
};

} // namespace mirvex::test
