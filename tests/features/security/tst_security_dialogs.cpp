/*
 * Drives the dialogs for API keys, emailed codes, account deletion and session revoking as a user
 * would, against a simulated exchange. A test starts a dialog as a task, waits for its items by
 * name, types and clicks, then compares the task's value with the view models, the exchange's own
 * state and the log. Test and dialog share their view models through ProviderList, so a name or
 * code set on vm() is the one the dialog works with. The exchange is started once, and the
 * security setup is repeated around each test.
 */
#include "security_fixture.h"

#include "features/history/history_registration.h"
#include "features/history/view_model/history_view_model.h"
#include "features/home/store/account_store.h"
#include "features/referral/referral_registration.h"
#include "features/referral/view_model/referral_view_model.h"
#include "features/security/view/security_dialogs.h"
#include "features/security/view_model/security_view_model.h"
#include "test_registry.h"

#include <QQuickItem>
#include <QQuickWindow>

using namespace mirvex;
using namespace mirvex::test;

namespace {

// Writing the text property alone is not taken as an edit here: _applyEdit is invoked by name
// afterwards to pass the text on. The field must already exist, so callers first wait for it with
// QTRY_VERIFY.
void setFieldText(QQuickItem* field, const QString& text)
{
    QQuickItem* input = field->property("input").value<QQuickItem*>();
    input->setProperty("text", text);
    QMetaObject::invokeMethod(field, "_applyEdit");
}

// A missing item counts as disabled. A negated check therefore also holds before the dialog is
// built, which is why the tests wait for one of its fields first. isEnabled also takes disabled
// parents into account.
bool enabled(QQuickItem* action)
{
    return action && action->isEnabled();
}

} // namespace

// API keys, sessions and the account deletion gate against the simulated exchange.
class TestSecurityDialogs : public SecurityFixture
{
    Q_OBJECT

    static SecurityViewModel* vm() { return ProviderList::instance().get<SecurityViewModel>(); }
    // Reads the exchange's state anew at each call, so call it after the mail has been sent rather
    // than keeping an earlier result.
    QString mailedCode() { return QString::fromStdString(std::string(exchangeState().at("email_code").as_string())); }

private Q_SLOTS:
    // If the exchange does not start, QVERIFY fails here and Qt Test runs none of the test
    // functions.
    void initTestCase()
    {
        TestBase::initTestCase();
        QVERIFY(startExchange());
    }
    // Runs before each test function and again before each data row, so rows do not inherit keys
    // or typed text from one another. The base comes first here and last in cleanup.
    void init()
    {
        TestBase::init();
        setUpSecurity();
    }
    void cleanup()
    {
        tearDownSecurity();
        TestBase::cleanup();
    }

