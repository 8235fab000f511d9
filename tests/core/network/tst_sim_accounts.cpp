/*
 * Talks to the test exchange directly over HTTPS and a web socket, without the application's own
 * network layer, and checks the behaviour other tests build on. Tests sign in to get a token, pass
 * it to call() or walletSnapshot() and pick values out of the JSON with a pointer. What one
 * account changes is read back through both accounts, to prove it reached only the right one. The
 * server lives as long as the test object; init() resets its wallet, history and security state
 * before each test, while tokens are fetched anew where they are needed.
 */
#include "sim_exchange.h"
#include "test_registry.h"

#include <QDateTime>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTest>
#include <QWebSocket>

#include <boost/json.hpp>

#include <cmath>
#include <memory>
#include <tuple>

namespace json = boost::json;

namespace {

// The upper limit for a single wait, in milliseconds. Waits end as soon as their signal arrives,
// so a high value costs time only when something fails.
constexpr int kWaitMs = 30000;
const QString kDemo = QStringLiteral("demo@mirvex.example");
const QString kSecond = QStringLiteral("mika@mirvex.example");

// A status of 0 means that no answer came in time, and a null body also stands for one that was
// not JSON.
struct Answer
{
    int status = 0;
    json::value body;
};

} // namespace

// The test exchange keeps its two accounts apart: each sign-in reads its own account, and what one account does is
// seen by that account only, for as long as the server runs.
class TestSimAccounts : public QObject
{
    Q_OBJECT

    QSslConfiguration tls() const
    {
        // Adds the test authority to the default ones, so that the server's certificate passes the
        // normal check and no TLS error has to be ignored. The file's path is a macro set at build
        // time.
        QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
        conf.addCaCertificates(QSslCertificate::fromPath(QStringLiteral(MIRVEX_CA_FILE)));
        return conf;
    }

    // Sends one request and runs the event loop until it has finished, so tests can be written as
    // plain steps. An empty token sends no authorization header at all. Error statuses are
    // returned like any other answer for the test to judge.
    Answer call(const QByteArray& method, const QString& path, const QString& token = {}, const QByteArray& body = {})
    {
        QNetworkRequest req(QUrl(m_sim.baseUrl() + path));
        req.setSslConfiguration(tls());
        req.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        if (!token.isEmpty())
            req.setRawHeader("Authorization", "Bearer " + token.toUtf8());
        // The caller owns the reply that Qt returns; the pointer frees it on the early return as
        // well.
        std::unique_ptr<QNetworkReply> reply(m_nam.sendCustomRequest(req, method, body));
        QSignalSpy finished(reply.get(), &QNetworkReply::finished);
        // The finished signal comes only once. If the reply is already complete, waiting for the
        // signal would last until the limit, so the state is asked first.
        if (!reply->isFinished() && !finished.wait(kWaitMs))
            return {};
        Answer out;
        out.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        boost::system::error_code ec;
        // With an error code the parser does not throw: an empty or malformed body becomes null
        // and the status is still returned.
        out.body = json::parse(reply->readAll().toStdString(), ec);
        return out;
    }

    // Gives a new token for the account, or an empty string when the sign-in was refused or the
    // answer holds no token. Callers that do not check it would simply send their next request
    // without authorization.
    QString signIn(const QString& email)
    {
        const bool second = email == kSecond;
        json::object body{{"email", email.toStdString()}, {"password", second ? "Mika-Passw0rd" : "Demo-Passw0rd"}};
        // Only the second account has two-factor sign-in switched on, as the table of
        // eachAccountReadsItsOwnRecords expects.
        if (second)
            body["otp_code"] = "123456";
        const Answer a =
            call("POST", QStringLiteral("/api/v2/login"), {}, QByteArray::fromStdString(json::serialize(body)));
        const json::value* token = a.body.is_object() ? a.body.as_object().if_contains("token") : nullptr;
        return token && token->is_string() ? QString::fromStdString(std::string(token->as_string())) : QString();
    }

