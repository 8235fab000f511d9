#include "stream_hub.h"
#include "test_registry.h"

#include <QTest>
#include <QWebSocket>
#include <QWebSocketServer>

#include <memory>

// The simulated exchange's stream side, on its own: which socket is the admitted one.
class TestSimStreamHub : public QObject
{
    Q_OBJECT

    // A connected client and the server's end of it, over plain loopback.
    struct Pair
    {
        std::unique_ptr<QWebSocket> client;
        std::unique_ptr<QWebSocket> server;
    };
    static Pair connectPair(QWebSocketServer& listener)
    {
        Pair p;
        p.client = std::make_unique<QWebSocket>();
        p.client->open(QUrl(QStringLiteral("ws://127.0.0.1:%1/stream").arg(listener.serverPort())));
        if (!QTest::qWaitFor([&] { return listener.hasPendingConnections(); }, 30000))
            return p;
        p.server.reset(listener.nextPendingConnection());
        (void)QTest::qWaitFor([&] { return p.client->state() == QAbstractSocket::ConnectedState; }, 30000);
        return p;
    }

private Q_SLOTS:
    // A refused attempt is upgraded too, and its socket can reach the hub after a later admitted attempt was
    // checked: it takes no admitted place, and the admitted socket stays.
    void aLateRefusedSocketTakesNoAdmittedPlace()
    {
        QWebSocketServer listener(QStringLiteral("hub"), QWebSocketServer::NonSecureMode);
        QVERIFY(listener.listen(QHostAddress::LocalHost));
        Pair refused = connectPair(listener);
        Pair admitted = connectPair(listener);
        QVERIFY(refused.server && admitted.server);
        QVERIFY(refused.server->peerPort() != admitted.server->peerPort());

        sim::StreamHub hub;
        hub.refuseNext(1, 503);
        QCOMPARE(
            hub.admit(QUrl(QStringLiteral("wss://h/stream?authorization=Bearer%20late")), refused.server->peerPort()),
            503);
        QCOMPARE(hub.admit(QUrl(QStringLiteral("wss://h/stream")), admitted.server->peerPort()), 0);
        hub.accept(std::move(refused.server));
        hub.accept(std::move(admitted.server));

        QTRY_COMPARE(refused.client->state(), QAbstractSocket::UnconnectedState);
        QCOMPARE(hub.clientCount(), 1);
        QCOMPARE(hub.connections().size(), size_t(1));
        QCOMPARE(hub.connections().front().query, QString());
        admitted.client->sendTextMessage(QStringLiteral("hello"));
        QTRY_COMPARE(hub.connections().front().frames, QStringList{QStringLiteral("hello")});
        QCOMPARE(admitted.client->state(), QAbstractSocket::ConnectedState);
    }
};

MIRVEX_TEST(TestSimStreamHub)
#include "tst_sim_stream_hub.moc"
