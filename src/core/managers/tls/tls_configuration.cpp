/*
 * Builds the TLS configuration for connections from Qt's default one, with peer verification set
 * and extra CA certificates added. The certificates are cached per path and shared between calls
 * under a mutex.
 */
#include "core/managers/tls/tls_configuration.h"

#include <QMutex>
#include <QMutexLocker>
#include <QSslCertificate>

namespace mirvex {

namespace {

// The extra CA file is read once per file name, not on every connection.
QList<QSslCertificate> extraCertificates()
{
    static QMutex mutex;
    static QString readPath;
    static QList<QSslCertificate> certificates;
    const QString path = qEnvironmentVariable("MIRVEX_EXTRA_CA_FILE");
    QMutexLocker lock(&mutex);
    // Both paths start empty, so an unset variable reads nothing. A changed path is loaded anew,
    // but new content under the same path is not noticed.
    if (path != readPath) {
        readPath = path;
        certificates = path.isEmpty() ? QList<QSslCertificate>{} : QSslCertificate::fromPath(path, QSsl::Pem);
    }
    return certificates;
}

} // namespace

QSslConfiguration TlsConfiguration::configuration()
{
    QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
    conf.setPeerVerifyMode(QSslSocket::VerifyPeer);
    const QList<QSslCertificate> certs = extraCertificates();
    if (!certs.isEmpty()) {
        auto cas = conf.caCertificates();
        // Certificates already in the list are skipped, so none is added twice.
        for (const QSslCertificate& c : certs)
            if (!cas.contains(c))
                cas << c;
        conf.setCaCertificates(cas);
    }
    return conf;
}

} // namespace mirvex
