/*
 * Tests the two e-mail request models, the new-password model and the back links of the recovery
 * screens. A typical case fills in the address, runs the request against the simulated exchange,
 * then checks the result, the fake navigation stack and the query the exchange received. Results
 * have two layers: the outer value says the task finished, the inner one holds an error message or
 * nothing. The exchange runs for the whole class, while view models and services are built anew
 * for each test.
 */
#include "login_fixture.h"
#include "test_registry.h"

#include "core/managers/navigation/navigation_manager.h"
#include "features/auth/components/auth_navigator.h"
#include "features/auth/view_model/account_recovery_view_model.h"
#include "features/auth/view_model/request_email_view_model.h"
#include "features/auth/view_model/set_new_password_view_model.h"

#include <QSignalSpy>
#include <QUrlQuery>

using namespace mirvex;
using namespace mirvex::test;

namespace {

constexpr const char* kDemo = "demo@mirvex.example";

// Returns the query of the latest call to the path, for checking what was really sent. A record
// without a textual `query` entry makes the JSON access throw, so the request has to be finished
// before this is called.
QUrlQuery sentQuery(SimExchange& sim, const char* path)
{
    const boost::json::object call = sim.lastCall(QString::fromLatin1(path));
    return QUrlQuery(QString::fromStdString(std::string(call.at("query").as_string())));
}

} // namespace

