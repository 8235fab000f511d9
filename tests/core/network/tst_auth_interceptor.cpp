/*
 * Follows a login token through the client: taken from an answer, kept encrypted, sent back as a
 * bearer header and dropped on a forced logout. Most tests send through the fixture's
 * NetworkManager to the simulated exchange and then compare the result with
 * AuthInterceptor::storedToken(), the AuthLocalManager singleton or the fakes. A few call
 * AuthInterceptor directly, where no request is needed. Tests that need another key store rebuild
 * the fixture with tearDownTest() and setUpTest(), and must then run initStorage() again
 * themselves, because setUpTest() does not open the store.
 */
#include "network_fixture.h"
#include "test_registry.h"

#include "core/managers/auth/auth_interceptor.h"
#include "core/managers/auth/auth_token_exception.h"
#include "core/managers/auth/token_response.h"

#include <QDir>
#include <QFile>

using namespace mirvex;
using namespace mirvex::test;

namespace {

// The token goes in as JSON text, so passing "null" gives the four-letter text and not a JSON
// null. The expiry of the refresh token is a real JSON null, which lets callers check that an
// absent date stays absent.
QByteArray pairBody(const char* token)
{
    return QByteArray::fromStdString(json::serialize(json::object{{"token", token},
                                                                  {"refresh_token", "r-1"},
                                                                  {"access_expires", "2030-01-02T03:04:05Z"},
                                                                  {"refresh_expires", nullptr}}));
}

// Every byte the store keeps in its folder.
QByteArray storeBytes(const QString& dir)
{
    QByteArray all;
    // Subfolders are not searched and files that cannot be opened are skipped. A missing folder
    // gives an empty array, so a test that looks for the absence of a token should also know
    // whether there were bytes to search.
    for (const QFileInfo& info : QDir(dir).entryInfoList(QDir::Files)) {
        QFile f(info.filePath());
        if (f.open(QIODevice::ReadOnly))
            all += f.readAll();
    }
    return all;
}

// For calls made before a token exists. With requireAuth left on, they would end in the
// missing-token refusal instead of reaching the exchange.
SendOptions noAuth()
{
    SendOptions o;
    o.requireAuth = false;
    return o;
}

} // namespace

// QtTest runs each private slot as a test, and a slot ending in _data supplies the rows for its
// namesake. The class is declared in a .cpp file, so the .moc include at the end is needed for its
// meta-object.
class TestAuthInterceptor : public NetworkFixture
{
    Q_OBJECT
private Q_SLOTS:
    void loginStoresThePairEncrypted()
    {
        json::object body{{"email", "demo@mirvex.example"}, {"password", "Demo-Passw0rd"}, {"long_term", true}};
        SendOptions options = noAuth();
        options.body = body;
        // No answer is planted here, so the exchange itself must accept these credentials and
        // issue the pair.
        MIRVEX_AWAIT(r, m_network->send(QStringLiteral("/login"), MethodTypes::post, TokenResponse{}, options));
        QVERIFY(!r->value->error());
        const QString token = *r->value->data()->token;
        QVERIFY(!token.isEmpty());
        QCOMPARE(AuthInterceptor::storedToken(), token);
        const auto stored = AuthLocalManager::instance().get(AuthStorageKeys::tokenRes);
        QCOMPARE(stored->refreshToken, r->value->data()->refreshToken);
        QVERIFY(stored->accessExpires);

        // Let the write reach the file, then look at every byte on disk.
        MIRVEX_AWAIT(w, AuthLocalManager::instance().addOrUpdate(AuthStorageKeys::tokenRes, *stored));
        const QByteArray disk = storeBytes(storeDir());
        // An empty folder would satisfy the two checks below without proving anything, so make
        // sure something was written.
        QVERIFY(!disk.isEmpty());
        QVERIFY(!disk.contains(token.toUtf8()));
        QVERIFY(!disk.contains(stored->refreshToken->toUtf8()));
    }

