/*
 * Drives the login view model against a simulated exchange and checks what a sign-in leaves
 * behind: the stored token, the page stack, the dialogs and the fields. The exchange is started
 * once for the class, while init and cleanup build and take down the login objects around each
 * test. A test fills the view model, awaits its task, then reads the fakes for navigation, dialogs
 * and connectivity, or the simulator's record of the last login call. Call counts run on across
 * tests, so they are compared with a value read earlier in the same test.
 */
#include "login_fixture.h"
#include "test_registry.h"

#include "core/managers/storage/settings_local_manager.h"
#include "features/auth/view_model/login_session_links.h"
#include "features/splash/view_model/splash_view_model.h"

#include <QSignalSpy>

using namespace mirvex;
using namespace mirvex::test;

namespace {

constexpr const char* kDemo = "demo@mirvex.example";
constexpr const char* kOtpUser = "otp@mirvex.example";
constexpr const char* kPassword = "Demo-Passw0rd";

// Sets the id and code that the guest-entry tests select by; the other fields keep their defaults.
ConstantPair pair(qint64 id, const char* code)
{
    ConstantPair p;
    p.id = id;
    p.code = QString::fromLatin1(code);
    return p;
}

} // namespace

// Sign-in against the simulated exchange: plain and two-factor users, the one-time-code step, offline, a sign-in
// left for another page, the guest entry and the session-ended notice.
class TestLogin : public LoginFixture
{
    Q_OBJECT
private Q_SLOTS:
    // This slot hides the base class's slot of the same name, so the base version has to be called
    // by hand, as it is in init and cleanup.
    void initTestCase()
    {
        TestBase::initTestCase();
        QVERIFY(startExchange());
    }
    void init()
    {
        TestBase::init();
        setUpLogin();
        // The storage is opened before the test body runs, because signing in writes the token and
        // the PIN test writes its values through it.
        MIRVEX_AWAIT(r, AuthLocalManager::instance().initStorage());
    }
    void cleanup()
    {
        // Teardown mirrors init: the login objects go first, while the base environment they were
        // built on is still there.
        tearDownLogin();
        TestBase::cleanup();
    }

    void plainUserSignsIn()
    {
        LoginViewModel* login = vm();
        QSignalSpy canLogin(login, &LoginViewModel::canLoginChanged);
        login->setEmail(QString::fromLatin1(kDemo));
        QVERIFY(!login->canLogin());
        login->setPassword(QString::fromLatin1(kPassword));
        QVERIFY(login->canLogin());
        // Two setters ran but one signal came: the e-mail alone left canLogin at false, and the
        // password turned it to true.
        QCOMPARE(canLogin.count(), 1);

        MIRVEX_AWAIT(r, login->login());
        // The outer optional says that the task finished with a result; the inner one carries an
        // error text, so an empty inner value means there is nothing to report.
        QVERIFY(r->value && !*r->value);
        QVERIFY(m_account->isLoggedIn());
        QVERIFY(AuthInterceptor::storedToken().has_value());
        QCOMPARE(m_navigation->stack, QStringList{"/"});
        // The stack reads "/" after a failed sign-in as well, so it cannot prove success by
        // itself. The count of initial-route calls does.
        QCOMPARE(m_navigation->initialCalls, 1);
        // Nothing of the sign-in is kept.
        QCOMPARE(login->requestModel(), LoginRequest{});
        QVERIFY(login->password().isEmpty());
        QVERIFY(!login->canLogin());

        // The simulator records the request body as a string, so it has to be parsed again before
        // its fields can be compared.
        const json::object sent =
            json::parse(std::string(m_sim.lastCall(QStringLiteral("/api/v2/login")).at("body").as_string()))
                .as_object();
        QCOMPARE(sent.at("long_term"), json::value(true));
        QCOMPARE(sent.at("otp_code"), json::value(""));
        QVERIFY(!sent.at("captcha").as_string().empty());
        // No session existed when the request was built, so it must go out without an
        // authorization header.
        QVERIFY(!m_sim.lastCall(QStringLiteral("/api/v2/login")).at("headers").as_object().contains("authorization"));
    }

