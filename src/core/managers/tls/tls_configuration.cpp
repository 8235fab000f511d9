#include "core/managers/tls/tls_configuration.h"

#include <QSslCertificate>

namespace mirvex {

QSslConfiguration TlsConfiguration::configuration()
{
    QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
    conf.setPeerVerifyMode(QSslSocket::VerifyPeer);
    const QString extra = qEnvironmentVariable("MIRVEX_EXTRA_CA_FILE");
    if (!extra.isEmpty()) {
        const QList<QSslCertificate> certs = QSslCertificate::fromPath(extra, QSsl::Pem);
        if (!certs.isEmpty()) {
            auto cas = conf.caCertificates();
            for (const QSslCertificate& c : certs)
                if (!cas.contains(c))
                    cas << c;
            conf.setCaCertificates(cas);
        }
    }
    return conf;
}

} // namespace mirvex
