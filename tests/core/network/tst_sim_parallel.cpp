#include "sim_exchange.h"
#include "test_registry.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTest>

#include <memory>
#include <vector>

using namespace mirvex::test;

// The test peer answers every request, however many fresh clients open their first connections at once: a peer
// that drops requests would hide the client's own faults.
class TestSimParallel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY(m_sim.start()); }

    void everyParallelFirstRequestIsAnswered_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("json") << "/api/v2/health";
        QTest::newRow("png") << "/static/images/badge.png";
        QTest::newRow("svg") << "/static/images/mark.svg";
    }
    void everyParallelFirstRequestIsAnswered()
    {
        QFETCH(QString, path);
        QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
        conf.addCaCertificates(QSslCertificate::fromPath(QStringLiteral(MIRVEX_CA_FILE)));
        constexpr int clients = 12;
        constexpr int perClient = 6;
        std::vector<std::unique_ptr<QNetworkAccessManager>> nams;
        int answered = 0;
        int failed = 0;
        for (int c = 0; c < clients; ++c) {
            auto nam = std::make_unique<QNetworkAccessManager>();
            for (int i = 0; i < perClient; ++i) {
                QNetworkRequest req(QUrl(m_sim.baseUrl() + path));
                req.setSslConfiguration(conf);
                req.setTransferTimeout(15000);
                QNetworkReply* reply = nam->get(req);
                connect(reply, &QNetworkReply::finished, this, [reply, &answered, &failed] {
                    if (reply->error() == QNetworkReply::NoError &&
                        reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200)
                        ++answered;
                    else
                        ++failed;
                    reply->deleteLater();
                });
            }
            nams.push_back(std::move(nam));
        }
        QTRY_COMPARE_WITH_TIMEOUT(answered + failed, clients * perClient, 20000);
        QCOMPARE(failed, 0);
    }

private:
    SimExchange m_sim;
};

MIRVEX_TEST(TestSimParallel)
#include "tst_sim_parallel.moc"
