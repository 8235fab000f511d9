#pragma once

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QString>
#include <QStringList>

#include <cstdio>

#include <optional>

namespace mirvex {

// The build tree a bench program runs from: <build>/bench/<program>.
inline QString benchBuildDir()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/..");
}

// The simulated exchange next to this build (<build>/tools/sim_exchange/sim_exchange) on a free port; stopped
// when this goes.
struct BenchExchange
{
    QProcess process;
    quint16 port = 0;

    bool start(const QString& build, const QStringList& extraArguments = {})
    {
        process.start(build + QStringLiteral("/tools/sim_exchange/sim_exchange"),
                      QStringList{QStringLiteral("--port"), QStringLiteral("0")} + extraArguments);
        if (!process.waitForStarted(10000))
            return false;
        while (process.waitForReadyRead(10000)) {
            const QByteArray line = process.readLine().trimmed();
            if (line.startsWith("PORT ")) {
                port = static_cast<quint16>(line.mid(5).toUInt());
                return port != 0;
            }
        }
        return false;
    }
    ~BenchExchange()
    {
        process.kill();
        process.waitForFinished(5000);
    }
};

// Waits for the answer; its body, or nothing (reported) when the request failed.
inline std::optional<QByteArray> answerOf(QNetworkReply* reply, const QString& url)
{
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    std::optional<QByteArray> out;
    if (reply->error() == QNetworkReply::NoError)
        out = reply->readAll();
    else
        std::fprintf(stderr, "%s: %s\n", qPrintable(url), qPrintable(reply->errorString()));
    reply->deleteLater();
    return out;
}

// Posts a JSON body to the simulated exchange (its control routes) and waits for the answer.
// This process trusts the simulated exchange's test authority for its own requests.
inline void trustExchangeAuthority(const QString& build)
{
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.addCaCertificates(QSslCertificate::fromPath(build + QStringLiteral("/certs/ca.pem")));
    QSslConfiguration::setDefaultConfiguration(tls);
}

inline bool postJson(QNetworkAccessManager& network, const QString& url, const QByteArray& body)
{
    QNetworkRequest request{QUrl(url)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    return answerOf(network.post(request, body), url).has_value();
}

// The answer's body, or nothing when the request failed.
inline std::optional<QByteArray> getBody(QNetworkAccessManager& network, const QString& url)
{
    return answerOf(network.get(QNetworkRequest{QUrl(url)}), url);
}

} // namespace mirvex