    // Returns a copy of the value under a JSON pointer such as /wallet/0/address, or null when the
    // path leads nowhere. A missing member and a null one therefore look the same to the caller.
    static json::value at(const json::value& v, const char* pointer)
    {
        boost::system::error_code ec;
        const json::value* found = v.find_pointer(pointer, ec);
        return found ? *found : json::value(nullptr);
    }

    // Not-a-number makes any comparison such as btcBefore > 0.02 false, so a missing value fails
    // the test and does not pass as 0.
    static double number(const json::value& v) { return v.is_number() ? v.to_number<double>() : std::nan(""); }

    double withdrawalCount(const QString& token)
    {
        return number(at(call("GET", QStringLiteral("/api/v2/user/withdrawals"), token).body, "/count"));
    }

    // The wallet partial a fresh stream connection of `token` is answered with.
    json::value walletSnapshot(const QString& token)
    {
        // Opens a new connection for each snapshot, so the values are current and not a leftover
        // from an earlier subscription. A timeout gives null, which the tests notice because they
        // ask for an object or a number.
        QWebSocket socket;
        socket.setSslConfiguration(tls());
        QSignalSpy connected(&socket, &QWebSocket::connected);
        QSignalSpy message(&socket, &QWebSocket::textMessageReceived);
        QUrl url(QStringLiteral("wss://127.0.0.1:%1/stream").arg(m_sim.port()));
        // The token travels in the query, so it is percent-encoded, and the space after Bearer is
        // written as %20.
        url.setQuery(QStringLiteral("authorization=Bearer%20") + QString::fromUtf8(QUrl::toPercentEncoding(token)));
        socket.open(url);
        if (!connected.wait(kWaitMs))
            return {};
        socket.sendTextMessage(QStringLiteral(R"({"op":"subscribe","args":["wallet"]})"));
        if (!message.wait(kWaitMs))
            return {};
        // The first message is taken as the snapshot, which relies on the partials switched on in
        // initTestCase(). The spy keeps a list of signals, each with its list of arguments, hence
        // first() twice.
        const json::value frame = json::parse(message.first().first().toString().toStdString());
        return at(frame, "/data");
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_sim.start());
        (void)m_sim.request("POST", QStringLiteral("/__control/stream/partials"), R"({"on":true})");
    }

    // Runs before each test and before each row of a table. Without it a withdrawal made by one
    // row would change the balances and counts the next one starts from.
    void init()
    {
        (void)m_sim.request("POST", QStringLiteral("/__control/wallet"), R"({"reset":true})");
        (void)m_sim.request("POST", QStringLiteral("/__control/history"));
        (void)m_sim.request("POST", QStringLiteral("/__control/security"), R"({"reset":true})");
    }

    // The same nine questions are put to both accounts. Since the expected values differ between
    // them, an answer taken from the wrong account fails its row.
    void eachAccountReadsItsOwnRecords_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("pointer");
        QTest::addColumn<QByteArray>("expected");
        const QString user = QStringLiteral("/api/v2/user");
        // The expected values are JSON text, which is why strings carry their own quotes while
        // numbers and booleans do not.
        for (const auto& [account, email, btc, otp, level, address, withdrawals, trades, owner] :
             {std::tuple{kDemo, "\"demo@mirvex.example\"", "0.4821", "false", "2",
                         "\"bc1qdemo0y8x4w5e6r7t8y9u0i1o2p3a4s5d6f7g8h\"", "6", "41", "1"},
              std::tuple{kSecond, "\"mika@mirvex.example\"", "0.0264", "true", "1",
                         "\"bc1qmika3n5v7x9z2b4d6f8h0j2k4m6p8r0t2v4x6z\"", "2", "9", "1002"}}) {
            // The first four letters of the address, demo or mika, keep the row names apart.
            const QByteArray tag = account.left(4).toUtf8();
            QTest::newRow(tag + " e-mail") << account << user << QByteArray("/email") << QByteArray(email);
            QTest::newRow(tag + " balance") << account << user << QByteArray("/balance/btc_balance") << QByteArray(btc);
            QTest::newRow(tag + " two-factor") << account << user << QByteArray("/otp_enabled") << QByteArray(otp);
            QTest::newRow(tag + " verification")
                << account << user << QByteArray("/verification_level") << QByteArray(level);
            QTest::newRow(tag + " deposit address")
                << account << user << QByteArray("/wallet/0/address") << QByteArray(address);
            QTest::newRow(tag + " withdrawals") << account << QStringLiteral("/api/v2/user/withdrawals")
                                                << QByteArray("/count") << QByteArray(withdrawals);
            QTest::newRow(tag + " trades")
                << account << QStringLiteral("/api/v2/user/trades") << QByteArray("/count") << QByteArray(trades);
            QTest::newRow(tag + " session owner") << account << QStringLiteral("/api/v2/user/sessions")
                                                  << QByteArray("/data/0/login/User/email") << QByteArray(email);
            QTest::newRow(tag + " balance performance")
                << account
                << QStringLiteral("/api/v2/user/balance-history?start_date=2000-01-01T00:00:00.000Z"
                                  "&end_date=2100-01-01T00:00:00.000Z&limit=1")
                << QByteArray("/data/0/user_id") << QByteArray(owner);
        }
    }
    void eachAccountReadsItsOwnRecords()
    {
        QFETCH(QString, account);
        QFETCH(QString, path);
        QFETCH(QByteArray, pointer);
        QFETCH(QByteArray, expected);
        const QString token = signIn(account);
        QVERIFY(!token.isEmpty());
        const Answer a = call("GET", path, token);
        QCOMPARE(a.status, 200);
        const json::value got = at(a.body, pointer.constData());
        // The expected text is parsed and written out again, so both sides have the same number
        // format and spacing, and 0.4821 is compared as a value and not as it was typed.
        QCOMPARE(QString::fromStdString(json::serialize(got)),
                 QString::fromStdString(json::serialize(json::parse(expected.toStdString()))));
    }

    // Every session says when it started, was last seen and expires.
    void sessionsCarryTheirDates()
    {
        for (const QString& account : {kDemo, kSecond}) {
            const Answer a =
                call("GET", QStringLiteral("/api/v2/user/sessions?limit=20&page=1&status=true"), signIn(account));
            QCOMPARE(a.status, 200);
            const json::value sessions = at(a.body, "/data");
            // An empty list would let the loop below pass without checking a single session.
            QVERIFY(sessions.is_array() && !sessions.as_array().empty());
            for (const json::value& session : sessions.as_array()) {
                // The three dates must be strings that parse as ISO dates with milliseconds; the
                // key is printed when one does not.
                for (const char* key : {"created_at", "last_seen", "expiry_date"}) {
                    const json::value v = at(session, (std::string("/") + key).c_str());
                    QVERIFY2(v.is_string() && QDateTime::fromString(QString::fromStdString(std::string(v.as_string())),
                                                                    Qt::ISODateWithMs)
                                                  .isValid(),
                             key);
                }
            }
        }
    }

    // What an account saves is what its later GET /user answers, also after a new sign-in; the other account's
    // settings stay as they were.
    void savedSettingsStayWithTheirAccount()
    {
        // Both accounts are signed in before the change, so the demo token read at the end is
        // older than the save.
        const QString second = signIn(kSecond);
        const QString demo = signIn(kDemo);
        const Answer saved = call("PUT", QStringLiteral("/api/v2/user/settings"), second,
                                  R"({"language":"de","interface":{"theme":"dark","order_book_levels":50}})");
        QCOMPARE(saved.status, 200);
        QCOMPARE(at(saved.body, "/settings/language"), json::value("de"));

        // The first token was issued before the save and the second after it; both must show the
        // new settings, so they belong to the account and not to the session.
        for (const QString& token : {second, signIn(kSecond)}) {
            const Answer user = call("GET", QStringLiteral("/api/v2/user"), token);
            QCOMPARE(at(user.body, "/settings/language"), json::value("de"));
            QCOMPARE(at(user.body, "/settings/interface/order_book_levels"), json::value(50));
        }
        // Read after the save, still with the values en and 20, which differ from the de and 50
        // stored for the other account.
        const Answer other = call("GET", QStringLiteral("/api/v2/user"), demo);
        QCOMPARE(at(other.body, "/settings/language"), json::value("en"));
        QCOMPARE(at(other.body, "/settings/interface/order_book_levels"), json::value(20));
    }

    // The first two rows go through, and the last two must be refused and leave no trace. The
    // wrong code and the missing one lead to the same answer.
    void withdrawalJoinsItsAccountsHistoryAndWallet_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("otherAccount");
        QTest::addColumn<QByteArray>("otp");
        QTest::addColumn<int>("status");
        // A small bitcoin withdrawal is within both balances once the network fee is of a real size.
        QTest::newRow("demo") << kDemo << kSecond << QByteArray() << 200;
        QTest::newRow("two-factor account with its code") << kSecond << kDemo << QByteArray("123456") << 200;
        QTest::newRow("two-factor account without a code") << kSecond << kDemo << QByteArray() << 400;
        QTest::newRow("two-factor account, wrong code") << kSecond << kDemo << QByteArray("000000") << 400;
    }
    void withdrawalJoinsItsAccountsHistoryAndWallet()
    {
        QFETCH(QString, account);
        QFETCH(QString, otherAccount);
        QFETCH(QByteArray, otp);
        QFETCH(int, status);
        const QString token = signIn(account);
        const QString other = signIn(otherAccount);
        // Counts and balances are read before the withdrawal, so the test compares differences and
        // needs no fixed starting values.
        const double ownBefore = withdrawalCount(token);
        const double otherBefore = withdrawalCount(other);
        const double btcBefore = number(at(walletSnapshot(token), "/btc_available"));
        const json::value otherWallet = walletSnapshot(other);
        // 0.02 leaves room for the 0.01 sent and a fee below 0.001, so a refusal cannot be caused
        // by too small a balance.
        QVERIFY(btcBefore > 0.02 && otherWallet.is_object());

        json::object body{
            {"currency", "btc"}, {"amount", 0.01}, {"address", "bc1qtestdestination"}, {"network", "btc"}};
        // An empty code leaves the member out, which is how the row without a code differs from
        // the one with a wrong code.
        if (!otp.isEmpty())
            body["otp_code"] = otp.toStdString();
        const Answer sent = call("POST", QStringLiteral("/api/v2/user/request-withdrawal"), token,
                                 QByteArray::fromStdString(json::serialize(body)));
        QCOMPARE(sent.status, status);
        const bool made = status == 200;
        if (!made)
            QCOMPARE(at(sent.body, "/message"), json::value("Invalid OTP Code"));

        // A refused withdrawal must leave the count where it was, and the other account's count
        // may not move in either case.
        QCOMPARE(withdrawalCount(token), ownBefore + (made ? 1 : 0));
        QCOMPARE(withdrawalCount(other), otherBefore);
        // The fee is taken from the server's answer, so the balance check holds whatever its exact
        // size, as long as it stays below 0.001.
        const double fee = made ? number(at(sent.body, "/fee")) : 0;
        QVERIFY(fee >= 0 && fee < 0.001);
        // The balance falls by the amount and the fee together. QCOMPARE allows doubles a tiny
        // relative difference, so rounding in the subtraction does not matter.
        QCOMPARE(number(at(walletSnapshot(token), "/btc_available")), btcBefore - (made ? 0.01 + fee : 0));
        // Compares the complete wallet object, so a change to any currency of the other account
        // would be noticed.
        QCOMPARE(walletSnapshot(other), otherWallet);
        if (made) {
            const Answer history = call("GET", QStringLiteral("/api/v2/user/withdrawals?limit=5&page=1"), token);
            // The entry just made must stand first in the history, with the id the withdrawal
            // answer gave.
            QCOMPARE(at(history.body, "/data/0/id"), at(sent.body, "/id"));
            QCOMPARE(at(history.body, "/data/0/address"), json::value("bc1qtestdestination"));
        }
    }

    // A standing delay holds every answer of its path until it is cleared.
    void standingDelayHoldsAnswersUntilCleared()
    {
        // The health path needs no token, so the delay is the only thing that can hold this answer
        // back.
        const QString path = QStringLiteral("/api/v2/health");
        int status = 0;
        (void)m_sim.request("POST", QStringLiteral("/__control/delay"),
                            R"({"path":"/api/v2/health","delay_ms":600000})", &status);
        QCOMPARE(status, 200);
        QNetworkRequest req(QUrl(m_sim.baseUrl() + path));
        req.setSslConfiguration(tls());
        std::unique_ptr<QNetworkReply> held(m_nam.get(req));
        // Once the server counts the request as pending, it has arrived and is being held.
        // Checking the reply any earlier would prove nothing.
        QTRY_COMPARE_WITH_TIMEOUT(m_sim.lastCall(path).at("pending").as_int64(), qint64(1), kWaitMs);
        QVERIFY(!held->isFinished());

        (void)m_sim.request("POST", QStringLiteral("/__control/delay"), R"({"path":"/api/v2/health","delay_ms":0})",
                            &status);
        QCOMPARE(status, 200);
        // A delay of 0 lets new requests through at once. The line after the next shows that the
        // one already held is not released by it.
        QCOMPARE(call("GET", path).status, 200);
        QVERIFY(!held->isFinished());
        // The held reply would take ten minutes, so it is ended here before its owner deletes it.
        held->abort();
        (void)m_sim.request("POST", QStringLiteral("/__control/delay"), R"({"path":"/api/v2/health"})", &status);
        // Leaving out delay_ms is refused with 400; to clear a delay, 0 has to be sent explicitly.
        QCOMPARE(status, 400);
    }

    void checkoutPagePaysOrCancels_data()
    {
        QTest::addColumn<QStringList>("presses");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QString>("recorded");
        QTest::newRow("pay") << QStringList{QStringLiteral("pay")} << "Payment complete"
                             << "paid";
        QTest::newRow("cancel") << QStringList{QStringLiteral("cancel")} << "Payment cancelled"
                                << "cancelled";
        // The first decision is final: pressing cancel on a paid order shows the payment again and
        // leaves the record as paid.
        QTest::newRow("cancel after paying")
            << QStringList{QStringLiteral("pay"), QStringLiteral("cancel")} << "Payment complete"
            << "paid";
    }
    void checkoutPagePaysOrCancels()
    {
        QFETCH(QStringList, presses);
        QFETCH(QString, outcome);
        QFETCH(QString, recorded);
        (void)m_sim.request("POST", QStringLiteral("/__control/card"), "{}");
        const QString order = QStringLiteral("/checkout/banxa/ord-7");
        const QByteArray open = m_sim.request("GET", order);
        // The open page must offer both links, since the presses below are plain GET requests to
        // those same addresses.
        QVERIFY(open.contains(R"(href="/checkout/banxa/ord-7/pay")"));
        QVERIFY(open.contains(R"(href="/checkout/banxa/ord-7/cancel")"));
        QByteArray last;
        // Only the answer to the last press is kept. It is compared with the page loaded again and
        // with the server's record, so all three must agree on the outcome.
        for (const QString& press : presses)
            last = m_sim.request("GET", order + QLatin1Char('/') + press);
        QVERIFY2(last.contains(outcome.toUtf8()), last.constData());
        QVERIFY(m_sim.request("GET", order).contains(outcome.toUtf8()));
        const json::value state = json::parse(m_sim.request("GET", QStringLiteral("/__control/card")).toStdString());
        QCOMPARE(at(state, "/orders/ord-7"), json::value(recorded.toStdString()));
    }

private:
    // Declared before the network manager and therefore destroyed after it, so the manager and its
    // connections are gone before the server object is.
    mirvex::test::SimExchange m_sim;
    QNetworkAccessManager m_nam;
};

MIRVEX_TEST(TestSimAccounts)
#include "tst_sim_accounts.moc"
