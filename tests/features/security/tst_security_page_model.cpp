/*
 * Checks the state behind the security page by calling the view model, the code owners and the
 * page actions directly, with no dialog opened. Key edits go into a working copy, are sent by
 * updateToken with an emailed code, and then match the saved list again; the page's rows are read
 * from keyRows. What reached the exchange is read back from its state and from its record of the
 * last call to a path. Calls that return a task are awaited, while submitOtp and the page actions
 * give no result, so their effects are polled.
 */
#include "security_fixture.h"

#include "features/home/store/account_store.h"
#include "features/security/view/security_page_actions.h"
#include "features/security/view_model/security_view_model.h"
#include "test_registry.h"

using namespace mirvex;
using namespace mirvex::test;

// The security page's state against the simulated exchange: two-factor switch, password change, the API keys'
// list, working copy and saves, and the checks of the page's fields.
class TestSecurityPageModel : public SecurityFixture
{
    Q_OBJECT

    static SecurityViewModel* vm() { return ProviderList::instance().get<SecurityViewModel>(); }
    // The code has to be handed over with setEmailCode before the call that needs it. A successful
    // save empties it, so the next change needs a new one.
    QString mailedCode() { return QString::fromStdString(std::string(exchangeState().at("email_code").as_string())); }
    // Asks the exchange for its record of one path: how often it was called, and the method and
    // body of the last call. The body is itself JSON text and has to be parsed a second time. A
    // path not yet called has a count of 0.
    json::object lastCall(const QString& path)
    {
        return json::parse(m_sim.request("GET", QStringLiteral("/__control/last?path=") + path).toStdString())
            .as_object();
    }
    // The plural path is the list. Creating and updating a key use /user/token, so they do not add
    // to this count.
    std::int64_t tokenFetches() { return lastCall(QStringLiteral("/api/v2/user/tokens")).at("count").as_int64(); }
    // Picks the object that takes the code for one kind of dialog. For the password change that
    // object is the view model itself.
    static IOtpCodeOwner* owner(OtpDialogTypes type) { return DI::getI<IOtpOwnerResolver>()->owner(type); }

    // A key made through the exchange, as the generate and codes dialogs would.
    void createKey(const QString& name)
    {
        // createToken takes no arguments: it reads the name and the code from the view model, so
        // both must be set first.
        MIRVEX_AWAIT(sent, vm()->sendEmailCode());
        vm()->setApiName(name);
        vm()->setEmailCode(mailedCode());
        MIRVEX_AWAIT(created, vm()->createToken());
        QVERIFY(!created->value->has_value());
    }
private Q_SLOTS:
    // One exchange serves the whole class, yet the tests count password changes and list fetches
    // from zero. They depend on the setup in init for that starting state.
    void initTestCase()
    {
        TestBase::initTestCase();
        QVERIFY(startExchange());
    }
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