    // Create: the generate button follows the name; then the mailed code, the request, and the key with its secret
    // once; the log never shows them.
    void createShowsTheSecretOnce()
    {
        // Declared before the tasks, so it is destroyed after them when the test returns.
        DialogFixture f;
        QVERIFY2(f.ready(), qPrintable(f.error()));
        // startTask does not block. The dialog runs on the event loop while the test goes on, and
        // done and value are polled later.
        auto generate = startTask(SecurityDialogs::generateApiKey());
        QTRY_VERIFY(f.item("nameField"));
        QVERIFY(!enabled(f.item("generateAction")));
        setFieldText(f.item("nameField"), QStringLiteral("trading bot"));
        QTRY_VERIFY(enabled(f.item("generateAction")));
        QCOMPARE(vm()->apiName(), QStringLiteral("trading bot"));
        f.builder->closeTopDialog();
        QTRY_VERIFY(generate->done);
        QVERIFY(!*generate->value);
        QVERIFY(vm()->apiName().isEmpty()); // not generated: the name goes

        // The codes dialog has no name field in this flow: the name comes from the view model. It
        // was emptied when the first dialog closed, so it is set again here.
        vm()->setApiName(QStringLiteral("trading bot"));
        MIRVEX_AWAIT(listed, vm()->getTokens());
        MIRVEX_AWAIT(sent, vm()->sendEmailCode());
        // The awaited value is an optional failure text, so an empty one means success.
        QVERIFY(!sent->value->has_value());
        auto done = startTask(SecurityDialogs::apiKeySecurityCodes(ApiKeySecurityTypes::create));
        QTRY_VERIFY(f.item("emailCodeField"));
        // The item exists but is hidden, so it can be asked for isVisible without a wait of its
        // own.
        QVERIFY(!f.item("otpInput")->isVisible()); // two-factor authentication is off
        QVERIFY(!enabled(f.item("sendAction")));
        const QString code = mailedCode();
        QVERIFY(!code.isEmpty());
        setFieldText(f.item("emailCodeField"), code);
        QTRY_VERIFY(enabled(f.item("sendAction")));
        f.click(f.item("sendAction"));

        QTRY_VERIFY(f.item("secretBox"));
        // One open dialog means the key dialog has taken the place of the codes dialog and is not
        // stacked on top of it.
        QCOMPARE(f.builder->openDialogs(), 1);
        const QString key = f.item("keyBox")->property("code").toString();
        const QString secret = f.item("secretBox")->property("code").toString();
        QVERIFY(key.startsWith(QLatin1String("mxk_")));
        QVERIFY(secret.startsWith(QLatin1String("mxs_")) && secret.size() > 20);
        QCOMPARE(vm()->apiKeys().size(), 1);
        QCOMPARE(*vm()->apiKeys().first().name, QStringLiteral("trading bot"));
        // A successful create uses up both inputs, so a second key needs a new name and a new
        // code.
        QVERIFY(vm()->apiName().isEmpty() && vm()->emailCode().isEmpty());
        QVERIFY(!f.grabber().grab(QStringLiteral("api_key_created")).isEmpty());

        // Finds the row flagged isNew and returns its secret. The fallback text makes a missing
        // row fail the comparison with a readable message instead of looking like an empty secret.
        const auto newRowSecret = [this] {
            for (const QVariant& row : vm()->keyRows()) {
                if (row.toMap().value(QStringLiteral("isNew")).toBool())
                    return row.toMap().value(QStringLiteral("secret")).toString();
            }
            return QStringLiteral("no new row");
        };
        QCOMPARE(newRowSecret(), secret);

        f.click(f.item("closeAction"));
        QTRY_VERIFY(done->done);
        QVERIFY(*done->value);
        // The key itself stays readable after closing; it is the secret that is dropped.
        QCOMPARE(vm()->lastKey(), key);
        // Once the dialog that shows it has closed, the secret is masked everywhere, the new row included.
        QVERIFY(vm()->lastSecret().isEmpty());
        QVERIFY(vm()->apiKeys().first().secret != secret);
        // The mask keeps three characters and adds eight asterisks, so a secret starting with mxs_
        // is shown as mxs********.
        QCOMPARE(newRowSecret(), secret.left(3) + QStringLiteral("********"));
        // Proves that the request did reach the log. Without it the two checks below would also
        // pass on an empty log.
        QVERIFY(logText().contains(QLatin1String("/user/token")));
        QVERIFY(!logText().contains(secret));
        QVERIFY(!logText().contains(key));
    }

    // While the create request runs, neither a tap outside nor Esc nor the close mark closes the codes dialog;
    // the exchange's refusal then shows its failure and no key dialog opens.
    void codesDialogStaysWhileItsRequestRuns()
    {
        DialogFixture f;
        QVERIFY2(f.ready(), qPrintable(f.error()));
        vm()->setApiName(QStringLiteral("trading bot"));
        MIRVEX_AWAIT(sent, vm()->sendEmailCode());
        auto done = startTask(SecurityDialogs::apiKeySecurityCodes(ApiKeySecurityTypes::create));
        QTRY_VERIFY(f.item("emailCodeField"));
        // The button asks only for a filled code here; whether the code is right is decided by the
        // exchange.
        setFieldText(f.item("emailCodeField"), QStringLiteral("mx1-WRONG"));
        QTRY_VERIFY(enabled(f.item("sendAction")));
        // Has to be set before the click. The held-back answer gives the three attempts to close
        // the dialog time to happen while the request is still running.
        m_sim.delayNext(QStringLiteral("/api/v2/user/token"), 1500);
        // QPointer turns null if the route is destroyed, so the checks below fail cleanly instead
        // of reading a dead object.
        QPointer<DialogRoute> route = f.builder->topRoute();
        f.click(f.item("sendAction"));
        // The attempts to close must wait for this state, otherwise they could reach the dialog
        // before the request has begun.
        QTRY_VERIFY(route && route->isConfirming());
        f.tapBarrier();
        QTest::keyClick(f.window(), Qt::Key_Escape);
        // The mark may be absent or hidden while the request runs, and then there is nothing to
        // click.
        if (QQuickItem* mark = f.item("closeMark"); mark && mark->isVisible())
            f.click(mark);
        QVERIFY(route && route->isOpen());
        QVERIFY(!done->done);

        QTRY_VERIFY(done->done);
        // A refusal ends the task with false, the same value as closing the dialog; the message
        // dialog is what tells the two apart.
        QVERIFY(!*done->value);
        QTRY_VERIFY(f.item("messageText"));
        QVERIFY(f.item("messageText")->property("text").toString().contains(QLatin1String("Invalid email code")));
        QVERIFY(!f.item("secretBox"));
        QVERIFY(vm()->apiKeys().isEmpty());
    }

