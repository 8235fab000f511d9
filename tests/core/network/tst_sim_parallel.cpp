#include "core/widgets/images/tls_network_factory.h"
#include "screen_grabber.h"
#include "sim_exchange.h"
#include "test_registry.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQuickItem>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTest>

#include <algorithm>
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

    // The app's picture loading against fresh test peers, each time with all its first requests at once. A
    // picture whose size changes while it loads is fetched again and its first request aborted: that abort, while
    // the first connection still negotiates its protocol, must not strand the other requests.
    void everyParallelPictureLoadsFromAFreshPeer_data()
    {
        // The fault showed in about every other fresh peer: eight give it no room to hide.
        QTest::addColumn<int>("peer");
        for (int peer = 1; peer <= 8; ++peer)
            QTest::addRow("fresh peer %d", peer) << peer;
    }
    void everyParallelPictureLoadsFromAFreshPeer()
    {
        SimExchange sim;
        QVERIFY(sim.start());
        ScreenGrabber grabber;
        mirvex::TlsNetworkAccessManagerFactory::install(grabber.engine());
        QQuickItem* root = grabber.loadInline(R"(
            import QtQuick
            Item {
                id: root
                property string base
                property int side: 1
                Timer {
                    running: true
                    interval: 5
                    onTriggered: root.side = 40
                }
                Repeater {
                    model: 6
                    Image {
                        required property int index
                        asynchronous: true
                        sourceSize.width: root.side
                        sourceSize.height: root.side
                        source: root.base + (index % 2 ? "/static/images/badge.png" : "/static/images/mark.svg")
                                + "?n=" + index
                    }
                }
            })",
                                              {400, 200}, {{"base", sim.baseUrl()}});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        const auto loaded = [root] {
            constexpr int ready = 1; // Image.Ready
            const QList<QQuickItem*> items = root->childItems();
            return std::count_if(items.begin(), items.end(), [](const QQuickItem* i) {
                return i->inherits("QQuickImageBase") && i->property("status").toInt() == ready;
            });
        };
        // Within the 15 s transfer time-out: a stranded request fails only when that ends.
        QTRY_COMPARE_WITH_TIMEOUT(loaded(), qsizetype(6), 30000);
    }

private:
    SimExchange m_sim;
};

MIRVEX_TEST(TestSimParallel)
#include "tst_sim_parallel.moc"