    // With two-factor on, a wrong code gives the code's error and empties it for both the switch-off and the
    // password change; the right code changes the password and empties the fields, then switches it off.
    void twoFactorCodeFlows()
    {
        IOtpCodeOwner* enable = owner(OtpDialogTypes::enableOtp);
        // The secret has to be requested before a code can switch two-factor on.
        MIRVEX_AWAIT(secret, twoFa()->requestOTP());
        // Set by property name, because the owner hands out a general object and not a particular
        // view model type.
        enable->otpObject()->setProperty("otpCode", QStringLiteral("123456"));
        enable->submitOtp();
        QTRY_VERIFY(exchangeState().at("otp_enabled").as_bool());
        // The exchange changes first and the local account record follows with the answer, so each
        // is waited for separately.
        QTRY_VERIFY(account->otp);
        QVERIFY(vm()->otpEnabled());

        vm()->setCurrentPassword(QStringLiteral("Old-pass1"));
        vm()->setNewPassword(QStringLiteral("New-pass22"));
        vm()->setRepeatPassword(QStringLiteral("New-pass22"));
        QCOMPARE(vm()->filledPasswordCount(), 3);
        QVERIFY(vm()->passwordFormValid());
        IOtpCodeOwner* change = owner(OtpDialogTypes::changePassword);
        QCOMPARE(change->otpObject(), vm());
        // Any filled code gets sent; the exchange accepts 123456 and refuses this one.
        vm()->setOtpCode(QStringLiteral("654321"));
        change->submitOtp();
        QTRY_VERIFY(vm()->otpError());
        QCOMPARE(vm()->otpErrorMessage(), QStringLiteral("Invalid OTP Code"));
        QVERIFY(vm()->otpCode().isEmpty());
        QCOMPARE(exchangeState().at("password_changes").as_int64(), 0);
        // The refusal empties the code but keeps the three passwords, so just the code has to be
        // typed again.
        QCOMPARE(vm()->filledPasswordCount(), 3);

        vm()->setOtpCode(QStringLiteral("123456"));
        QVERIFY(!vm()->otpError()); // typing again clears the error
        change->submitOtp();
        QTRY_COMPARE(exchangeState().at("password_changes").as_int64(), 1);
        // The exchange counts the change before its answer arrives, and the fields are emptied on
        // the answer, hence a second wait.
        QTRY_COMPARE(vm()->filledPasswordCount(), 0);
        QVERIFY(vm()->newPassword().isEmpty());
        const json::object body =
            json::parse(std::string(lastCall(QStringLiteral("/api/v2/user/change-password")).at("body").as_string()))
                .as_object();
        QCOMPARE(body.at("old_password").as_string(), "Old-pass1");
        QCOMPARE(body.at("new_password").as_string(), "New-pass22");
        QCOMPARE(body.at("otp_code").as_string(), "123456");
        // The repeated password is compared locally and is not part of the request.
        QVERIFY(!body.contains("new_password_repeat"));

        IOtpCodeOwner* disable = owner(OtpDialogTypes::disableOtp);
        vm()->setOtpCode(QStringLiteral("111111"));
        disable->submitOtp();
        QTRY_VERIFY(vm()->otpError());
        QVERIFY(vm()->otpCode().isEmpty());
        // A refused code must leave two-factor on in the local record as well.
        QVERIFY(account->otp);
        vm()->setOtpCode(QStringLiteral("123456"));
        disable->submitOtp();
        // Once the local record is off the exchange must be off already, so the next check needs
        // no wait.
        QTRY_VERIFY(!account->otp);
        QVERIFY(!exchangeState().at("otp_enabled").as_bool());
        QVERIFY(!logText().contains(QLatin1String("New-pass22")));
    }

    // Without two-factor the page's button changes the password at once and empties the fields too; a form that
    // does not validate sends nothing.
    void passwordWithoutTwoFactor()
    {
        // The new password equals the current one, which makes the form invalid although the
        // repeat matches.
        vm()->setCurrentPassword(QStringLiteral("Same-pass1"));
        vm()->setNewPassword(QStringLiteral("Same-pass1"));
        vm()->setRepeatPassword(QStringLiteral("Same-pass1"));
        SecurityPageActions::changePassword(); // refused before anything is sent
        QCOMPARE(lastCall(QStringLiteral("/api/v2/user/change-password")).at("count").as_int64(), 0);

        // The current password is left in place, since the refused attempt did not empty the
        // fields. Replacing the other two is enough to make the form valid.
        vm()->setNewPassword(QStringLiteral("Other-pass2"));
        vm()->setRepeatPassword(QStringLiteral("Other-pass2"));
        SecurityPageActions::changePassword();
        QTRY_COMPARE(exchangeState().at("password_changes").as_int64(), 1);
        QTRY_COMPARE(vm()->filledPasswordCount(), 0);
        // The field must be absent, not sent as an empty string, when two-factor is off.
        QVERIFY(
            !json::parse(std::string(lastCall(QStringLiteral("/api/v2/user/change-password")).at("body").as_string()))
                 .as_object()
                 .contains("otp_code"));
    }

