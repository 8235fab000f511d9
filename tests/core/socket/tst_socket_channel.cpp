/*
 * Runs a SocketChannel against a local simulated exchange, and in one case against a bare TCP
 * server, and checks what each end saw. connectChannel() creates the channel and records its
 * messages, status changes and closes in a Harness, while frames() and queries() read what reached
 * the exchange. A test makes the exchange refuse, drop or push, then polls until the expected
 * state shows. The exchange and the Clock scale are shared by the slots, so init() resets both,
 * and a slot that needs slower timers sets its scale before it connects.
 */
#include "core/base/clock.h"
#include "core/managers/env/env.h"
#include "core/managers/log/log_test_fixtures.h"
#include "core/managers/socket/connection_status.h"
#include "core/managers/socket/socket_channel.h"
#include "core/managers/socket/topic_types.h"
#include "core/managers/tls/tls_configuration.h"
#include "core/network/async_result.h"
#include "sim_exchange.h"
#include "test_registry.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QWebSocket>

#include <QCoro/QCoroTask>

using namespace mirvex;
namespace json = boost::json;

namespace {

// Sent once per successful connection, so the number of these frames at the exchange tells how
// many connections got as far as subscribing.
const QString kSubscribe =
    QStringLiteral(R"({"op":"subscribe","args":["trade:xht-usdt","orderbook:xht-usdt","wallet"]})");

// A missing key or a value that is not an array gives an empty list, so a polling check simply
// tries again. The elements must be strings, since as_string() throws on another kind.
QStringList strings(const json::object& state, const char* key)
{
    QStringList out;
    if (const auto* arr = state.if_contains(key); arr && arr->is_array()) {
        for (const auto& v : arr->as_array())
            out << QString::fromStdString(std::string(v.as_string()));
    }
    return out;
}

// Accepts stream connections and never answers their opening handshake, except the first, which it drops at once.
class SilentStreamServer : public QTcpServer
{
public:
    SilentStreamServer()
    {
        // One signal may stand for several waiting peers, so the loop takes them until
        // nextPendingConnection() returns null. The peers stay children of the server, which keeps
        // the unanswered ones open until it is destroyed.
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* peer = nextPendingConnection()) {
                // Dropping the first peer lets the attempt inside SocketChannel::create() fail
                // quickly. A later peer is held without a reply, which leaves its attempt stuck in
                // the opening phase.
                if (++m_accepted == 1)
                    peer->abort();
            }
        });
    }
    [[nodiscard]] int accepted() const { return m_accepted; }

private:
    // Includes the dropped peer, so a count of 2 means that one connection has been left
    // unanswered.
    int m_accepted = 0;
};

} // namespace

class TestSocketChannel : public QObject
{
    Q_OBJECT

    struct Harness
    {
        std::unique_ptr<SocketChannel> channel;
        QList<ConnectionStatus> statuses;
        QStringList messages;
        int closes = 0;
    };

    // Waits until create() has finished, which happens after a refused first attempt as well: the
    // channel then exists with status error. A nullopt token gives a stream address without a
    // query.
    std::unique_ptr<Harness> connectChannel(std::optional<QString> token)
    {
        auto h = std::make_unique<Harness>();
        // The callbacks keep this pointer. The Harness is on the heap, so its address stays the
        // same when the unique_ptr is returned to the test.
        Harness* raw = h.get();
        SocketChannel::Callbacks callbacks;
        callbacks.onClose = [raw] { ++raw->closes; };
        callbacks.onMessage = [raw](const QString& m) { raw->messages << m; };
        SocketChannel::Options options;
        options.url = QUrl(QStringLiteral("wss://127.0.0.1:%1/stream").arg(m_sim.port()));
        options.storedToken = [token] { return token; };
        options.log = m_log;
        auto created = test::startTask(SocketChannel::create(kSubscribe, callbacks, options));
        if (!QTest::qWaitFor([&] { return created->done; }, 20000) || created->error || !created->value) {
            QTest::qFail("the channel was not created", __FILE__, __LINE__);
            return h;
        }
        h->channel = std::move(*created->value);
        // Connected only after create() has finished, so the list starts with the first change
        // after that and leaves out those of the initial attempt.
        connect(h->channel.get(), &SocketChannel::statusChanged, this,
                [raw] { raw->statuses << raw->channel->status(); });
        return h;
    }