    // A sign-out, and a record of another user, leave nothing of the last account in the security, two-factor and
    // referral view models.
    void accountViewModelsForgetTheAccount_data()
    {
        QTest::addColumn<bool>("signOut");
        QTest::newRow("sign-out") << true;
        QTest::newRow("another user") << false;
    }
    void accountViewModelsForgetTheAccount()
    {
        QFETCH(bool, signOut);
        // The new store is registered and the old view models are dropped before the features are
        // registered again, so the view models fetched below are created with this store in place.
        auto account = std::make_shared<AccountStore>();
        DI::locator().registerInstance<AccountStore>(account);
        ProviderList::instance().clear();
        registerSecurityFeature(DI::locator());
        registerReferralFeature(DI::locator());
        // The first user has to be set before anything is loaded, since a change of user later on
        // is what empties the view models.
        GetUserResponse first;
        first.id = 1;
        first.email = QStringLiteral("demo@mirvex.example");
        account->setUser(first);

        MIRVEX_AWAIT(sent, vm()->sendEmailCode());
        vm()->setApiName(QStringLiteral("reader"));
        vm()->setEmailCode(mailedCode());
        MIRVEX_AWAIT(created, vm()->createToken());
        QVERIFY(!created->value->has_value());
        MIRVEX_AWAIT(sessions, vm()->getSessions());
        MIRVEX_AWAIT(secret, twoFa()->requestOTP());
        auto* referral = ProviderList::instance().get<ReferralViewModel>();
        MIRVEX_AWAIT(codes, referral->loadCodes());
        // These four checks show that there is something to forget. Without them the empty state
        // at the end would prove nothing.
        QCOMPARE(vm()->apiKeys().size(), 1);
        QVERIFY(vm()->sessionCount() > 0);
        QVERIFY(!twoFa()->secret().isEmpty());
        QVERIFY(referral->codes().has_value());

        // The same user's record again resets nothing.
        GetUserResponse same = first;
        // The id stays 1 and only the name differs, so an updated profile must not be taken for a
        // change of account.
        same.fullName = QStringLiteral("Demo");
        account->setUser(same);
        QCOMPARE(vm()->apiKeys().size(), 1);

        if (signOut) {
            account->reset();
        } else {
            GetUserResponse other;
            other.id = 2;
            other.email = QStringLiteral("other@mirvex.example");
            account->setUser(other);
        }
        // Checked without waiting: the view models must be empty by the time setUser or reset
        // returns.
        QVERIFY(vm()->apiKeys().isEmpty());
        QCOMPARE(vm()->sessionCount(), 0);
        QVERIFY(vm()->apiName().isEmpty() && vm()->emailCode().isEmpty());
        QVERIFY(twoFa()->secret().isEmpty());
        QVERIFY(!referral->codes().has_value());
    }

    // A codes dialog still open when the page's view model goes ends without touching it.
    void aDialogOutlivingItsPageEndsWithoutIt()
    {
        DialogFixture f;
        QVERIFY2(f.ready(), qPrintable(f.error()));
        auto done = startTask(SecurityDialogs::apiKeySecurityCodes(ApiKeySecurityTypes::create));
        QTRY_VERIFY(f.item("emailCodeField"));
        ProviderList::instance().clear();
        // Objects released with deleteLater go only when their deferred delete event is handled.
        // Sending those events now makes sure the view model is gone before the dialog closes.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        f.builder->closeTopDialog();
        QTRY_VERIFY(done->done);
        QVERIFY(!*done->value);
    }