// Password-reset and verification e-mail requests against the simulated exchange, and the new-password pair.
class TestAccountRecovery : public LoginFixture
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // This slot hides the one of the base class, so the base has to be called by name.
        TestBase::initTestCase();
        QVERIFY(startExchange());
    }
    void init()
    {
        TestBase::init();
        // Must come before the declarations below, because it clears the provider list and would
        // drop them.
        setUpLogin();
        ProviderList& list = ProviderList::instance();
        list.declare<AccountRecoveryViewModel>([] { return new AccountRecoveryViewModel(nullptr); });
        list.declare<RequestEmailViewModel>([] { return new RequestEmailViewModel(nullptr); });
        list.declare<SetNewPasswordViewModel>([] { return new SetNewPasswordViewModel(nullptr); });
        // Only the two request models are opened here. The new-password test opens its own.
        recovery()->initView();
        requestEmail()->initView();
    }
    void cleanup()
    {
        // Undoes `init()` in reverse order: the app goes first, then the base.
        tearDownLogin();
        TestBase::cleanup();
    }

    // Both send buttons follow the field: on at the first character, off once it is emptied again.
    void sendButtonFollowsField()
    {
        // Both models share a base class that holds the field and the button state, so one loop
        // covers them through base pointers.
        for (EmailRequestViewModel* model : QList<EmailRequestViewModel*>{recovery(), requestEmail()}) {
            QSignalSpy spy(model, &EmailRequestViewModel::canSubmitChanged);
            QVERIFY(!model->canSubmit());
            model->setEmailInput(QStringLiteral("d"));
            QVERIFY(model->canSubmit());
            model->setEmailInput(QStringLiteral("de"));
            QCOMPARE(spy.count(), 1); // notified only on change
            // The button's action exists only while sending is possible: it is there with text in
            // the field and gone once the field is empty.
            QVERIFY(model->actionButtonPress());
            model->setEmailInput(QString());
            QVERIFY(!model->canSubmit());
            QVERIFY(!model->actionButtonPress());
            // Two notifications in all: one for the first character, one for emptying the field.
            // Going from "d" to "de" adds none.
            QCOMPARE(spy.count(), 2);
        }
        // The shared state appears under its own property name in each model.
        QCOMPARE(recovery()->property("canRecover"), QVariant(false));
        QCOMPARE(requestEmail()->property("canResend"), QVariant(false));
    }

    void resetRequestSendsEmailAndCaptcha()
    {
        AccountRecoveryViewModel* model = recovery();
        QSignalSpy emailSpy(model, &AccountRecoveryViewModel::emailChanged);
        model->setEmailInput(QString::fromLatin1(kDemo));
        MIRVEX_AWAIT(r, model->recover());
        // The task has finished and carries no message, which is how success looks.
        QVERIFY(r->value && !*r->value);
        QCOMPARE(m_navigation->stack, (QStringList{"/", "/password-reset-sent"}));
        // The reset-sent screen shows the address just sent.
        QCOMPARE(model->email(), QString::fromLatin1(kDemo));
        // The address is announced once for the whole request, not once for setting the field and
        // again for sending.
        QCOMPARE(emailSpy.count(), 1);

        const QUrlQuery query = sentQuery(m_sim, "/api/v2/reset-password");
        // Fully decoded, since the @ may travel percent-encoded and would then not equal the plain
        // address.
        QCOMPARE(query.queryItemValue(QStringLiteral("email"), QUrl::FullyDecoded), QString::fromLatin1(kDemo));
        QCOMPARE(query.queryItemValue(QStringLiteral("captcha")),
                 QString::fromLatin1(AuthPlaceholders::recoveryCaptcha));

        // Leaving the screen forgets the address; the field starts empty next time.
        model->disposeView();
        QVERIFY(model->email().isEmpty());
        // The request must equal a newly made one, so no address or captcha is carried over to the
        // next visit.
        QCOMPARE(model->requestModel(), RecoverAccountRequest{});
        model->initView();
        QVERIFY(model->emailInput().isEmpty());
        QVERIFY(!model->canRecover());
    }

    void resendSendsEmailAndResend()
    {
        RequestEmailViewModel* model = requestEmail();
        model->setEmailInput(QString::fromLatin1(kDemo));
        MIRVEX_AWAIT(r, model->resend());
        QVERIFY(r->value && !*r->value);
        QCOMPARE(m_navigation->stack, (QStringList{"/", "/email-sent"}));
        const QUrlQuery query = sentQuery(m_sim, "/api/v2/verify");
        QCOMPARE(query.queryItemValue(QStringLiteral("email"), QUrl::FullyDecoded), QString::fromLatin1(kDemo));
        // The flag travels as the text "true" in the query, and the model keeps it in its request
        // as well.
        QCOMPARE(query.queryItemValue(QStringLiteral("resend")), QStringLiteral("true"));
        QVERIFY(model->requestModel().resend);

        model->disposeView();
        QCOMPARE(model->requestModel(), ResendCodeRequest{});
    }

    // A refused request completes with the exchange's message and opens no page.
    void refusedRequestReportsError_data()
    {
        QTest::addColumn<bool>("recover");
        QTest::addColumn<QString>("email");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("expected");
        // A status of 0 means no failure is planned, and the refusal is the exchange's normal
        // answer to a malformed address. With 400 the address is fine and the planned message must
        // come through.
        QTest::newRow("reset, bad address") << true << "not-an-email" << 0 << "A valid email is required";
        QTest::newRow("resend, bad address") << false << "not-an-email" << 0 << "A valid email is required";
        QTest::newRow("reset, refused") << true << kDemo << 400 << "Account is locked";
        QTest::newRow("resend, refused") << false << kDemo << 400 << "Account is locked";
    }
    void refusedRequestReportsError()
    {
        QFETCH(bool, recover);
        QFETCH(QString, email);
        QFETCH(int, status);
        QFETCH(QString, expected);
        // The failure is planned before the request starts and for the one path this row uses, as
        // it applies to the next call.
        if (status)
            m_sim.failNext(recover ? QStringLiteral("/api/v2/reset-password") : QStringLiteral("/api/v2/verify"),
                           status, R"({"message":"Account is locked"})");
        // The cast gives both branches a common type, which two unrelated derived pointers do not
        // have.
        EmailRequestViewModel* model = recover ? static_cast<EmailRequestViewModel*>(recovery()) : requestEmail();
        model->setEmailInput(email);
        MIRVEX_AWAIT(r, model->submit());
        QVERIFY(r->value);
        // A missing message becomes an empty string, so a request that wrongly succeeds fails the
        // comparison and nothing empty is dereferenced.
        QCOMPARE(r->value->value_or(QString()), expected);
        QCOMPARE(m_navigation->stack, QStringList{"/"});
    }

    // The help link drops a reset request still out: no page opens when its answer comes.
    void supportLinkCancelsReset()
    {
        m_sim.delayNext(QStringLiteral("/api/v2/reset-password"), 400);
        AccountRecoveryViewModel* model = recovery();
        model->setEmailInput(QString::fromLatin1(kDemo));
        // The request is started without waiting. The delayed answer keeps it pending long enough
        // for the link to be pressed.
        auto r = startTask(model->recover());
        QVERIFY(model->hasPendingOperation());
        model->contactSupport();
        QVERIFY(!model->hasPendingOperation());
        // The stack is looked at only after the task has ended, since a page opened late would
        // otherwise be missed.
        QTRY_VERIFY_WITH_TIMEOUT(r->done, 20000);
        QVERIFY(!r->error);
        // A dropped request ends without error and without message, just like a successful one.
        // Only the unchanged stack tells them apart.
        QVERIFY(r->value && !*r->value);
        QCOMPARE(m_navigation->stack, QStringList{"/"});
    }

    // A second press replaces the first request: only the newer one opens the next page.
    void newerRequestReplacesOlder()
    {
        // The delay hits the first request alone, so the second can be answered while the first is
        // still out.
        m_sim.delayNext(QStringLiteral("/api/v2/verify"), 400);
        RequestEmailViewModel* model = requestEmail();
        model->setEmailInput(QStringLiteral("first@mirvex.example"));
        auto first = startTask(model->resend());
        model->setEmailInput(QString::fromLatin1(kDemo));
        auto second = startTask(model->resend());
        QTRY_VERIFY_WITH_TIMEOUT(first->done && second->done, 20000);
        QVERIFY(first->value && !*first->value);
        QVERIFY(second->value && !*second->value);
        // One page for two presses. If the older request still counted, "/email-sent" would appear
        // twice.
        QCOMPARE(m_navigation->stack, (QStringList{"/", "/email-sent"}));
    }

    void newPasswordPair_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<bool>("can");
        // Two empty fields are equal but still not enough, so equality alone does not enable the
        // button.
        QTest::newRow("both empty") << ""
                                    << "" << false;
        QTest::newRow("different") << "Secret-123"
                                   << "Secret-124" << false;
        QTest::newRow("only password") << "Secret-123"
                                       << "" << false;
        QTest::newRow("equal") << "Secret-123"
                               << "Secret-123" << true;
    }
    void newPasswordPair()
    {
        QFETCH(QString, password);
        QFETCH(QString, confirmation);
        QFETCH(bool, can);
        SetNewPasswordViewModel* model = ProviderList::instance().get<SetNewPasswordViewModel>();
        model->initView();
        QSignalSpy spy(model, &SetNewPasswordViewModel::canSetNewPasswordChanged);
        model->setPassword(password);
        model->setConfirmPassword(confirmation);
        QCOMPARE(model->canSetNewPassword(), can);
        // For the equal pair the state turns on once, when the confirmation is set: after the
        // password alone the two still differ. The other rows never reach the enabled state and
        // send nothing.
        QCOMPARE(spy.count(), can ? 1 : 0);
        model->disposeView();
        QVERIFY(!model->canSetNewPassword());
        QVERIFY(model->password().isEmpty() && model->confirmPassword().isEmpty());
    }

    // The links under both screens go back to a page already in the stack, or make it the new root.
    void backLinks_data()
    {
        QTest::addColumn<QStringList>("stack");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QStringList>("expected");
        // The target is at the bottom, so both pages above it are removed.
        QTest::newRow("login in stack") << QStringList{"/login", "/account-recovery", "/password-reset-sent"}
                                        << "/login" << QStringList{"/login"};
        // The target is not in the stack, so the whole stack gives way to it and /login is gone as
        // well.
        QTest::newRow("signup missing") << QStringList{"/login", "/account-recovery"} << "/signup"
                                        << QStringList{"/signup"};
        QTest::newRow("signup in stack") << QStringList{"/signup", "/email-sent", "/request-email"} << "/signup"
                                         << QStringList{"/signup"};
    }
    void backLinks()
    {
        QFETCH(QStringList, stack);
        QFETCH(QString, target);
        QFETCH(QStringList, expected);
        NavigationManager* navigation = NavigationManager::instance();
        // Puts the real navigation manager in place of the fake one, as this test is about its
        // page list. The instance belongs to the process and not to the locator, hence the deleter
        // that does nothing: the default one would destroy it when the locator is reset.
        DI::locator().registerInstance<INavigationManager>(
            std::shared_ptr<INavigationManager>(navigation, [](INavigationManager*) {}));
        // The first page becomes the root and the others are put on top in order, so each row
        // needs at least one page.
        navigation->setInitialRoutePath(ScreenConfig{stack.constFirst()});
        for (qsizetype i = 1; i < stack.size(); ++i)
            navigation->setNewRoutePath(ScreenConfig{stack.at(i)});
        AuthNavigator links;
        links.popUntil(target);
        QStringList pages;
        for (const auto& page : navigation->pageList())
            pages << page.name;
        QCOMPARE(pages, expected);
        // The manager outlives this test, so it is set back to the login page and the row's stack
        // is not left behind.
        navigation->setInitialRoutePath(ScreenConfig::login());
    }

private:
    static AccountRecoveryViewModel* recovery() { return ProviderList::instance().get<AccountRecoveryViewModel>(); }
    static RequestEmailViewModel* requestEmail() { return ProviderList::instance().get<RequestEmailViewModel>(); }
};

MIRVEX_TEST(TestAccountRecovery)
#include "tst_account_recovery.moc"
