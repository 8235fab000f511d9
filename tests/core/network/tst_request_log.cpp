/*
 * Sends calls through the fixture's network object to a scripted server and reads what the log
 * captured in m_log. The first test plants a recognisable marker in each place a secret can travel
 * (stored token, query, body, answer), then searches the joined log for the markers and checks
 * that harmless values stayed readable. The other two tests call RequestLogFormat directly with
 * table rows and need no request. Answers are queued per path before the call that uses them, so
 * the order of scripting and sending matters.
 */
#include "network_fixture.h"
#include "test_registry.h"

#include "core/managers/auth/token_response.h"
#include "core/managers/network/custom_log_interceptor.h"
#include "core/managers/network/request_log_format.h"

using namespace mirvex;
using namespace mirvex::test;

// The request log: its lines, and that no secret ever reaches them.
class TestRequestLog : public NetworkFixture
{
    Q_OBJECT
private Q_SLOTS:
    // Three exchanges run first and the log is judged once at the end, so the checks on the first
    // line and on the number of errors depend on the order of the calls above them.
    void capturedLinesCarryNoSecret()
    {
        // The token has to be stored before the first call, because the retry's authorization
        // header, looked for further down, is built from it.
        MIRVEX_AWAIT(s, AuthLocalManager::instance().addOrUpdate(
                            AuthStorageKeys::tokenRes, TokenResponse{QStringLiteral("TOK-STORED"), {}, {}, {}}));
        // A retried call: the retry carries the authorization header. Its answer holds an API key's secrets.
        m_sim.failNext(QStringLiteral("/api/v2/user/sessions"), 502, R"({"message":"down"})");
        // Queued second, so the 502 above meets the first attempt and this 200 meets the retry.
        // The two raw strings join into one JSON text, which puts secrets at the top level, inside
        // a list and inside a nested object.
        m_sim.failNext(
            QStringLiteral("/api/v2/user/sessions"), 200,
            R"({"data":[{"name":"ok","secret":"SEC-A","api_key":"KEY-B","token":"TK-C",)"
            R"("nested":{"otp_code":"OTP-D","refresh_token":"RT-E"}}],"redirectUrl":"https:\/\/gate.example/pay/PAY-H"})");
        SendOptions sessions;
        // Three of the values are secret and page is the control: it must come out as page=2,
        // which shows that values are masked by name and the query is not dropped whole.
        sessions.queryParameters = {{QStringLiteral("token"), QStringLiteral("QT-F")},
                                    {QStringLiteral("email"), QStringLiteral("me@mail.example")},
                                    {QStringLiteral("otp_code"), QStringLiteral("QOTP-G")},
                                    {QStringLiteral("page"), QStringLiteral("2")}};
        MIRVEX_AWAIT(a, m_network->send(QStringLiteral("/user/sessions"), MethodTypes::get, AnyModel{}, sessions));
        QVERIFY(!a->value->error());

        // The sign-in: a body with the password, an answer with the token pair.
        m_sim.failNext(QStringLiteral("/api/v2/login"), 200, R"({"token":"TK-LOGIN","refresh_token":"RT-LOGIN"})");
        SendOptions login;
        login.requireAuth = false;
        // Neither the address nor the password may appear in the log; for this path the whole body
        // is expected as a single ***.
        login.body = json::object{{"email", "demo@mirvex.example"}, {"password", "PW-SECRET"}};
        MIRVEX_AWAIT(b, m_network->send(QStringLiteral("/login"), MethodTypes::post, AnyModel{}, login));
        QVERIFY(!b->value->error());

        // A failed verification whose answer still names a token.
        m_sim.failNext(QStringLiteral("/api/v2/verify"), 400, R"({"message":"bad","token":"TK-VERIFY"})");
        SendOptions verify;
        verify.requireAuth = false;
        verify.body = json::object{{"email_code", "VC-SECRET"}};
        MIRVEX_AWAIT(c, m_network->send(QStringLiteral("/verify"), MethodTypes::post, AnyModel{}, verify));
        QVERIFY(c->value->error());

        // Joining the entries lets one search cover them all, whichever call wrote them.
        const QString all = m_log->lines.join(QLatin1Char('\n'));
        // The marker is also the failure message, so a failing run names the value that leaked.
        for (const char* secret :
             {"TOK-STORED", "SEC-A", "KEY-B", "TK-C", "OTP-D", "RT-E", "QT-F", "me@mail.example", "QOTP-G", "TK-LOGIN",
              "RT-LOGIN", "demo@mirvex.example", "PW-SECRET", "TK-VERIFY", "VC-SECRET", "PAY-H"})
            QVERIFY2(!all.contains(QLatin1String(secret)), secret);

        const QString uri = m_sim.baseUrl() + QStringLiteral("/api/v2/user/sessions");
        // The first entry is compared in full. It lists no authorization although a token is
        // stored; that header is expected in the retry's entry, checked next.
        QCOMPARE(m_log->lines.first(),
                 QStringLiteral("D *** Request ***\nuri: ") + uri +
                     QStringLiteral("?token=***&email=***&otp_code=***&page=2\nmethod: GET\n"
                                    "headers: {requires_auth: true, show_in_app_error_dialog: true, "
                                    "show_custom_in_app_error_screen: true}"));
        // The closing brace is part of the match, so these two must be the last headers of the
        // retry's entry.
        QVERIFY(all.contains(QLatin1String("authorization: ***, retry_count: 1}")));
        // A harmless member of the same answer keeps its value while its neighbour secret is
        // masked, so this answer is masked member by member.
        QVERIFY(all.contains(QLatin1String("\"name\": \"ok\"")));
        QVERIFY(all.contains(QLatin1String("\"secret\": \"***\"")));
        QVERIFY(all.contains(QLatin1String("*** Request ***\nuri: ") + m_sim.baseUrl() +
                             QLatin1String("/api/v2/login\nmethod: POST")));
        QVERIFY(all.contains(QLatin1String("\ndata: ***")));
        // Sign-in and verification answers are replaced as a whole, unlike the sessions answer,
        // which keeps its structure.
        QVERIFY(all.contains(QLatin1String("/api/v2/login\nstatusCode: 200\ndata: ***")));
        QVERIFY(all.contains(QLatin1String("/api/v2/verify\nstatusCode: 400\ndata: ***")));

        // Failures are error lines that are not reported.
        const QStringList errors = m_log->lines.filter(QStringLiteral("E *** RequestError ***"));
        // One error comes from the 502 of the first attempt and one from the 400 of the
        // verification. The cured retry and the sign-in add none.
        QCOMPARE(errors.size(), 2);
        QVERIFY(errors.first().contains(QLatin1String("\nuri: ") + uri + QLatin1String("?token=***")));
        QVERIFY(errors.first().contains(QLatin1String("HttpException [badResponse]: The request failed with status "
                                                      "code 502.\nuri: ")));
        // Without this check an empty list would satisfy the next line too.
        QVERIFY(!m_log->reported.isEmpty());
        QVERIFY(!m_log->reported.contains(true));
    }

