/*
 * Works the sign-up view model directly, without loading a screen, against the simulated exchange.
 * Before each test init lays the login fixture's set-up, declares the view model, puts its page on
 * the fake navigation's stack and opens the view. The tests then fill the form through setters,
 * run the request either as a task they hold or through startSignup, and judge it by the stack,
 * the body the exchange received and what is left in the form.
 */
#include "login_fixture.h"
#include "test_registry.h"

#include "features/auth/view_model/signup_view_model.h"

#include <QSignalSpy>

using namespace mirvex;
using namespace mirvex::test;

// Registration against the simulated exchange: when the button may be pressed, what is sent, success and
// failure, and what a return to the screen keeps.
class TestSignup : public LoginFixture
{
    Q_OBJECT
private Q_SLOTS:
    // The exchange is started once and serves the whole test case, while the login set-up is
    // renewed for each test.
    void initTestCase()
    {
        TestBase::initTestCase();
        QVERIFY(startExchange());
    }
    // The view model has to be declared before signup() can fetch it, and the stack must be set
    // before a test moves to another page.
    void init()
    {
        TestBase::init();
        setUpLogin();
        ProviderList::instance().declare<SignupViewModel>([] { return new SignupViewModel(nullptr); });
        // Mirrors a user who came from the sign-in page. Several tests compare the whole stack, so
        // their expected lists begin with these two entries.
        m_navigation->stack = QStringList{QStringLiteral("/login"), QStringLiteral("/signup")};
        // With no screen loaded, the test has to open the view itself.
        signup()->initView();
    }
    void cleanup()
    {
        tearDownLogin();
        TestBase::cleanup();
    }