    void twoFactorUser()
    {
        (void)m_sim.request("POST", QStringLiteral("/__control/otp-code"), R"({"code":"424242"})");
        // The code set on the exchange just above is the one typed in the last step. The exchange
        // outlives this test, and the method ends by setting 123456.
        LoginViewModel* login = vm();
        login->setEmail(QString::fromLatin1(kOtpUser));
        login->setPassword(QString::fromLatin1(kPassword));

        // No code typed: the answer opens the one-time-code dialog; the sign-in completes with nothing once the
        // dialog has closed (the fake closes it at once).
        MIRVEX_AWAIT(first, login->login());
        QVERIFY(first->value && !*first->value);
        QCOMPARE(m_dialogs->otpDialogs, QList<OtpDialogTypes>{OtpDialogTypes::login});
        // The password was accepted, but without the code there must be neither a token nor a new
        // root page.
        QVERIFY(!AuthInterceptor::storedToken());
        QCOMPARE(m_navigation->initialCalls, 0);

        // A wrong code: the error names it, the field empties, the dialog stays the only one.
        login->setOtpCode(QStringLiteral("000000"));
        MIRVEX_AWAIT(wrong, login->login());
        // The task returns the short message, while errorMessage adds the rejected code for
        // display. The two texts are therefore compared separately.
        QCOMPARE(wrong->value->value_or(QString()), QStringLiteral("Invalid OTP Code"));
        QCOMPARE(login->errorMessage(), QStringLiteral("Invalid OTP Code, OTP code: 000000 is invalid"));
        QVERIFY(login->otpError());
        QVERIFY(login->otpCode().isEmpty());
        QCOMPARE(m_dialogs->otpDialogs.size(), 1);
        QVERIFY(m_dialogs->textDialogs.isEmpty());
        // The typed code is on screen only.
        for (const QString& line : m_log->lines)
            QVERIFY2(!line.contains(QStringLiteral("000000")), qPrintable(line));

        // Typing again clears the error.
        login->setOtpCode(QStringLiteral("4"));
        QVERIFY(!login->otpError());
        QVERIFY(login->errorMessage().isEmpty());

        // The right code, submitted from the dialog.
        login->setOtpCode(QStringLiteral("424242"));
        // This call is not awaited, so the move to the root page is polled for up to 20 seconds
        // before the token is checked.
        login->submitOtp();
        QTRY_COMPARE_WITH_TIMEOUT(m_navigation->initialCalls, 1, 20000);
        QCOMPARE(m_navigation->stack, QStringList{"/"});
        QVERIFY(AuthInterceptor::storedToken().has_value());
        QCOMPARE(m_dialogs->otpDialogs.size(), 1);
        (void)m_sim.request("POST", QStringLiteral("/__control/otp-code"), R"({"code":"123456"})");
    }

private:
    // Reads the simulator's running count of login requests, which lets a test tell "nothing was
    // sent" from "one more was sent".
    std::int64_t loginCalls() { return m_sim.lastCall(QStringLiteral("/api/v2/login")).at("count").as_int64(); }

private Q_SLOTS:

    void invalidCodeInAnyCase_data()
    {
        // The rows vary the case and the text around the phrase; in each of them the dialog must
        // still open, so an exact string comparison in the view model would fail here.
        QTest::addColumn<QString>("message");
        QTest::newRow("as sent") << "Invalid OTP Code";
        QTest::newRow("upper case") << "INVALID OTP CODE";
        QTest::newRow("inside a sentence") << "Error: invalid otp code, try again";
    }
    void invalidCodeInAnyCase()
    {
        QFETCH(QString, message);
        const QByteArray body =
            QByteArray::fromStdString(json::serialize(json::object{{"message", message.toStdString()}}));
        // The prepared 400 answer replaces the exchange's own verdict on the next login call,
        // which is why a plain user with the right password can be used.
        m_sim.failNext(QStringLiteral("/api/v2/login"), 400, body);
        LoginViewModel* login = vm();
        login->setEmail(QString::fromLatin1(kDemo));
        login->setPassword(QString::fromLatin1(kPassword));
        MIRVEX_AWAIT(r, login->login());
        // The one-time-code dialog takes over from the error text, so the task ends without an
        // error even though the server answered 400.
        QCOMPARE(*r->value, std::optional<QString>());
        QCOMPARE(m_dialogs->otpDialogs, QList<OtpDialogTypes>{OtpDialogTypes::login});
        QVERIFY(m_dialogs->textDialogs.isEmpty());
        QCOMPARE(m_navigation->stack, QStringList{"/"}); // unchanged: still the fixture's page
        QCOMPARE(m_navigation->initialCalls, 0);
    }