    void dataIsIndentedAndCut_data()
    {
        QTest::addColumn<QString>("value"); // JSON text
        QTest::addColumn<QString>("expected");
        QTest::newRow("nested") << R"({"a":1,"b":[1,"x"],"c":{},"d":[]})"
                                << "{\n  \"a\": 1,\n  \"b\": [\n    1,\n    \"x\"\n  ],\n  \"c\": {},\n  \"d\": []\n}";
        QTest::newRow("null") << "null"
                              << "null";
        // 398 letters and two quotes make exactly 400 characters, the limit passed below, so
        // nothing is cut.
        const QString fits = QLatin1Char('"') + QString(398, QLatin1Char('y')) + QLatin1Char('"');
        QTest::newRow("400 characters whole") << fits << fits;
        // 399 letters and two quotes make 401. The cut keeps the opening quote and all the
        // letters, loses the closing quote and adds three dots.
        const QString over = QLatin1Char('"') + QString(399, QLatin1Char('y')) + QLatin1Char('"');
        QTest::newRow("401 characters cut") << over << over.left(400) + QStringLiteral("...");
    }
    void dataIsIndentedAndCut()
    {
        QFETCH(QString, value);
        QFETCH(QString, expected);
        QCOMPARE(RequestLogFormat::formatData(json::parse(value.toStdString()), 400), expected);
    }

    void secretQueryValuesInAnyText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // The secret sits in the middle of a sentence, and the mask must stop at the ampersand so
        // that page and the server's reply stay readable.
        QTest::newRow("platform error quoting the URL")
            << "Error transferring https://h/v2/x?token=abc&page=1 - server replied: Bad"
            << "Error transferring https://h/v2/x?token=***&page=1 - server replied: Bad";
        QTest::newRow("several names") << "captcha=c1&otp=2&code=3&password=p&secret=s&authorization=a"
                                       << "captcha=***&otp=***&code=***&password=***&secret=***&authorization=***";
        // The word code is masked only as a whole name; as the tail of zipcode it leaves the value
        // alone.
        QTest::newRow("name inside another word") << "zipcode=1234"
                                                  << "zipcode=1234";
        // The scheme word stays and only the credential after it is masked.
        QTest::newRow("bearer") << "authorization: Bearer abc.def"
                                << "authorization: Bearer ***";
    }
    void secretQueryValuesInAnyText()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(RequestLogFormat::maskQueryValues(text), expected);
    }
};

MIRVEX_TEST(TestRequestLog)

#include "tst_request_log.moc"