    // "filled" is the expected answer for the three required fields alone. The terms are kept
    // apart: the "not agreed" row has filled true, yet its button stays off.
    void buttonEnabling_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<bool>("agree");
        QTest::addColumn<bool>("filled");
        QTest::newRow("all filled, agreed") << "a@b.example"
                                            << "Passw0rd!"
                                            << "Passw0rd!" << true << true;
        QTest::newRow("not agreed") << "a@b.example"
                                    << "Passw0rd!"
                                    << "Passw0rd!" << false << true;
        QTest::newRow("no e-mail") << ""
                                   << "Passw0rd!"
                                   << "Passw0rd!" << true << false;
        QTest::newRow("no password") << "a@b.example"
                                     << ""
                                     << "Passw0rd!" << true << false;
        QTest::newRow("no repeated password") << "a@b.example"
                                              << "Passw0rd!"
                                              << "" << true << false;
        // A differing repeat only fails at the press (validators), the button is still enabled.
        QTest::newRow("differing repeat") << "a@b.example"
                                          << "Passw0rd!"
                                          << "other" << true << true;
    }
    void buttonEnabling()
    {
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(QString, confirm);
        QFETCH(bool, agree);
        QFETCH(bool, filled);
        SignupViewModel* vm = signup();
        QVERIFY(!vm->canSignup());
        // The result must be true even in the row that passes false, so it is not the new state of
        // the box.
        QVERIFY(vm->readAgreeChange(agree));
        vm->setEmail(email);
        vm->setPassword(password);
        vm->setConfirmPassword(confirm);
        vm->setReferralCode(QStringLiteral("REF")); // never counts for the fields
        QCOMPARE(vm->fieldsFilled(), filled);
        QCOMPARE(vm->canSignup(), filled && agree);
        // The press gives the same answer as the button state. With "Passw0rd!" and "other" both
        // are true, as the view model does not compare the two passwords here.
        QCOMPARE(vm->actionButtonPress(), filled && agree);

        // Unchecking the box disables the button at once.
        QSignalSpy changed(vm, &SignupViewModel::canSignupChanged);
        // The spy is created after the fields are set, so it counts this change alone. Where the
        // button was on, it goes from true to false and signals once; in the "no e-mail" row it
        // was off already and nothing is signalled.
        vm->readAgreeChange(false);
        QVERIFY(!vm->canSignup());
        QCOMPARE(changed.count(), filled && agree ? 1 : 0);
    }

    void successSendsFormAndShowsEmailSent()
    {
        SignupViewModel* vm = signup();
        fill(vm, QStringLiteral("new.user@mirvex.example"));
        MIRVEX_AWAIT(r, vm->signup());
        // There are two levels: the outer value shows that the task returned, and the inner one
        // must be unset for a sign-up that went through.
        QVERIFY(r->value && !*r->value);
        QCOMPARE(m_navigation->stack, (QStringList{"/login", "/signup", "/email-sent"}));

        const json::object sent =
            json::parse(std::string(m_sim.lastCall(QStringLiteral("/api/v2/signup")).at("body").as_string()))
                .as_object();
        QCOMPARE(sent.at("email"), json::value("new.user@mirvex.example"));
        QCOMPARE(sent.at("password"), json::value("Passw0rd-new"));
        // An empty referral field is sent as the empty text.
        QCOMPARE(sent.at("referral"), json::value(""));
        // The captcha text is not fixed by the test, so it is checked for presence and not for
        // content.
        QVERIFY(!sent.at("captcha").as_string().empty());
        // Registration goes out without a sign-in header. JSON keys are case-sensitive, so the
        // lower-case name must match the way the exchange records headers.
        QVERIFY(!m_sim.lastCall(QStringLiteral("/api/v2/signup")).at("headers").as_object().contains("authorization"));

        // The new account can sign in.
        LoginViewModel* login = LoginFixture::vm();
        // Uses the pair that fill() registered, which shows that the exchange stored the account
        // and did not merely answer.
        login->setEmail(QStringLiteral("new.user@mirvex.example"));
        login->setPassword(QStringLiteral("Passw0rd-new"));
        MIRVEX_AWAIT(l, login->login());
        QVERIFY(l->value && !*l->value);
    }

    // Goes through startSignup, which hands back no task to wait on; the outcome arrives as the
    // signupFinished signal.
    void failureKeepsTheForm()
    {
        SignupViewModel* vm = signup();
        fill(vm, QStringLiteral("demo@mirvex.example")); // exists already
        vm->setReferralCode(QStringLiteral("FRIEND1"));
        QSignalSpy finished(vm, &SignupViewModel::signupFinished);
        vm->startSignup();
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 20000);
        // The signal's first argument carries the message to show, here for an address that is
        // already taken.
        QCOMPARE(finished.at(0).at(0).toString(), QStringLiteral("User already exists"));
        QCOMPARE(m_navigation->stack, (QStringList{"/login", "/signup"}));
        QCOMPARE(vm->email(), QStringLiteral("demo@mirvex.example"));
        QCOMPARE(vm->password(), QStringLiteral("Passw0rd-new"));
        QCOMPARE(vm->referralCode(), QStringLiteral("FRIEND1"));
        QVERIFY(vm->canSignup());
        const json::object sent =
            json::parse(std::string(m_sim.lastCall(QStringLiteral("/api/v2/signup")).at("body").as_string()))
                .as_object();
        // The body is recorded even for a refused registration, so the referral code can be
        // checked here as well.
        QCOMPARE(sent.at("referral"), json::value("FRIEND1"));
    }

    // Leaving for another page while the registration is out: its late answer shows nothing.
    void leftRegistrationIsIgnored()
    {
        SignupViewModel* vm = signup();
        fill(vm, QStringLiteral("late.user@mirvex.example"));
        // startTask returns a handle without waiting for the answer, which lets the page change on
        // the next line come first.
        auto pending = startTask(vm->signup());
        vm->haveAccount();
        QTRY_VERIFY_WITH_TIMEOUT(pending->done, 20000);
        // Being ignored is not an error: the task still ends normally, with its inner value unset.
        QVERIFY(!pending->error);
        QVERIFY(pending->value && !*pending->value);
        // "/login" lies just below: the fake records the push; no e-mail-sent page follows.
        QCOMPARE(m_navigation->stack, (QStringList{"/login", "/signup", "/login"}));
    }

    // The second link is used with "/request-email" on top, so comparing the last entry is enough
    // to see each push.
    void linksPushTheirPages()
    {
        signup()->requestEmail();
        QCOMPARE(m_navigation->stack.last(), QStringLiteral("/request-email"));
        signup()->haveAccount();
        QCOMPARE(m_navigation->stack.last(), QStringLiteral("/login"));
    }

    void returnEmptiesFieldsKeepsTerms()
    {
        SignupViewModel* vm = signup();
        fill(vm, QStringLiteral("x@mirvex.example"));
        vm->setReferralCode(QStringLiteral("R"));
        MIRVEX_AWAIT(r, vm->signup());
        // Closing the view is what empties the form, so the fields are checked before initView
        // runs again. After that, canSignup stays false because the accepted terms are not enough
        // without the fields.
        vm->disposeView();
        QVERIFY(!vm->fieldsFilled());
        QCOMPARE(vm->requestModel(), SignupRequest{});
        vm->initView();
        QVERIFY(vm->email().isEmpty());
        QVERIFY(vm->password().isEmpty());
        QVERIFY(vm->confirmPassword().isEmpty());
        QVERIFY(vm->referralCode().isEmpty());
        QVERIFY(vm->readAgree());
        QVERIFY(!vm->canSignup());
    }

private:
    // Looks the model up at each call, so no pointer is kept from one test to the next.
    static SignupViewModel* signup() { return ProviderList::instance().get<SignupViewModel>(); }
    // Supplies everything the button needs: three fields and the accepted terms. The referral code
    // is left alone, so tests that need one set it themselves, and the password literal is
    // repeated in their checks.
    static void fill(SignupViewModel* vm, const QString& email)
    {
        vm->setEmail(email);
        vm->setPassword(QStringLiteral("Passw0rd-new"));
        vm->setConfirmPassword(QStringLiteral("Passw0rd-new"));
        vm->readAgreeChange(true);
    }
};

MIRVEX_TEST(TestSignup)
#include "tst_signup.moc"
