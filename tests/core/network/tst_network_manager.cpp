/*
 * Sends requests through a real NetworkManager to the simulated exchange and checks both ends:
 * what the caller gets back as data or error, and what the exchange recorded. Most tests plant an
 * answer, or a hang, for one path, send to that path, and then read the result or lastCall(). The
 * URL comes from the environment the fixture loads, so the exchange must be started before a
 * manager is made. Two tests change process-wide settings, the clock scale and the TLS defaults,
 * and these have to be put back afterwards.
 */
#include "network_fixture.h"
#include "test_registry.h"

#include "core/base/clock.h"
#include "core/managers/network/response_model.h"

#include <QSslConfiguration>
#include <QThread>
#include <QUrlQuery>

using namespace mirvex;
using namespace mirvex::test;

namespace {

// The path as passed to send(), followed by the same path as the exchange sees it, with the
// /api/v2 of the base URL in front. Answers must be planted under the second, or the request will
// not meet them.
const QString kPath = QStringLiteral("/probe");
const QString kServerPath = QStringLiteral("/api/v2/probe");

// A JSON object answer of exactly `length` characters.
QByteArray answerOfLength(int length)
{
    // The shell is 10 characters long, so a length of 51,200 takes 51,190 letters of padding. A
    // length below 10 is not supported.
    const QByteArray shell = R"({"pad":""})";
    return R"({"pad":")" + QByteArray(length - shell.size(), 'x') + R"("})";
}

} // namespace

class TestNetworkManager : public NetworkFixture
{
    Q_OBJECT
private Q_SLOTS:
    // These tests need no opened store.
    void init()
    {
        // Calls the steps of the fixture's init() except initStorage(), so no token can be stored
        // and requests here mostly turn requireAuth off.
        TestBase::init();
        setUpTest();
    }
    void cleanup()
    {
        // The scale is shared by the whole process. Resetting it here, and not at the end of the
        // test that changes it, also covers a check that fails half-way, since QtTest still runs
        // cleanup().
        Clock::setIntervalScale(1.0);
        NetworkFixture::cleanup();
    }

    void baseUrlFromEnvironment()
    {
        QCOMPARE(INetworkManager::baseUrl(), QStringLiteral("https://") + m_sim.prodBase() + QStringLiteral("/v2"));
        QCOMPARE(m_network->client()->baseOptions().baseUrl, INetworkManager::baseUrl());
    }

