/*
 * Sends sign-in, sign-up, verification and password-reset requests to a simulated exchange and
 * checks the status and one member of each JSON answer. A data table supplies the requests, and
 * one test body runs once per row in table order. All rows talk to the same peer, so an account
 * created by one row is there for the rows after it.
 */
#include "sim_exchange.h"
#include "test_registry.h"

#include <QTest>

#include <boost/json.hpp>

namespace json = boost::json;

class TestSimAuthRoutes : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // When a check fails here, Qt Test skips the test functions, so no row runs against a peer
    // that did not start.
    void initTestCase() { QVERIFY(m_sim.start()); }

    void answers_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("memberThatMustExist");
        // Empty means that the wording is not compared; any other text must equal the "message"
        // member exactly.
        QTest::addColumn<QString>("message");
        QTest::newRow("login") << QByteArray("POST") << "/api/v2/login"
                               << QByteArray(R"({"email":"demo@mirvex.example","password":"Demo-Passw0rd"})") << 201
                               << "refresh_token"
                               << "";
        QTest::newRow("login wrong password")
            << QByteArray("POST") << "/api/v2/login" << QByteArray(R"({"email":"demo@mirvex.example","password":"no"})")
            << 401 << "message"
            << "";
        QTest::newRow("login otp missing")
            << QByteArray("POST") << "/api/v2/login"
            << QByteArray(R"({"email":"otp@mirvex.example","password":"Demo-Passw0rd","otp_code":""})") << 400
            << "message"
            << "Invalid OTP Code";
        QTest::newRow("login otp given")
            << QByteArray("POST") << "/api/v2/login"
            << QByteArray(R"({"email":"otp@mirvex.example","password":"Demo-Passw0rd","otp_code":"123456"})") << 201
            << "token"
            << "";
        // Has to stay ahead of the next two rows: one expects this address to be taken, the other
        // signs in with its password.
        QTest::newRow("signup")
            << QByteArray("POST") << "/api/v2/signup"
            << QByteArray(
                   R"({"email":"new@mirvex.example","password":"Passw0rd!","otpCode":"x","captcha":"x","referral":"","service":"x"})")
            << 201 << "message"
            << "";
        QTest::newRow("signup again") << QByteArray("POST") << "/api/v2/signup"
                                      << QByteArray(R"({"email":"new@mirvex.example","password":"Passw0rd!"})") << 400
                                      << "message"
                                      << "User already exists";
        QTest::newRow("new account signs in")
            << QByteArray("POST") << "/api/v2/login"
            << QByteArray(R"({"email":"new@mirvex.example","password":"Passw0rd!"})") << 201 << "access_expires"
            << "";
        QTest::newRow("verify") << QByteArray("GET") << "/api/v2/verify?email=a%40b.c&resend=true" << QByteArray()
                                << 200 << "email"
                                << "";
        QTest::newRow("reset-password") << QByteArray("GET") << "/api/v2/reset-password?email=a%40b.c&captcha=x"
                                        << QByteArray() << 200 << "message"
                                        << "";
        QTest::newRow("reset-password without email")
            << QByteArray("GET") << "/api/v2/reset-password" << QByteArray() << 400 << "message"
            << "";
    }
    void answers()
    {
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QString, memberThatMustExist);
        QFETCH(QString, message);
        // No row expects 0, so a status that is never filled in fails the comparison.
        int got = 0;
        const QByteArray answer = m_sim.request(method, path, body, &got);
        // A failed comparison leaves the function, so the body is parsed only after the right
        // status; json::parse throws on malformed text.
        QCOMPARE(got, status);
        const json::object o = json::parse(answer.toStdString()).as_object();
        QVERIFY2(o.contains(memberThatMustExist.toStdString()), answer.constData());
        // Each row with a text also names "message" as its required member, so the check above has
        // already proved that at() finds it.
        if (!message.isEmpty())
            QCOMPARE(QString::fromStdString(std::string(o.at("message").as_string())), message);
    }

private:
    mirvex::test::SimExchange m_sim;
};

MIRVEX_TEST(TestSimAuthRoutes)
#include "tst_sim_auth_routes.moc"