    // Asks the exchange for its state on each call, so a QTRY macro sees new frames. The list runs
    // on across reconnects: after one reconnect it holds two subscribe frames.
    [[nodiscard]] QStringList frames() { return strings(m_sim.streamState(), "frames"); }
    // One entry per handshake, refused ones included, and an empty string for a handshake without
    // a query.
    [[nodiscard]] QStringList queries() { return strings(m_sim.streamState(), "queries"); }

    test::SimExchange m_sim;
    std::shared_ptr<test::RecordingLogManager> m_log;

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_sim.start()); }
    // The scale is static and outlives this object, so the normal speed is put back for whatever
    // runs next in the process.
    void cleanupTestCase() { Clock::setIntervalScale(1.0); }
    void init()
    {
        // Ping every 150 ms, reconnect 50 ms after a loss.
        Clock::setIntervalScale(0.01);
        // The tests compare exact counts of frames, handshakes and refusals, which must therefore
        // start from zero.
        m_sim.reset();
        m_log = std::make_shared<test::RecordingLogManager>();
    }

    void subscribesPingsAndDelivers()
    {
        // The subscribe frame has to be the first one. Two or more pings with still one subscribe
        // frame show that a ping does not subscribe again.
        auto h = connectChannel(QStringLiteral("tok-123"));
        QCOMPARE(h->channel->status(), ConnectionStatus::connected);
        QTRY_VERIFY(!frames().isEmpty());
        QCOMPARE(frames().first().toUtf8(), kSubscribe.toUtf8());
        QCOMPARE(queries(), QStringList{"authorization=Bearer tok-123"});
        QTRY_VERIFY(frames().count(QString::fromLatin1(SocketChannel::kPingJson)) >= 2);
        QCOMPARE(frames().count(kSubscribe), 1);
        QTRY_VERIFY(h->channel->pongCount() >= 1); // the protocol-level keep-alive runs too

        const QString pushed = QStringLiteral(R"({"topic":"trade","action":"insert","data":[{"price":"1.5"}]})");
        m_sim.pushStream(pushed);
        // The whole list is compared, so the text must arrive unchanged and once, with no reply to
        // a ping mixed in.
        QTRY_COMPARE(h->messages, QStringList{pushed});
        // The address (and so the token) never reaches the log.
        for (const auto& c : m_log->calls)
            QVERIFY2(!c.message.contains("tok-123") && !c.error.value_or("").contains("tok-123"),
                     qPrintable(c.message));
    }

    void noTokenNoQuery()
    {
        auto h = connectChannel(std::nullopt);
        QCOMPARE(h->channel->status(), ConnectionStatus::connected);
        QCOMPARE(queries(), QStringList{QString()});
        QCOMPARE(SocketChannel::streamAddress(QUrl("wss://h/stream"), std::nullopt), QUrl("wss://h/stream"));
        // The token holds characters that have a meaning in a query. FullyDecoded undoes
        // percent-encoding, so the comparison is on the plain text, whichever characters were
        // escaped.
        QCOMPARE(
            SocketChannel::streamAddress(QUrl("wss://h/stream"), QStringLiteral("a&b=c")).query(QUrl::FullyDecoded),
            QStringLiteral("authorization=Bearer a&b=c"));
    }

    void reconnectsAfterServerDrop()
    {
        // Ping every 1.5 s, reconnect 0.5 s after a loss: a ping tick that finds the stream closed while the two
        // attempts are still running starts one more, which a slow (sanitized) build can take that long for.
        Clock::setIntervalScale(0.1);
        auto h = connectChannel(QStringLiteral("tok-1"));
        QTRY_COMPARE(frames().count(kSubscribe), 1);
        // The next attempt is refused, the one after that succeeds.
        QVERIFY(m_sim.refuseStream(1));
        // Dropped after the refusal is armed. In the other order the first reconnect could get
        // through before there is anything to refuse it.
        m_sim.dropStream();

        QTRY_COMPARE_WITH_TIMEOUT(frames().count(kSubscribe), 2, 20000);
        QCOMPARE(h->channel->status(), ConnectionStatus::connected);
        // The retry after the refusal adds no second connecting: the status goes from error
        // straight to connected.
        QCOMPARE(h->statuses, (QList<ConnectionStatus>{ConnectionStatus::connecting, ConnectionStatus::error,
                                                       ConnectionStatus::connected}));
        QCOMPARE(m_sim.streamState().at("refused").as_int64(), 1);
        // Three handshakes: the original one, the refused one and the one that succeeded.
        QCOMPARE(queries().size(), 3);
        QCOMPARE(h->closes, 0); // the server ended it, not us
        QVERIFY(m_log->count("Error starting socket channel") == 1);
        QVERIFY(m_log->count("Stream is already closed, cannot ping. Reconnecting...") >= 1);
        QVERIFY(m_log->count("Stream connection status updated to: ConnectionStatus.error}") == 1);
        // Pings go on on the new connection.
        const int pings = frames().count(QString::fromLatin1(SocketChannel::kPingJson));
        // Compared with a count taken after the reconnect, because the list still holds the pings
        // of the old connection.
        QTRY_VERIFY_WITH_TIMEOUT(frames().count(QString::fromLatin1(SocketChannel::kPingJson)) > pings, 20000);
    }

    // Ping ticks that find the stream closed while a reconnect waits or retries start no second one: the one
    // connection that stands at the end is subscribed once and stays.
    void pingTicksDuringReconnectStartNoSecond()
    {
        auto h = connectChannel(QStringLiteral("tok-5"));
        QTRY_COMPARE(frames().count(kSubscribe), 1);
        // Refused for about five ping ticks, each of them between attempts most of the time.
        QVERIFY(m_sim.refuseStreamFor(750));
        m_sim.dropStream();
        // Two refusals show that the channel is in its retry phase, with ping ticks (750 / 150 = 5
        // in the refused period) falling into it.
        QTRY_VERIFY_WITH_TIMEOUT(m_sim.streamState().at("refused").as_int64() >= 2, 30000);
        QTRY_COMPARE_WITH_TIMEOUT(frames().count(kSubscribe), 2, 30000);
        QTRY_COMPARE(h->channel->status(), ConnectionStatus::connected);
        // How many attempts were refused depends on timing, so the total is noted here and
        // compared with itself later instead of with a fixed number.
        const qsizetype handshakes = queries().size();
        // Several ping rounds later the same connection still stands: no late attempt replaced it.
        const auto pings = [this] { return frames().count(QString::fromLatin1(SocketChannel::kPingJson)); };
        const qsizetype before = pings();
        // Four more pings take about 600 ms, twelve times the 50 ms reconnect delay, so a leftover
        // attempt would have had time to show up as another handshake or subscribe frame.
        QTRY_VERIFY_WITH_TIMEOUT(pings() >= before + 4, 30000);
        QCOMPARE(frames().count(kSubscribe), 2);
        QCOMPARE(queries().size(), handshakes);
        // A second connection open beside the first would be counted here even if it had sent
        // nothing.
        QCOMPARE(m_sim.streamState().at("clients").as_int64(), 1);
    }

    void firstConnectFailureRetriesUntilConnected()
    {
        // Ping every 1.5 s: the first ping must not reach the server before the frames are read.
        Clock::setIntervalScale(0.1);
        // Two handshakes are refused, so the third is the first that can succeed. A refusal inside
        // create() does not make create() fail; it is seen in the status alone.
        QVERIFY(m_sim.refuseStream(2));
        auto h = connectChannel(QStringLiteral("tok-2"));
        QCOMPARE(h->channel->status(), ConnectionStatus::error);
        QTRY_COMPARE(h->channel->status(), ConnectionStatus::connected);
        // Error stays until the connect succeeds.
        QCOMPARE(h->statuses, QList<ConnectionStatus>{ConnectionStatus::connected});
        QCOMPARE(frames(), QStringList{kSubscribe});
    }

    void disposeAndReuse()
    {
        auto h = connectChannel(QStringLiteral("tok-3"));
        // Disposing closes the stream, reports one close and leaves the status at disconnected.
        // The close() further down finds nothing open and must not report a second one.
        MIRVEX_AWAIT(disposed, h->channel->dispose());
        QCOMPARE(h->channel->status(), ConnectionStatus::disconnected);
        QCOMPARE(h->closes, 1);
        QVERIFY(h->channel->isStreamClosed());
        MIRVEX_AWAIT(closed, h->channel->close());
        QCOMPARE(h->closes, 1);
        // The server learns of the close a little later, hence the polling. Once it has no client
        // left, the next subscribe frame can only come from a new connection.
        QTRY_COMPARE(m_sim.streamState().at("clients").as_int64(), 0);

        // A disposed channel can be started again: it connects and sends its subscribe frame a
        // second time, which makes two in the running list.
        MIRVEX_AWAIT(started, h->channel->startConnection());
        QCOMPARE(h->channel->status(), ConnectionStatus::connected);
        QTRY_COMPARE(frames().count(kSubscribe), 2);
    }

    void closeAfterServerDropDoesNothing()
    {
        auto h = connectChannel(QStringLiteral("tok-4"));
        m_sim.dropStream();
        QTRY_VERIFY(h->channel->isStreamClosed());
        // The log entry shows that the channel has dealt with the loss itself, so the close() that
        // follows meets a stream the server has already ended.
        QTRY_COMPARE(m_log->count(QStringLiteral("Socket channel closed unexpectedly")), 1);
        MIRVEX_AWAIT(closed, h->channel->close());
        QCOMPARE(h->closes, 0);
    }

    // A channel that goes while its socket is still opening ends that attempt too, instead of leaving it waiting
    // for ever with its frames.
    void goingWhileOpeningEndsTheAttempt()
    {
        // Declared before the channel and so destroyed after it: the unanswered connection is
        // still open at the server when the channel goes.
        SilentStreamServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        SocketChannel::Options options;
        options.url = QUrl(QStringLiteral("ws://127.0.0.1:%1/stream").arg(server.serverPort()));
        options.storedToken = [] { return std::optional<QString>(); };
        options.log = m_log;
        auto created = test::startTask(SocketChannel::create(kSubscribe, {}, options));
        // This can finish because the server drops the first connection. Its failure leaves a
        // usable channel in status error, not an error in the task.
        QTRY_VERIFY_WITH_TIMEOUT(created->done, 20000);
        QVERIFY(!created->error);
        std::unique_ptr<SocketChannel> channel = std::move(*created->value);
        QCOMPARE(channel->status(), ConnectionStatus::error);

        auto attempt = test::startTask(channel->startConnection());
        // The first connection was the dropped one, so from two on a connection is open whose
        // handshake gets no answer.
        QTRY_VERIFY_WITH_TIMEOUT(server.accepted() >= 2, 20000);
        // Gives an attempt that is about to end the chance to do so, which makes the check that it
        // is still running mean more.
        QCoreApplication::processEvents();
        QVERIFY(!attempt->done);
        // Destroying the channel must resume the waiting task. It has to end normally, without an
        // exception, though its channel is gone.
        channel.reset();
        QTRY_VERIFY(attempt->done);
        QVERIFY(!attempt->error);
    }

    // Without an address or a token source the channel takes the exchange's stream address and the stored token.
    void defaultsToTheExchangeStreamAndTheStoredToken()
    {
        Env::instance().loadFromText(QStringLiteral("PROD_BASE=") + m_sim.prodBase() + QLatin1Char('\n'));
        SocketChannel::Options options;
        options.log = m_log;
        auto created = test::startTask(SocketChannel::create(kSubscribe, {}, options));
        QTRY_VERIFY_WITH_TIMEOUT(created->done, 20000);
        // Cleared before the checks below, because a failing QVERIFY returns at once and would
        // leave the setting in the shared instance for later tests.
        Env::instance().clear();
        QVERIFY(!created->error);
        QCOMPARE((*created->value)->status(), ConnectionStatus::connected);
        QCOMPARE(queries(), QStringList{QString()}); // no token stored
        QTRY_VERIFY(frames().contains(kSubscribe));
        MIRVEX_AWAIT(closed, (*created->value)->dispose());
    }

    void serverRefusesMalformedAuthorization()
    {
        // A bare socket is used because streamAddress() writes the Bearer form itself, so the
        // channel cannot send another scheme.
        QWebSocket socket;
        socket.setSslConfiguration(TlsConfiguration::configuration());
        QSignalSpy connected(&socket, &QWebSocket::connected);
        QSignalSpy failed(&socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error));
        socket.open(QUrl(QStringLiteral("wss://127.0.0.1:%1/stream?authorization=Basic%20abc").arg(m_sim.port())));
        // Waits for either outcome, so a handshake that is wrongly accepted fails at the next line
        // instead of running into the timeout.
        QTRY_VERIFY(failed.count() > 0 || connected.count() > 0);
        QCOMPARE(connected.count(), 0);
        QCOMPARE(m_sim.streamState().at("refused").as_int64(), 1);
    }

    void statusTexts_data()
    {
        // The status is passed as its number, so the rows also pin the enum values: 0 connected, 1
        // connecting, 2 disconnected, 3 error. The last two differ in their text but share display
        // text and key.
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("key");
        QTest::newRow("connected") << 0 << "ConnectionStatus.connected"
                                   << "Connection Normal"
                                   << "normal";
        QTest::newRow("connecting") << 1 << "ConnectionStatus.connecting"
                                    << "Connecting..."
                                    << "connecting";
        QTest::newRow("disconnected") << 2 << "ConnectionStatus.disconnected"
                                      << "Connection Issue"
                                      << "connection_issue";
        QTest::newRow("error") << 3 << "ConnectionStatus.error"
                               << "Connection Issue"
                               << "connection_issue";
    }
    void statusTexts()
    {
        QFETCH(int, status);
        QFETCH(QString, text);
        QFETCH(QString, display);
        QFETCH(QString, key);
        const auto s = static_cast<ConnectionStatus>(status);
        QCOMPARE(connectionStatusText(s), text);
        QCOMPARE(connectionStatusDisplayText(s), display);
        QCOMPARE(connectionStatusKey(s), key);
        // The name must lead back to the same status, so adding a status means extending both
        // directions.
        QCOMPARE(connectionStatusFromName(connectionStatusName(s)), std::optional<ConnectionStatus>(s));
        QCOMPARE(connectionStatusColor(ConnectionStatus::disconnected), connectionStatusColor(ConnectionStatus::error));
        QCOMPARE(connectionStatusIcon(ConnectionStatus::disconnected), connectionStatusIcon(ConnectionStatus::error));
    }

    void topicNames()
    {
        QCOMPARE(TopicTypeListExt::findByName(QStringLiteral("trade")), std::optional<TopicTypes>(TopicTypes::trade));
        QCOMPARE(TopicTypeListExt::findByName(QStringLiteral("usertrade")),
                 std::optional<TopicTypes>(TopicTypes::usertrade));
        // The lookup is case-sensitive, and an unknown or absent name gives an empty optional.
        QVERIFY(!TopicTypeListExt::findByName(QStringLiteral("Trade")));
        QVERIFY(!TopicTypeListExt::findByName(std::nullopt));
        QCOMPARE(topicTypeName(TopicTypes::orderbook), QStringLiteral("orderbook"));
        QCOMPARE(topicActionFromName(QStringLiteral("partial")), std::optional<TopicAction>(TopicAction::partial));
        QCOMPARE(subscriptionTypeName(SubscriptionType::unsubscribe), QStringLiteral("unsubscribe"));
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so its moc output has to be included here,
// after the class.
MIRVEX_TEST(TestSocketChannel)
#include "tst_socket_channel.moc"