    void capturedOnlyFromAuthPaths_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("stored");
        // The body holds the text "null", which must count as no token even on a path that may
        // store one.
        QTest::newRow("token null on login") << "/login" << pairBody("null") << false;
        QTest::newRow("no token on login") << "/login" << QByteArray(R"({"message":"ok"})") << false;
        // A complete pair is still ignored here, because /user is not a path that hands out
        // tokens.
        QTest::newRow("token on user") << "/user" << pairBody("t-user") << false;
        QTest::newRow("token on signup") << "/signup" << pairBody("t-signup") << true;
        QTest::newRow("token on verify") << "/verify" << pairBody("t-verify") << true;
        QTest::newRow("token on reset-password") << "/reset-password" << pairBody("t-reset") << true;
    }
    void capturedOnlyFromAuthPaths()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(bool, stored);
        // Although named for failures, failNext() plants whatever answer it is given, here a 200.
        // The exchange sees the full path, so the /api/v2 part of the base URL has to be added to
        // the path passed to send().
        m_sim.failNext(QStringLiteral("/api/v2") + path, 200, body);
        MIRVEX_AWAIT(r, m_network->send(path, MethodTypes::post, AnyModel{}, noAuth()));
        QVERIFY(!r->value->error());
        QCOMPARE(AuthInterceptor::storedToken().has_value(), stored);
        if (stored) {
            const auto pair = AuthLocalManager::instance().get(AuthStorageKeys::tokenRes);
            // The body's 2030-01-02T03:04:05Z must be read as UTC; taken as local time it would
            // differ on machines in other zones.
            QCOMPARE(pair->accessExpires, QDateTime(QDate(2030, 1, 2), QTime(3, 4, 5), Qt::UTC));
            QVERIFY(!pair->refreshExpires);
        }
    }

    void bearerHeaderOnAuthorisedCalls()
    {
        // Puts a token straight into the store, so the test does not depend on the login path. The
        // interceptor has to pick it up from there for the next call.
        MIRVEX_AWAIT(s, AuthLocalManager::instance().addOrUpdate(AuthStorageKeys::tokenRes,
                                                                 TokenResponse{QStringLiteral("t-1"), {}, {}, {}}));
        m_sim.failNext(QStringLiteral("/api/v2/user"), 200, R"({"id":1})");
        MIRVEX_AWAIT(r, m_network->send(QStringLiteral("/user"), MethodTypes::get, AnyModel{}));
        QVERIFY(!r->value->error());
        const json::object headers = m_sim.lastCall(QStringLiteral("/api/v2/user")).at("headers").as_object();
        QCOMPARE(headers.at("authorization").as_string(), "Bearer t-1");
        QCOMPARE(headers.at("requires_auth").as_string(), "true");
    }

    void authCallWithoutTokenLogsOut()
    {
        // Start with two pages, so that the check below can tell replacing the whole stack from
        // pushing the login page on top of it.
        m_navigation->stack = QStringList{QStringLiteral("/"), QStringLiteral("/wallet")};
        MIRVEX_AWAIT(r, m_network->send(QStringLiteral("/user"), MethodTypes::get, AnyModel{}));
        const auto& error = r->value->error();
        QVERIFY(error);
        QCOMPARE(error->message(), QStringLiteral("Token is invalid"));
        // The 401 is built on the client: the exchange's call count stays at 0. A caller therefore
        // sees the same kind of answer as from a server refusal, while the exception type tells
        // the two apart.
        auto* refusal = dynamic_cast<const AuthTokenException*>(error->transportError().get());
        QVERIFY(refusal);
        QCOMPARE(refusal->response()->statusCode, 401);
        QCOMPARE(refusal->textForm(), QStringLiteral("AuthTokenException: Token is invalid."));
        QCOMPARE(m_sim.lastCall(QStringLiteral("/api/v2/user")).at("count").as_int64(), 0);
        QCOMPARE(m_navigation->stack, QStringList{QStringLiteral("/login")});
        QVERIFY(m_session->loggedOut());
        QCOMPARE(m_session->resets, 1);
        QVERIFY(m_log->lines.contains(QStringLiteral("I No token found. User logged out.")));
        QVERIFY(m_log->lines.contains(QStringLiteral("D User logged out, session expired")));
    }

    // The first logout leads to the login page. The user is then placed on /signup with a new
    // token, and a second logout must clear that token yet neither move the user away nor reset
    // the session again, so resets stays at 1.
    void secondForcedLogoutLeavesTheScreen()
    {
        MIRVEX_AWAIT(first, m_network->send(QStringLiteral("/user"), MethodTypes::get, AnyModel{}));
        QCOMPARE(m_navigation->stack, QStringList{QStringLiteral("/login")});
        m_navigation->stack = QStringList{QStringLiteral("/signup")};
        MIRVEX_AWAIT(s, AuthLocalManager::instance().addOrUpdate(AuthStorageKeys::tokenRes,
                                                                 TokenResponse{QStringLiteral("t-2"), {}, {}, {}}));
        AuthInterceptor interceptor(m_log);
        MIRVEX_AWAIT(second, interceptor.logout());
        QVERIFY(!AuthInterceptor::storedToken());
        QCOMPARE(m_navigation->stack, QStringList{QStringLiteral("/signup")});
        QCOMPARE(m_session->resets, 1);
    }

    // Given an error, logout() returns a step that passes it on, so the caller of the failed
    // request still gets its answer. The comparison is between pointers: the same exception object
    // must come back, not a copy.
    void logoutWithAnErrorRejectsIt()
    {
        AuthInterceptor interceptor(m_log);
        auto failure =
            std::make_shared<HttpException>(RequestOptions{}, HttpErrorKind::badResponse, QStringLiteral("x"));
        MIRVEX_AWAIT(r, interceptor.logout(failure));
        QVERIFY(r->value->has_value());
        QCOMPARE((*r->value)->action, InterceptorStep::Action::reject);
        QCOMPARE((*r->value)->error, failure);
    }

    void authorisationFailureTest_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("hasAnswer");
        QTest::addColumn<bool>("expected");
        // The empty message shows that the 403 status is enough by itself.
        QTest::newRow("403 on sessions") << "/user/sessions" << 403 << "" << true << true;
        // On /login a 401 means that the login was refused, not that a session ended, so it must
        // not count. In the next row the wording about the otp code excludes a 401 in the same
        // way.
        QTest::newRow("401 on login") << "/login" << 401 << "" << true << false;
        QTest::newRow("401 invalid otp") << "/user" << 401 << "invalid otp code" << true << false;
        // A 400 is judged by its message, whatever the case of its letters; the "Insufficient
        // balance" row shows that other 400 answers do not count.
        QTest::newRow("400 token invalid in capitals") << "/user" << 400 << "TOKEN IS INVALID" << true << true;
        QTest::newRow("400 no auth token sent") << "/orders" << 400 << "No Auth Token Sent" << true << true;
        QTest::newRow("400 other") << "/orders" << 400 << "Insufficient balance" << true << false;
        // Status 0 is a filler: with hasAnswer false no answer is built, and the failure becomes a
        // receiveTimeout.
        QTest::newRow("time-out") << "/user" << 0 << "" << false << false;
    }
    void authorisationFailureTest()
    {
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(QString, message);
        QFETCH(bool, hasAnswer);
        QFETCH(bool, expected);
        RequestOptions request;
        request.path = path;
        std::optional<HttpAnswer> answer;
        if (hasAnswer) {
            answer = HttpAnswer{};
            answer->request = request;
            answer->statusCode = status;
            if (!message.isEmpty())
                answer->data = json::object{{"message", message.toStdString()}};
        }
        const HttpException failure(request, hasAnswer ? HttpErrorKind::badResponse : HttpErrorKind::receiveTimeout,
                                    QStringLiteral("failed"), answer);
        QCOMPARE(AuthInterceptor::isAuthError(failure), expected);
    }

    void withoutProtectedStorageTheTokenStaysInMemory()
    {
        // The fixture's init() has already opened a store with a fixed key. Take it down first,
        // then build everything again around a key store that yields no key.
        tearDownTest();
        setUpTest(std::make_shared<NoKeyStore>());
        // An unused subfolder keeps files from the first store out of the checks, so any file
        // found there was written by this test.
        const QString fresh = storeDir() + QStringLiteral("/fresh");
        BoxStore::instance().init(fresh);
        AuthLocalManager& manager = AuthLocalManager::instance();
        MIRVEX_AWAIT(i, manager.initStorage());
        QVERIFY(!manager.isProtectedOnDisk());
        m_sim.failNext(QStringLiteral("/api/v2/login"), 201, pairBody("t-memory"));
        MIRVEX_AWAIT(r, m_network->send(QStringLiteral("/login"), MethodTypes::post, TokenResponse{}, noAuth()));
        QCOMPARE(AuthInterceptor::storedToken(), QStringLiteral("t-memory"));
        // Waiting for a second write of the same value gives the store its chance to create a file
        // before the checks look for one.
        MIRVEX_AWAIT(w, manager.addOrUpdate(AuthStorageKeys::tokenRes, *manager.get(AuthStorageKeys::tokenRes)));
        QVERIFY(!QFile::exists(BoxStore::instance().boxFilePath(QStringLiteral("authentication"))));
        QVERIFY(!storeBytes(fresh).contains("t-memory"));
        QVERIFY(QDir(fresh).entryList(QDir::Files).isEmpty());
        // setUpTest() made a new log, so the count of 1 covers this test alone: the notice appears
        // once, not again on each write.
        QCOMPARE(m_log->lines.filter(QStringLiteral("kept in memory")).size(), 1);
    }

    void keychainKeepsTheKeyAcrossRestarts()
    {
        tearDownTest();
        setUpTest(std::make_shared<KeychainSecretKeyStore>(QStringLiteral("Mirvex tests")));
        MIRVEX_AWAIT(i, AuthLocalManager::instance().initStorage());
        if (!AuthLocalManager::instance().isProtectedOnDisk())
            QSKIP("No Secret Service in this session (scripts/test starts one)");
        const TokenResponse pair{QStringLiteral("t-keychain"), QStringLiteral("r-keychain"), {}, {}};
        MIRVEX_AWAIT(w, AuthLocalManager::instance().addOrUpdate(AuthStorageKeys::tokenRes, pair));
        QVERIFY(!storeBytes(storeDir()).contains("t-keychain"));

        // Stands for a restart: closing the boxes and replacing the manager drops what was in
        // memory. The new key store uses the same service name and has to find the earlier key, or
        // the stored pair could not be decrypted.
        BoxStore::instance().closeAll();
        AuthLocalManager::resetInstance(std::make_shared<KeychainSecretKeyStore>(QStringLiteral("Mirvex tests")));
        MIRVEX_AWAIT(again, AuthLocalManager::instance().initStorage());
        QCOMPARE(AuthLocalManager::instance().get(AuthStorageKeys::tokenRes), pair);
    }
};

MIRVEX_TEST(TestAuthInterceptor)
#include "tst_auth_interceptor.moc"
