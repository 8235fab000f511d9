#include "tls_network_factory.h"

#include "core/managers/tls/tls_config.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QQmlEngine>

namespace mirvex {

namespace {

// Applies the TLS configuration to every request it sends.
class TlsNetworkAccessManager : public QNetworkAccessManager
{
public:
    using QNetworkAccessManager::QNetworkAccessManager;

protected:
    QNetworkReply* createRequest(Operation op, const QNetworkRequest& original, QIODevice* data) override
    {
        QNetworkRequest request(original);
        request.setSslConfiguration(TlsConfig::configuration());
        request.setTransferTimeout(15000);
        // HTTP/1.1 only: while Qt 6.4 negotiates HTTP/2 on the first connection to a host, it strands the
        // requests queued behind it when one of them is aborted (a picture whose size changed while loading), and
        // they end only at the transfer time-out. Pictures gain nothing from HTTP/2.
        request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
        return QNetworkAccessManager::createRequest(op, request, data);
    }
};

} // namespace

QNetworkAccessManager* TlsNetworkAccessManagerFactory::create(QObject* parent)
{
    return new TlsNetworkAccessManager(parent);
}

void TlsNetworkAccessManagerFactory::install(QQmlEngine* engine)
{
    // The engine does not take ownership; one factory serves every engine of the process.
    static TlsNetworkAccessManagerFactory factory;
    // The TLS set-up (back end, certificate store) waits for the first picture request: it is thread-safe, and
    // paying for it before the first frame delays every start.
    engine->setNetworkAccessManagerFactory(&factory);
}

} // namespace mirvex