    void tooManyAttempts()
    {
        // The same answer is used twice to show that its handling depends on whether a code was
        // typed: with one it is shown as an error of the code field, without one it is returned as
        // an ordinary error.
        const QByteArray body =
            R"({"message":"You attempted to login too many times, please wait for a while to try again"})";
        LoginViewModel* login = vm();
        login->setEmail(QString::fromLatin1(kDemo));
        login->setPassword(QString::fromLatin1(kPassword));

        m_sim.failNext(QStringLiteral("/api/v2/login"), 400, body);
        login->setOtpCode(QStringLiteral("111111"));
        MIRVEX_AWAIT(withCode, login->login());
        QVERIFY(login->otpError());
        QCOMPARE(login->errorMessage(),
                 QStringLiteral("You attempted to login too many times, please wait for a while to try again"));

        // Clears the typed code, so the second request counts as a first step. Without this the
        // error would land on the code field again.
        login->setOtpDefault();
        m_sim.failNext(QStringLiteral("/api/v2/login"), 400, body);
        MIRVEX_AWAIT(noCode, login->login());
        QVERIFY(noCode->value->has_value());
        QVERIFY(!login->otpError());
        QVERIFY(m_dialogs->otpDialogs.isEmpty());
    }

    void offline()
    {
        m_connectivity->connected = false;
        // The count is taken before the attempt and compared at the end, which proves that the
        // connectivity check stops the sign-in before a request leaves.
        const auto calls = loginCalls();
        LoginViewModel* login = vm();
        login->setEmail(QString::fromLatin1(kDemo));
        login->setPassword(QString::fromLatin1(kPassword));
        MIRVEX_AWAIT(r, login->login());
        QCOMPARE(r->value->value_or(QStringLiteral("<none>")), QStringLiteral("No internet connection"));
        QVERIFY(m_dialogs->otpDialogs.isEmpty());
        QVERIFY(m_dialogs->textDialogs.isEmpty());
        QCOMPARE(m_navigation->initialCalls, 0);
        QCOMPARE(loginCalls(), calls);
    }

    // Leaving for sign-up while the sign-in is out: no session, no new root.
    void leftForSignup()
    {
        // The delay of 1500 ms holds the answer back long enough for the page to be left while the
        // request is under way.
        m_sim.delayNext(QStringLiteral("/api/v2/login"), 1500);
        const auto calls = loginCalls();
        LoginViewModel* login = vm();
        login->setEmail(QString::fromLatin1(kDemo));
        login->setPassword(QString::fromLatin1(kPassword));
        auto pending = startTask(login->login());
        // Leaving has to wait until the exchange has counted the request. Going earlier could end
        // the sign-in before it was sent, and the late answer would not be tested.
        QTRY_COMPARE_WITH_TIMEOUT(loginCalls(), calls + 1, 20000);
        login->notHaveAccount();
        QTRY_VERIFY_WITH_TIMEOUT(pending->done, 20000);
        // An abandoned sign-in finishes without an error text, so nothing is reported on the page
        // the user has moved to.
        QCOMPARE(*pending->value, std::optional<QString>());
        QCOMPARE(m_navigation->stack, (QStringList{"/", "/signup"}));
        QCOMPARE(m_navigation->initialCalls, 0);
        // Past the server's answer: it has been written, and what the client had queued for it has run.
        QTRY_COMPARE_WITH_TIMEOUT(m_sim.lastCall(QStringLiteral("/api/v2/login")).at("pending").to_number<int>(), 0,
                                  20000);
        QCoreApplication::processEvents();
        QVERIFY(!AuthInterceptor::storedToken());

        login->cantLogin();
        QCOMPARE(m_navigation->stack.last(), QStringLiteral("/account-recovery"));
    }

    void guestEntry_data()
    {
        QTest::addColumn<QStringList>("pinned");
        QTest::addColumn<bool>("withPairs");
        QTest::addColumn<int>("selected");
        // Pair 1 is btc-usdt and pair 2 is eth-usdt. "ETH-USDT" matches pair 2 whatever its case;
        // a pinned code with no pair, or no pin, falls back to the first pair, 1; an empty
        // catalogue leaves -1.
        QTest::newRow("pinned market") << QStringList{"ETH-USDT"} << true << 2;
        QTest::newRow("pinned without a pair") << QStringList{"xrp-usdt"} << true << 1;
        QTest::newRow("nothing pinned") << QStringList{} << true << 1;
        QTest::newRow("empty catalogue") << QStringList{"btc-usdt"} << false << -1;
    }
    void guestEntry()
    {
        QFETCH(QStringList, pinned);
        QFETCH(bool, withPairs);
        QFETCH(int, selected);
        useKitFeatures(R"({"pro_trade":true,"quick_trade":true})");
        m_catalogue->setCatalogue(
            withPairs ? QList<ConstantPair>{pair(1, "btc-usdt"), pair(2, "eth-usdt")} : QList<ConstantPair>{}, pinned);
        // The account and the invite flag start in the state opposite to the expected one, so the
        // checks below show that the guest entry changed them.
        m_account->setLoggedIn(true);
        home()->changeShowInviteDialog(true);
        vm()->setEmail(QString::fromLatin1(kDemo));
        vm()->nonLoggedInView();
        QVERIFY(!m_account->isLoggedIn());
        QVERIFY(!home()->showInviteDialog());
        QCOMPARE(m_navigation->stack, QStringList{"/"});
        QCOMPARE(m_navigation->initialCalls, 1);
        QCOMPARE(home()->selectedPairId(), selected);
        QVERIFY(!home()->quickTradeShown());
        QVERIFY(vm()->email().isEmpty());
    }