    // Update and revoke go through the codes dialog without the copy step; a wrong code shows the failure.
    void updateAndRevoke()
    {
        DialogFixture f;
        QVERIFY2(f.ready(), qPrintable(f.error()));
        // The key is made through the view model, without a dialog, because this test needs just
        // its id.
        MIRVEX_AWAIT(sent, vm()->sendEmailCode());
        vm()->setApiName(QStringLiteral("reader"));
        vm()->setEmailCode(mailedCode());
        MIRVEX_AWAIT(created, vm()->createToken());
        QVERIFY(!created->value->has_value());
        // Clears the secret left by the create, so that the empty lastSecret checked after the
        // update shows that the update brought none back.
        vm()->forgetLastSecret();
        const qint64 id = *vm()->apiKeys().first().id;

        MIRVEX_AWAIT(mailed, vm()->sendEmailCode());
        auto update = startTask(SecurityDialogs::apiKeySecurityCodes(ApiKeySecurityTypes::update, id));
        QTRY_VERIFY(f.item("emailCodeField"));
        setFieldText(f.item("emailCodeField"), mailedCode());
        QTRY_VERIFY(enabled(f.item("sendAction")));
        f.click(f.item("sendAction"));
        QTRY_VERIFY(update->done);
        QVERIFY(*update->value);
        QCOMPARE(f.builder->openDialogs(), 0); // no copy step
        QVERIFY(vm()->lastSecret().isEmpty());
        // The masked form keeps mxs but not the underscore, so this search finds a whole secret
        // and is not set off by a masked one.
        QVERIFY(!logText().contains(QLatin1String("mxs_")));

        auto revoke = startTask(SecurityDialogs::revokeApiKey(id));
        QTRY_VERIFY(f.item("deleteAction"));
        f.click(f.item("deleteAction"));
        // The task ends with the confirmation, before the key is revoked. The codes dialog follows
        // on its own, so the rest is awaited through the open dialogs and the key's flag.
        QTRY_VERIFY(revoke->done);
        QTRY_VERIFY(f.item("emailCodeField"));
        setFieldText(f.item("emailCodeField"), mailedCode());
        QTRY_VERIFY(enabled(f.item("sendAction")));
        f.click(f.item("sendAction"));
        QTRY_COMPARE(f.builder->openDialogs(), 0);
        // A revoked key stays in apiKeys with its flag set, so first() is still valid here.
        QTRY_VERIFY(*vm()->apiKeys().first().revoked);
    }

    // With two-factor authentication on, five code digits keep the button disabled.
    void codesNeedSixDigitsWithTwoFactor()
    {
        // Set before the dialog opens, so that it comes up with the code input visible.
        account->otp = true;
        DialogFixture f;
        QVERIFY2(f.ready(), qPrintable(f.error()));
        // No key is created in this test. The id is just passed along, as the dialog is closed
        // before anything is sent.
        auto codes = startTask(SecurityDialogs::apiKeySecurityCodes(ApiKeySecurityTypes::update, 1));
        QTRY_VERIFY(f.item("emailCodeField"));
        QVERIFY(f.item("otpInput")->isVisible());
        setFieldText(f.item("emailCodeField"), QStringLiteral("mx1-ABC"));
        // The email code is already filled in, so the digit count alone decides: five keep the
        // button disabled, six enable it.
        vm()->setOtpCode(QStringLiteral("12345"));
        QVERIFY(!enabled(f.item("sendAction")));
        vm()->setOtpCode(QStringLiteral("123456"));
        QTRY_VERIFY(enabled(f.item("sendAction")));
        f.builder->closeTopDialog();
        QTRY_VERIFY(codes->done);
        QVERIFY(vm()->otpCode().isEmpty()); // the codes go with the dialog
    }