    // The last column is the exact message, a name starting with VALIDATIONS where the wording is
    // not fixed, or empty for a valid form.
    void passwordRows_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("fresh");
        QTest::addColumn<QString>("repeat");
        QTest::addColumn<QString>("repeatError");
        const QString same = QStringLiteral("New password must be different from previous password.");
        QTest::newRow("all three equal") << "Abcdef12"
                                         << "Abcdef12"
                                         << "Abcdef12" << same;
        QTest::newRow("case-only difference") << "Abcdef12"
                                              << "Newpass12"
                                              << "NEWPASS12"
                                              << "VALIDATIONS_PASSWORDS_DONT_MATCH";
        QTest::newRow("valid") << "Abcdef12"
                               << "Newpass12"
                               << "Newpass12"
                               << "";
        // newpass12 and Newpass12 count as different passwords, so this form is valid.
        QTest::newRow("current differs by case only") << "newpass12"
                                                      << "Newpass12"
                                                      << "Newpass12"
                                                      << "";
    }
    // The repeat row compares exactly: a case-only difference from the new password is a mismatch, from the
    // current one a different password.
    void passwordRows()
    {
        QFETCH(QString, current);
        QFETCH(QString, fresh);
        QFETCH(QString, repeat);
        QFETCH(QString, repeatError);
        vm()->setCurrentPassword(current);
        vm()->setNewPassword(fresh);
        vm()->setRepeatPassword(repeat);
        // Index 0 is the current password, 1 the new one and 2 the repeat. Even with all three
        // equal, the error is reported on the repeat row and the first two stay without one.
        QVERIFY(vm()->passwordError(0).isEmpty());
        QVERIFY(vm()->passwordError(1).isEmpty());
        const QString error = vm()->passwordError(2);
        // For a named message it is enough that some error is shown and that it is not the one
        // about a different password. The other rows compare the whole text.
        if (repeatError.startsWith(QLatin1String("VALIDATIONS")))
            QVERIFY2(!error.isEmpty() && !error.contains(QLatin1String("different")), qPrintable(error));
        else
            QCOMPARE(error, repeatError);
        // The form is valid exactly when the repeat row is expected to have no error, as all rows
        // fill the three fields.
        QCOMPARE(vm()->passwordFormValid(), repeatError.isEmpty());
    }

    // Create: the whole secret only in the created key and its row during this visit; the list keeps the masked
    // form; one fetch per visit; a new visit masks it.
    void createdKeyAndFetchesPerVisit()
    {
        SecurityPageActions::pageOpened();
        SecurityPageActions::selectTab(2);
        // The flag separates a list that was loaded and is empty from one not loaded yet; the rows
        // alone look the same in both cases.
        QTRY_VERIFY(vm()->fetchedApiKeys());
        QVERIFY(vm()->keyRows().isEmpty());
        QCOMPARE(tokenFetches(), 1);
        // Leaving the tab, coming back, selecting it twice and asking for the list directly must
        // all be served from the first fetch.
        SecurityPageActions::selectTab(1);
        SecurityPageActions::selectTab(2);
        SecurityPageActions::selectTab(2);
        MIRVEX_AWAIT(loadedAlready, vm()->getTokens());
        QCOMPARE(tokenFetches(), 1);

        createKey(QStringLiteral("bot"));
        const QString secret = vm()->lastSecret();
        QVERIFY(secret.startsWith(QLatin1String("mxs_")));
        QCOMPARE(vm()->apiKeys().size(), 1);
        // The list gets the masked form at once, for example mxs********, while lastSecret still
        // holds the whole value.
        QCOMPARE(*vm()->apiKeys().first().secret, secret.left(3) + QStringLiteral("********"));
        QVariantMap row = vm()->keyRows().first().toMap();
        QVERIFY(row.value(QStringLiteral("isNew")).toBool());
        // The row of the new key shows the whole secret from the created key, not the masked one
        // from the list.
        QCOMPARE(row.value(QStringLiteral("secret")).toString(), secret);

        // Closing the page ends the visit: the secret is dropped, the tab goes back to 0 and the
        // next visit fetches the list again.
        SecurityPageActions::pageClosed();
        QVERIFY(vm()->lastSecret().isEmpty());
        QCOMPARE(vm()->tabIndex(), 0);
        SecurityPageActions::pageOpened();
        SecurityPageActions::selectTab(2);
        QTRY_COMPARE(tokenFetches(), 2);
        QTRY_VERIFY(vm()->fetchedApiKeys());
        row = vm()->keyRows().first().toMap();
        QVERIFY(!row.value(QStringLiteral("isNew")).toBool());
        // The mask keeps the first three characters, so the search is for the rest of the secret,
        // from the fourth character on.
        QVERIFY(!row.value(QStringLiteral("secret")).toString().contains(secret.mid(3)));
        QVERIFY(!logText().contains(secret));
    }

    // Edits live in the working copy until saved; the PUT carries the permissions and the allow-list; closing a
    // row drops unsaved edits; revoking removes the row.
    void editSaveAndRevoke()
    {
        createKey(QStringLiteral("reader"));
        const qint64 id = *vm()->apiKeys().first().id;
        QVERIFY(!vm()->keyEdited(id));
        vm()->setPermission(id, QStringLiteral("trade"), true);
        vm()->setWhitelisting(id, true);
        // Tried on purpose before there is an address: the request to allow withdrawal is ignored,
        // even with the allow-list switched on.
        vm()->setPermission(id, QStringLiteral("withdraw"), true);
        QVERIFY(!*vm()->apiKeyData().first().canWithdraw); // no trusted address yet
        QVERIFY(vm()->addIpChecked(id, QStringLiteral("10.0.0.1")));
        QVERIFY(vm()->addIpChecked(id, QStringLiteral("010.001.000.001")));
        vm()->setPermission(id, QStringLiteral("withdraw"), true);
        QVERIFY(vm()->keyEdited(id));
        QVERIFY(!*vm()->apiKeys().first().canTrade); // the saved list is untouched

        // Closing the row drops the edits.
        vm()->setDefaultApiData(id);
        QVERIFY(!vm()->keyEdited(id));
        // The edits are made again with one address instead of two. The single address in the
        // request below then also proves that the dropped ones were not sent.
        vm()->setPermission(id, QStringLiteral("trade"), true);
        vm()->setWhitelisting(id, true);
        QVERIFY(vm()->addIpChecked(id, QStringLiteral("10.0.0.1")));
        // Must come last: it has no effect without an address, and adding an address turns it off
        // again.
        vm()->setPermission(id, QStringLiteral("withdraw"), true);

        MIRVEX_AWAIT(mailed, vm()->sendEmailCode());
        vm()->setEmailCode(mailedCode());
        MIRVEX_AWAIT(saved, vm()->updateToken(id));
        // On failure the text from the exchange becomes the test's message.
        QVERIFY2(!saved->value->has_value(), qPrintable(saved->value->value_or(QString())));
        const json::object body =
            json::parse(std::string(lastCall(QStringLiteral("/api/v2/user/token")).at("body").as_string())).as_object();
        // Create and update share this path, so the method shows that the record is of the update
        // and not of the earlier create.
        QCOMPARE(lastCall(QStringLiteral("/api/v2/user/token")).at("method").as_string(), "PUT");
        QCOMPARE(body.at("name").as_string(), "reader");
        QCOMPARE(body.at("token_id").as_int64(), id);
        const json::object permissions = body.at("permissions").as_object();
        QVERIFY(permissions.at("can_read").as_bool());
        QVERIFY(permissions.at("can_trade").as_bool());
        QVERIFY(permissions.at("can_withdraw").as_bool());
        QVERIFY(body.at("whitelisting_enabled").as_bool());
        QCOMPARE(body.at("whitelisted_ips").as_array().size(), 1u);
        QCOMPARE(body.at("whitelisted_ips").as_array().at(0).as_string(), "10.0.0.1");
        // Saving brings the saved list level with the working copy, so nothing counts as edited
        // any more.
        QVERIFY(!vm()->keyEdited(id));
        QVERIFY(vm()->emailCode().isEmpty());

        MIRVEX_AWAIT(again, vm()->sendEmailCode());
        vm()->setEmailCode(mailedCode());
        MIRVEX_AWAIT(revoked, vm()->revokeToken(id));
        QVERIFY(!revoked->value->has_value());
        // The key stays in the list marked as revoked, while keyRows leaves it out. Code that
        // walks apiKeys has to expect revoked entries.
        QVERIFY(*vm()->apiKeys().first().revoked);
        QVERIFY(vm()->keyRows().isEmpty());
    }

    void ipField_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error");
        QTest::newRow("part above 255") << "10.0.0.256"
                                        << "Please enter a valid ip";
        QTest::newRow("too short") << "1.1"
                                   << "Must be longer than or equal to 4 characters";
        QTest::newRow("already listed") << "192.0.2.1"
                                        << "IP is already added.";
        QTest::newRow("leading zeros") << "010.001.000.001"
                                       << "";
    }
    // A refused address adds nothing and leaves withdrawal as it was; an added one turns it off, as does a
    // removal and the switch to any address.
    void ipField()
    {
        QFETCH(QString, text);
        QFETCH(QString, error);
        createKey(QStringLiteral("ips"));
        const qint64 id = *vm()->apiKeys().first().id;
        // The starting point for each row is one listed address with withdrawal on, so that both a
        // change and the lack of one can be seen.
        vm()->setWhitelisting(id, true);
        QVERIFY(vm()->addIpChecked(id, QStringLiteral("192.0.2.1")));
        vm()->setPermission(id, QStringLiteral("withdraw"), true);
        QVERIFY(*vm()->apiKeyData().first().canWithdraw);

        // Has to be asked before adding, because an accepted address would be reported as already
        // added afterwards.
        QCOMPARE(vm()->ipError(id, text), error);
        QCOMPARE(vm()->addIpChecked(id, text), error.isEmpty());
        QCOMPARE(vm()->apiKeyData().first().whitelistedIps.size(), error.isEmpty() ? 2 : 1);
        QCOMPARE(*vm()->apiKeyData().first().canWithdraw, !error.isEmpty());
        if (error.isEmpty())
            QCOMPARE(vm()->apiKeyData().first().whitelistedIps.last(), text); // stored as typed

        // Switched on again so that the removal is what turns it off. In the accepted row an
        // address is still listed after the removal, and withdrawal goes off all the same.
        vm()->setPermission(id, QStringLiteral("withdraw"), true);
        vm()->removeIp(id, QStringLiteral("192.0.2.1"));
        QVERIFY(!*vm()->apiKeyData().first().canWithdraw);
        // In the refused rows the removal has left the list empty, and withdrawal cannot be
        // switched on without an address.
        vm()->addIpChecked(id, QStringLiteral("192.0.2.9"));
        vm()->setPermission(id, QStringLiteral("withdraw"), true);
        vm()->setWhitelisting(id, false);
        QVERIFY(!*vm()->apiKeyData().first().canWithdraw);
    }

    // A sign-out empties the key cache, its working copy and the created key with its secret.
    void signOutEmptiesTheKeys()
    {
        auto store = std::make_shared<AccountStore>();
        DI::locator().registerInstance<AccountStore>(store);
        // Drops the view models made during setup, so that the next one is created with the new
        // store in place.
        ProviderList::instance().clear();
        registerSecurityFeature(DI::locator());
        GetUserResponse user;
        user.id = 1;
        // The user is set before the key is made, so that this change of account cannot empty what
        // the test is about to check.
        store->setUser(user);
        createKey(QStringLiteral("gone"));
        // The page was not closed, so the secret is still whole and the sign-out is what has to
        // remove it.
        QVERIFY(!vm()->lastSecret().isEmpty());
        store->reset();
        QVERIFY(vm()->apiKeys().isEmpty());
        QVERIFY(vm()->apiKeyData().isEmpty());
        QVERIFY(!vm()->createdApiKey());
        QVERIFY(vm()->lastSecret().isEmpty());
        // If the flag stayed set, the next account's request for its keys would be taken as
        // already answered.
        QVERIFY(!vm()->fetchedApiKeys());
    }
};

MIRVEX_TEST(TestSecurityPageModel)
#include "tst_security_page_model.moc"