    // Models are read from a JSON object, so any other answer is put under a key first: [1,2] with
    // the key "data" becomes {"data":[1,2]}. An empty body counts as null, and an object is passed
    // on unwrapped, even with a key set.
    void nonObjectAnswersAreWrapped_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("listKey");
        QTest::addColumn<QString>("expected");
        QTest::newRow("array under data") << QByteArray("[1,2]") << "data"
                                          << R"({"data":[1,2]})";
        QTest::newRow("array under list") << QByteArray("[1,2]") << ""
                                          << R"({"list":[1,2]})";
        QTest::newRow("text under list") << QByteArray("\"hi\"") << ""
                                         << R"({"list":"hi"})";
        QTest::newRow("empty answer") << QByteArray() << ""
                                      << R"({"list":null})";
        QTest::newRow("object as it is") << QByteArray(R"({"a":1})") << "data"
                                         << R"({"a":1})";
    }
    void nonObjectAnswersAreWrapped()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, listKey);
        QFETCH(QString, expected);
        m_sim.script({{"path", kServerPath.toStdString()},
                      {"status", 200},
                      {"body", body.toStdString()},
                      {"content_type", "application/json"}});
        SendOptions options;
        options.requireAuth = false;
        // An empty column means that the option is left alone, which tests the default key "list".
        if (!listKey.isEmpty())
            options.listKey = listKey;
        MIRVEX_AWAIT(r, m_network->send(kPath, MethodTypes::get, AnyModel{}, options));
        QVERIFY(!r->value->error());
        QCOMPARE(QString::fromStdString(json::serialize(r->value->data()->toJson())), expected);
    }

    // Three sources of the message are covered. A 2xx answer that cannot be used gets a fixed text
    // and no transport error, as the exchange did answer. An error answer in JSON gives its
    // "message", or the text form of the whole object when there is none. An error answer that is
    // not JSON gives a sentence with the status code.
    void statusAndBodyGiveTheMessage_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("hasTransportError");
        const QByteArray jsonType = "application/json";
        QTest::newRow("204") << 204 << QByteArray() << jsonType << "Undetermined Error Is Occurred" << false;
        QTest::newRow("203") << 203 << QByteArray("{}") << jsonType << "Undetermined Error Is Occurred" << false;
        QTest::newRow("200 undecodable") << 200 << QByteArray("{oops") << jsonType << "Unexpected Return Type."
                                         << false;
        QTest::newRow("message") << 400 << QByteArray(R"({"message":"x"})") << jsonType << "x" << true;
        QTest::newRow("no message") << 400 << QByteArray(R"({"error":1})") << jsonType
                                    << BaseModel::textForm(json::object{{"error", 1}}) << true;
        // A message that is not text is turned into text by itself, so the result comes from the 5
        // and not from the whole object.
        QTest::newRow("message not text")
            << 422 << QByteArray(R"({"message":5})") << jsonType << BaseModel::textForm(json::value(5)) << true;
        QTest::newRow("plain text") << 500 << QByteArray("boom") << QByteArray("text/plain")
                                    << "The request failed with status code 500." << true;
    }
    void statusAndBodyGiveTheMessage()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentType);
        QFETCH(QString, message);
        QFETCH(bool, hasTransportError);
        // For the 500 row both the first try and the repeat need the same answer. Rows that use up
        // one of the two leave no trace, because setUpTest() resets the exchange.
        m_sim.script({{"path", kServerPath.toStdString()},
                      {"status", status},
                      {"body", body.toStdString()},
                      {"content_type", contentType.toStdString()},
                      {"count", 2}}); // a 5xx is sent once more
        SendOptions options;
        options.requireAuth = false;
        MIRVEX_AWAIT(r, m_network->send(kPath, MethodTypes::get, MessageResponse{}, options));
        QVERIFY(!r->value->data());
        QVERIFY(r->value->error());
        QCOMPARE(r->value->error()->message(), message);
        QCOMPARE(r->value->error()->transportError() != nullptr, hasTransportError);
        if (hasTransportError)
            QCOMPARE(r->value->error()->transportError()->response()->statusCode, status);
    }

    void decodedModelOnSuccess()
    {
        m_sim.failNext(kServerPath, 201, R"({"message":"done"})");
        SendOptions options;
        options.requireAuth = false;
        MIRVEX_AWAIT(r, m_network->send(kPath, MethodTypes::post, MessageResponse{}, options));
        QVERIFY(!r->value->error());
        QCOMPARE(r->value->data()->message, QStringLiteral("done"));
    }

    void offlineIsRefusedAtOnceWithoutLog()
    {
        m_connectivity->connected = false;
        // requireAuth keeps its default and no token is stored, so this request would also fail
        // the token check. Getting NoConnectionError proves that the connection is checked first.
        MIRVEX_AWAIT(r, m_network->send(kPath, MethodTypes::get, AnyModel{}));
        const auto& error = r->value->error();
        QVERIFY(error);
        QCOMPARE(error->message(), QStringLiteral("ERROR"));
        auto* refusal = dynamic_cast<const NoConnectionError*>(error->transportError().get());
        QVERIFY(refusal);
        // The 503 is made on the client, as the call count of 0 below shows. It gives callers a
        // status to read although no server answered.
        QCOMPARE(refusal->response()->statusCode, 503);
        QCOMPARE(refusal->response()->statusMessage, QStringLiteral("No internet connection"));
        QVERIFY(refusal->response()->data.is_null());
        QCOMPARE(refusal->textForm(), QStringLiteral("NoConnectionError: "));
        QCOMPARE(m_connectivity->asked, 1);
        QVERIFY2(m_log->lines.isEmpty(), qPrintable(m_log->lines.join(QLatin1Char('\n'))));
        QCOMPARE(m_sim.lastCall(kServerPath).at("count").as_int64(), 0);
        // Not even the missing-token refusal ran: nobody was logged out.
        QCOMPARE(m_navigation->initialCalls, 0);
    }

    // The two rows sit on either side of the limit: 51,199 characters are decoded on the calling
    // thread, 51,200 on another one. Moving the limit means changing both rows.
    void largeAnswersDecodeOnAWorker_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("onWorker");
        QTest::newRow("51,199") << 51199 << false;
        QTest::newRow("51,200") << 51200 << true;
    }
    void largeAnswersDecodeOnAWorker()
    {
        QFETCH(int, length);
        QFETCH(bool, onWorker);
        const QByteArray body = answerOfLength(length);
        QCOMPARE(body.size(), length);
        m_sim.failNext(kServerPath, 200, body);
        SendOptions options;
        options.requireAuth = false;
        MIRVEX_AWAIT(r, m_network->send(kPath, MethodTypes::get, AnyModel{}, options));
        QVERIFY(!r->value->error());
        // Ten characters of the answer belong to the shell around the padding. The check shows
        // that the text arrives whole by either route.
        QCOMPARE(r->value->data()->toJson().at("pad").as_string().size(), size_t(length - 10));
        QThread* decodedOn = m_network->client()->transformer()->lastDecodeThread();
        QVERIFY(decodedOn);
        QCOMPARE(decodedOn != QThread::currentThread(), onWorker);
    }

    void requestCarriesFlagsBodyAndQuery()
    {
        m_sim.failNext(kServerPath, 200, "{}");
        SendOptions options;
        options.requireAuth = false;
        options.showErrorDialog = false;
        options.body = json::object{{"email", "a@b.c"}, {"amount", "1.5"}};
        // The second value holds a space and an ampersand. Sent without encoding, the ampersand
        // would end the value and start another parameter.
        options.queryParameters = {{QStringLiteral("symbol"), QStringLiteral("btc-usdt")},
                                   {QStringLiteral("q"), QStringLiteral("a b&c")}};
        MIRVEX_AWAIT(r, m_network->send(kPath, MethodTypes::put, AnyModel{}, options));
        QVERIFY(!r->value->error());
        const json::object call = m_sim.lastCall(kServerPath);
        QCOMPARE(call.at("method").as_string(), "PUT");
        const json::object& headers = call.at("headers").as_object();
        // With requireAuth off the header is left out altogether, not sent as "false", whereas the
        // dialog flags below are sent with either value.
        QVERIFY(!headers.contains("requires_auth"));
        QVERIFY(!headers.contains("authorization"));
        QCOMPARE(headers.at("show_in_app_error_dialog").as_string(), "false");
        QCOMPARE(headers.at("show_custom_in_app_error_screen").as_string(), "true");
        QVERIFY(headers.at("content-type").as_string().starts_with("application/json"));
        // Compared as text, so the order of the fields in the body matters as well as their
        // values.
        QCOMPARE(call.at("body").as_string(), R"({"email":"a@b.c","amount":"1.5"})");
        const QUrlQuery query(QString::fromStdString(std::string(call.at("query").as_string())));
        QCOMPARE(query.queryItemValue(QStringLiteral("symbol")), QStringLiteral("btc-usdt"));
        // FullyDecoded is needed to get the plain ampersand back. QUrlQuery does not read a plus
        // sign as a space, so the space has to be sent percent-encoded.
        QCOMPARE(query.queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded), QStringLiteral("a b&c"));
    }

    void customBaseUrlIsUsed()
    {
        m_sim.failNext(QStringLiteral("/plugins/probe"), 200, R"({"ok":true})");
        SendOptions options;
        options.requireAuth = false;
        // Replaces the whole base URL, including /api/v2, so the exchange sees /plugins/probe.
        options.customBaseUrl = m_sim.baseUrl() + QStringLiteral("/plugins");
        MIRVEX_AWAIT(r, m_network->send(kPath, MethodTypes::get, AnyModel{}, options));
        QVERIFY(!r->value->error());
        QCOMPARE(m_sim.lastCall(QStringLiteral("/plugins/probe")).at("count").as_int64(), 1);
    }

    void timeOutGivesTheTransportMessage()
    {
        Clock::setIntervalScale(0.01);  // 15 s become 150 ms
        m_sim.hangNext(kServerPath, 2); // the retry times out as well
        SendOptions options;
        options.requireAuth = false;
        MIRVEX_AWAIT(r, m_network->send(kPath, MethodTypes::get, AnyModel{}, options));
        const auto& error = r->value->error();
        QVERIFY(error);
        QCOMPARE(error->transportError()->kind(), HttpErrorKind::receiveTimeout);
        // Nothing was received, so there is no answer to take a message from and the transport
        // error's own text is used.
        QVERIFY(!error->transportError()->response());
        QCOMPARE(error->message(), *error->transportError()->message());
    }

    void cancelledTokenEndsTheRequest()
    {
        auto token = std::make_shared<CancelToken>();
        m_sim.hangNext(kServerPath);
        SendOptions options;
        options.requireAuth = false;
        options.cancelToken = token;
        // The request is started without waiting for its end, because the test has to cancel it
        // while it is still running.
        auto r = startTask(m_network->send(kPath, MethodTypes::get, AnyModel{}, options));
        // Wait until the exchange has the request. Cancelling earlier could end it before it was
        // sent, which is a different case.
        QTRY_COMPARE(m_sim.lastCall(kServerPath).at("count").as_int64(), 1);
        token->cancel();
        QTRY_VERIFY(r->done);
        QCOMPARE(r->value->error()->transportError()->kind(), HttpErrorKind::cancel);
    }

    void untrustedServerIsRefused()
    {
        // Without the extra CA the simulated exchange's certificate is not trusted: no switch turns checks off.
        // The test support trusts the CA process-wide for its own calls; start from the system's CAs only, and from a
        // client without open connections.
        const QByteArray ca = qgetenv("MIRVEX_EXTRA_CA_FILE");
        const QSslConfiguration before = QSslConfiguration::defaultConfiguration();
        QSslConfiguration systemOnly = before;
        systemOnly.setCaCertificates(QSslConfiguration::systemCaCertificates());
        // The default configuration and the variable are both changed before the new manager is
        // made, so that neither it nor its connections begin with the extra CA.
        QSslConfiguration::setDefaultConfiguration(systemOnly);
        qunsetenv("MIRVEX_EXTRA_CA_FILE");
        m_network = std::make_unique<NetworkManager>(m_log, m_connectivity);
        SendOptions options;
        options.requireAuth = false;
        auto r = startTask(m_network->send(kPath, MethodTypes::get, AnyModel{}, options));
        QTRY_VERIFY_WITH_TIMEOUT(r->done, 20000);
        // Put the trust back before the checks: a failing check leaves the function at once, and
        // the test support needs the CA for its own calls.
        qputenv("MIRVEX_EXTRA_CA_FILE", ca);
        QSslConfiguration::setDefaultConfiguration(before);
        QVERIFY(r->value->error());
        QCOMPARE(r->value->error()->transportError()->kind(), HttpErrorKind::badCertificate);
        // The connection broke off during the TLS handshake, so no HTTP request reached the
        // exchange.
        QCOMPARE(m_sim.lastCall(kServerPath).at("count").as_int64(), 0);
    }
};

MIRVEX_TEST(TestNetworkManager)
#include "tst_network_manager.moc"
