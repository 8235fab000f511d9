#include "core/managers/tls/tls_configuration.h"
#include "test_registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSslCertificate>
#include <QTemporaryDir>
#include <QTest>

using namespace mirvex;

class TestTlsConfiguration : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The extra CA file is read once: a later change of the file does not reach new connections, a new file name
    // does.
    void extraCaFileIsReadOnce()
    {
        // A certificate the process-wide defaults do not hold (the test support trusts the CA itself).
        const QByteArray before = qgetenv("MIRVEX_EXTRA_CA_FILE");
        const QString source = QFileInfo(QStringLiteral(MIRVEX_CA_FILE)).dir().filePath(QStringLiteral("server.pem"));
        QTemporaryDir dir;
        const QString copy = dir.filePath(QStringLiteral("extra.pem"));
        QVERIFY(QFile::copy(source, copy));
        const QSslCertificate extra = QSslCertificate::fromPath(copy).value(0);
        QVERIFY(!extra.isNull());
        QVERIFY(!QSslConfiguration::defaultConfiguration().caCertificates().contains(extra));

        qputenv("MIRVEX_EXTRA_CA_FILE", copy.toUtf8());
        QVERIFY(TlsConfiguration::configuration().caCertificates().contains(extra));
        QVERIFY(QFile::remove(copy));
        QVERIFY(TlsConfiguration::configuration().caCertificates().contains(extra));

        qputenv("MIRVEX_EXTRA_CA_FILE", dir.filePath(QStringLiteral("other.pem")).toUtf8());
        QVERIFY(!TlsConfiguration::configuration().caCertificates().contains(extra));
        qputenv("MIRVEX_EXTRA_CA_FILE", before);
        QCOMPARE(TlsConfiguration::configuration().peerVerifyMode(), QSslSocket::VerifyPeer);
    }
};

MIRVEX_TEST(TestTlsConfiguration)
#include "tst_tls_configuration.moc"
