// sim_exchange [--port N] [--plugin-port N] [--cert FILE] [--key FILE] [--stream-partials]
// Serves HTTPS and WSS on 127.0.0.1 and prints "PORT <n>" once it listens.
#include "routes.h"
#include "sim_server.h"
#include "stream_hub.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QHostAddress>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({QStringLiteral("port"), QStringLiteral("Port (0: any free port)."), QStringLiteral("port"),
                      QStringLiteral("0")});
    parser.addOption({QStringLiteral("plugin-port"), QStringLiteral("Plug-in host port (0: any free port)."),
                      QStringLiteral("port"), QStringLiteral("0")});
    parser.addOption({QStringLiteral("cert"), QStringLiteral("Server certificate (PEM)."), QStringLiteral("file"),
                      QStringLiteral(SIM_DEFAULT_CERT)});
    parser.addOption({QStringLiteral("key"), QStringLiteral("Server key (PEM)."), QStringLiteral("file"),
                      QStringLiteral(SIM_DEFAULT_KEY)});
    // Tests switch the partials on and off through the control API; a demo wants them from the first subscribe.
    parser.addOption({QStringLiteral("stream-partials"), QStringLiteral("Answer every subscribe with its partials.")});
    parser.process(app);

    QFile certFile(parser.value(QStringLiteral("cert")));
    QFile keyFile(parser.value(QStringLiteral("key")));
    if (!certFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "sim_exchange: cannot read the certificate or key\n");
        return 2;
    }
    const QSslCertificate cert(&certFile, QSsl::Pem);
    const QSslKey key(&keyFile, QSsl::Rsa, QSsl::Pem);

    sim::Server server;
    sim::registerAllRoutes(server);
    if (parser.isSet(QStringLiteral("stream-partials")))
        server.stream()->setPartialsEnabled(true);
    // The server speaks HTTP/1.1 only and says so: a client offering h2 then settles at once rather than
    // holding its other requests until the negotiation gives up.
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(cert);
    tls.setPrivateKey(key);
    tls.setAllowedNextProtocols({QByteArray(QSslConfiguration::NextProtocolHttp1_1)});
    server.sslSetup(tls);
    const quint16 port =
        server.listen(QHostAddress::LocalHost, static_cast<quint16>(parser.value(QStringLiteral("port")).toUShort()));
    if (port == 0) {
        std::fprintf(stderr, "sim_exchange: cannot listen\n");
        return 3;
    }
    // The edition's plug-in host: a second listener on its own port.
    const quint16 pluginPort = server.listen(
        QHostAddress::LocalHost, static_cast<quint16>(parser.value(QStringLiteral("plugin-port")).toUShort()));
    if (pluginPort == 0) {
        std::fprintf(stderr, "sim_exchange: cannot listen for the plug-in host\n");
        return 3;
    }
    server.setMainPort(port);
    server.setPluginPort(pluginPort);
    std::printf("PORT %u\n", static_cast<unsigned>(port));
    std::printf("PLUGIN_PORT %u\n", static_cast<unsigned>(pluginPort));
    std::fflush(stdout);
    return QCoreApplication::exec();
}