    void guestEntryWithoutProTrade()
    {
        // With pro trading off, the guest lands on quick trade and no pair is selected: the id
        // stays -1 although btc-usdt is both listed and pinned.
        useKitFeatures(R"({"pro_trade":false,"quick_trade":true})");
        m_catalogue->setCatalogue({pair(1, "btc-usdt")}, {QStringLiteral("btc-usdt")});
        vm()->nonLoggedInView();
        QVERIFY(home()->quickTradeShown());
        QCOMPARE(home()->selectedPairId(), -1);
    }

    // The PIN unlock needs the start-up flag (PIN and "true" in any case when the splash view model was made)
    // and, at that moment, a stored PIN and a stored session.
    void localAuthLink()
    {
        AuthLocalManager& store = AuthLocalManager::instance();
        // The stored value "TRUE" is in capitals on purpose, to cover the comparison in any case;
        // the PIN text just has to be present.
        MIRVEX_AWAIT(pin, store.setLocalAuthValue(SettingsStorageKeys::localPin, QStringLiteral("salt$hash")));
        MIRVEX_AWAIT(on, store.setLocalAuthValue(SettingsStorageKeys::localAuth, QStringLiteral("TRUE")));
        SplashViewModel splash(nullptr);
        splash.start();
        QTRY_VERIFY(splash.isInitialized());
        QVERIFY(splash.localAuthAvailable());
        // The start-up flag is already true here, so the missing session is what keeps the PIN
        // unlock away. The sign-in below supplies it.
        QVERIFY(!vm()->localAuthStored()); // no session yet

        vm()->setEmail(QString::fromLatin1(kDemo));
        vm()->setPassword(QString::fromLatin1(kPassword));
        MIRVEX_AWAIT(signedIn, vm()->login());
        QVERIFY(vm()->localAuthStored());

        // Read once, when the view model is made.
        MIRVEX_AWAIT(off, store.setLocalAuthValue(SettingsStorageKeys::localAuth, QStringLiteral("false")));
        QVERIFY(splash.localAuthAvailable());
        // A second view model is needed to see the changed setting, because the first one keeps
        // the value it read at start-up.
        SplashViewModel later(nullptr);
        later.start();
        QTRY_VERIFY(later.isInitialized());
        QVERIFY(!later.localAuthAvailable());
    }

    // A forced logout raises the notice and drops the credentials; the code dialog finds this view model.
    void sessionLinks()
    {
        LoginViewModel* login = vm();
        login->setEmail(QString::fromLatin1(kDemo));
        login->setPassword(QString::fromLatin1(kPassword));
        // Fills the fields before the logout, so the empty values checked afterwards come from the
        // reset and not from a fresh view model.
        login->setOtpCode(QStringLiteral("12"));
        LoginSessionEndHandler handler;
        QVERIFY(!handler.loggedOut());
        handler.setLoggedOut(true);
        QVERIFY(login->loggedOut());
        MIRVEX_AWAIT(reset, handler.resetSignedInState());
        QVERIFY(login->email().isEmpty());
        QVERIFY(login->password().isEmpty());
        QVERIFY(login->otpCode().isEmpty());

        LoginOtpOwnerResolver resolver;
        // The resolver must hand back this very object, compared by pointer, and nothing for a
        // dialog type that belongs to another flow.
        QCOMPARE(resolver.owner(OtpDialogTypes::login), static_cast<IOtpCodeOwner*>(login));
        QVERIFY(!resolver.owner(OtpDialogTypes::withdrawal));
        // Reads the code by property name, the way QML does, to confirm that the reset is visible
        // on that side too.
        QCOMPARE(login->otpObject()->property("otpCode").toString(), QString());
    }
};

MIRVEX_TEST(TestLogin)
#include "tst_login.moc"