    // The phrase is compared exactly. Trimming the text would let the two blank rows through, and
    // ignoring case would let the lower case row through.
    void deleteGate_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("open");
        QTest::newRow("exact") << "I UNDERSTAND" << true;
        QTest::newRow("lower case") << "i understand" << false;
        QTest::newRow("trailing blank") << "I UNDERSTAND " << false;
        QTest::newRow("leading blank") << " I UNDERSTAND" << false;
        QTest::newRow("one letter short") << "I UNDERSTAN" << false;
    }
    void deleteGate()
    {
        QFETCH(QString, typed);
        QFETCH(bool, open);
        DialogFixture f;
        QVERIFY2(f.ready(), qPrintable(f.error()));
        auto gate = startTask(SecurityDialogs::confirmAccountDelete());
        QTRY_VERIFY(f.item("confirmField"));
        QVERIFY(!enabled(f.item("deleteAction")));
        setFieldText(f.item("confirmField"), typed);
        QTRY_COMPARE(enabled(f.item("deleteAction")), open);
        f.builder->closeTopDialog();
        QTRY_VERIFY(gate->done);
        // A second opening starts closed whatever was typed before.
        auto again = startTask(SecurityDialogs::confirmAccountDelete());
        QTRY_VERIFY(f.item("confirmField"));
        QVERIFY(!enabled(f.item("deleteAction")));
        f.builder->closeTopDialog();
        QTRY_VERIFY(again->done);
    }

    // The exact phrase, the mailed code, and the account is gone.
    void deleteAccount()
    {
        DialogFixture f;
        QVERIFY2(f.ready(), qPrintable(f.error()));
        auto gate = startTask(SecurityDialogs::confirmAccountDelete());
        QTRY_VERIFY(f.item("confirmField"));
        setFieldText(f.item("confirmField"), QStringLiteral("I UNDERSTAND"));
        QTRY_VERIFY(enabled(f.item("deleteAction")));
        f.click(f.item("deleteAction"));
        QTRY_VERIFY(gate->done);
        // The value is false although the phrase was accepted, so it does not tell whether the
        // account was deleted. The deletion goes on in the codes dialog.
        QVERIFY(!*gate->value);
        QTRY_VERIFY(f.item("emailCodeField"));
        setFieldText(f.item("emailCodeField"), mailedCode());
        QTRY_VERIFY(enabled(f.item("sendAction")));
        f.click(f.item("sendAction"));
        QTRY_COMPARE(f.builder->openDialogs(), 0);
        // Needs no wait, since the dialogs close after the exchange has carried out the deletion.
        QVERIFY(exchangeState().at("account_deleted").as_bool());
    }

    // The dialog revokes through the history view model, which holds the session list the page shows.
    void revokeSessionRemovesIt()
    {
        // The setup shared by the other tests does not rely on this feature, so it is registered
        // here, before its view model is asked for.
        registerHistoryFeature(DI::locator());
        HistoryViewModel* history = ProviderList::instance().get<HistoryViewModel>();
        history->setType(HistoryListType::sessions);
        MIRVEX_AWAIT(loaded, history->getSessions());
        QCOMPARE(history->sessions().size(), 3);
        DialogFixture f;
        QVERIFY2(f.ready(), qPrintable(f.error()));
        // Going back must leave the list alone: three sessions before and three after.
        auto back = startTask(SecurityDialogs::revokeSession(302));
        QTRY_VERIFY(f.item("backAction"));
        f.click(f.item("backAction"));
        QTRY_VERIFY(back->done);
        QCOMPARE(history->sessions().size(), 3);

        auto revoke = startTask(SecurityDialogs::revokeSession(302));
        QTRY_VERIFY(f.item("confirmAction"));
        f.click(f.item("confirmAction"));
        QTRY_VERIFY(revoke->done);
        // The value is false after a successful revoke too; the list going from 3 to 2 is what
        // shows the outcome.
        QVERIFY(!*revoke->value);
        QCOMPARE(history->sessions().size(), 2);
        for (const SessionData& s : history->sessions())
            QVERIFY(*s.id != 302);
        // The checks are repeated once the sessions count as loaded, which would catch a refresh
        // that brings session 302 back.
        QTRY_VERIFY(history->loaded(HistoryViewModel::Kind::sessions));
        QCOMPARE(history->sessions().size(), 2);
        QCOMPARE(history->count(HistoryViewModel::Kind::sessions), 2);
    }
};

// The class uses Q_OBJECT inside a .cpp file, so the moc file must be included below, after the
// class definition.
MIRVEX_TEST(TestSecurityDialogs)
#include "tst_security_dialogs.moc"
