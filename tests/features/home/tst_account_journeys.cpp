/*
 * Runs wallet, settings, verification, address book and security view models against a simulated
 * exchange and changes the signed-in account while their requests are under way. Each test starts
 * with alice signed in through a fresh AccountStore, which is also registered in the service
 * locator. A request is started without waiting, the account is switched or left alone, and only
 * then does the event loop run until the task ends. The same request with and without a switch
 * shows both that a late answer is dropped and that a timely one is applied.
 */
#include "../../core/navigation/fake_dialog_builder.h"
#include "../../core/network/async_result.h"
#include "core/managers/di/di.h"
#include "features/home/store/account_reset.h"
#include "features/home/store/account_store.h"
#include "features/security/service/security_service.h"
#include "features/security/view_model/security_view_model.h"
#include "features/settings/model/settings_options.h"
#include "features/settings/service/settings_service.h"
#include "features/settings/view_model/settings_view_model.h"
#include "features/verification/service/verification_service.h"
#include "features/verification/view_model/verification_view_model.h"
#include "features/wallet/service/wallet_service.h"
#include "features/wallet/view_model/address_book_view_model.h"
#include "features/wallet/view_model/balance_performance_view_model.h"
#include "features/wallet/view_model/wallet_view_model.h"
#include "sim_test_session.h"
#include "test_base.h"
#include "test_registry.h"

#include <QSignalSpy>
#include <QTest>

using namespace mirvex;
using namespace mirvex::test;

namespace {

// Only the id, email, username and language are set. The settings form is built from these
// settings, so they must be present: that case dereferences the optional.
GetUserResponse alice()
{
    GetUserResponse user;
    user.id = 1;
    user.email = QStringLiteral("alice@x.test");
    user.username = QStringLiteral("alice");
    Settings settings;
    settings.language = QStringLiteral("de");
    user.settings = settings;
    return user;
}

// The next user has no username and no settings of their own yet.
GetUserResponse bob()
{
    GetUserResponse user;
    user.id = 2;
    user.email = QStringLiteral("bob@x.test");
    return user;
}

} // namespace

// A starts an account request, signs out while it runs and B signs in before the answer lands: nothing of A may
// reach B's record or screens. Also what the account pages keep when the account changes.
class TestAccountJourneys : public TestBase
{
    Q_OBJECT

    SimTestSession m_s;
    quint16 m_pluginPort = 0;
    std::shared_ptr<AccountStore> m_account;

    // Has to be called before the request starts, so that the exchange already holds the answer
    // when the call comes in.
    void scriptAnswer(const char* path, json::object answer)
    {
        m_s.sim.script(json::object{{"path", path}, {"status", 200}, {"json", std::move(answer)}});
    }

    // A signs out and B signs in, with no turn of the event loop between: whatever A asked is still under way.
    void switchToBob()
    {
        // The sign-out comes first, so holders registered with resetWithAccount have let go of
        // alice before bob's record is in the store.
        m_account->reset();
        m_account->setLoggedIn(true);
        m_account->setUser(bob());
    }

    // The id alone would not show a leak, as an answer merged into bob's record would keep id 2.
    // So this also checks fields that bob() leaves empty and that an answer for alice could fill.
    [[nodiscard]] bool bobRecordIsClean() const
    {
        const auto& user = m_account->user();
        return user && user->id == 2 && user->wallet.isEmpty() && !user->phoneNumber && user->bankAccount.isEmpty() &&
               !user->username && !user->settings;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // This slot hides the base's slot of the same name, so the base's setup runs only because
        // it is called here. The same goes for init and cleanup.
        TestBase::initTestCase();
        QVERIFY(m_s.start());
        // Read once the exchange has started; init writes the port into the configuration of each
        // test.
        m_pluginPort = m_s.sim.pluginPort();
    }
    void init()
    {
        TestBase::init();
        QVERIFY(m_s.begin(storeDir(), QStringLiteral("APP_NAME=Mirvex\nPLUGIN_HOST_MIRVEX=https://127.0.0.1:%1\n")
                                          .arg(QString::number(m_pluginPort))));
        m_s.navigation->dialogs = std::make_shared<FakeDialogBuilder>();
        QVERIFY(m_s.storeToken());
        m_account = std::make_shared<AccountStore>();
        // The locator shares the test's own store, so code that looks the account up there sees
        // the same switch as the test. The API key case passes its view model neither store nor
        // service.
        DI::locator().registerInstance<AccountStore>(m_account);
        DI::locator().registerInstance<ISecurityService>(std::make_shared<SecurityService>(m_s.network));
        m_account->setLoggedIn(true);
        m_account->setUser(alice());
    }
    void cleanup()
    {
        // Undoes init in reverse: the test's own reference to the store goes first, then the
        // session, then the base.
        m_account.reset();
        m_s.end();
        TestBase::cleanup();
    }

    // Six features with two outcomes give twelve rows. The rows that keep the account guard
    // against a false pass: if no answer ever arrived, the switched rows alone would still
    // succeed.
    void lateAnswerStaysWithItsAccount_data()
    {
        QTest::addColumn<QString>("feature");
        QTest::addColumn<bool>("switched"); // false: the same account is still signed in when the answer lands
        for (const char* feature : {"deposit", "settings", "phone", "bank", "addressbook", "apikey"}) {
            QTest::addRow("%s, after a switch", feature) << QString::fromLatin1(feature) << true;
            QTest::addRow("%s, same account", feature) << QString::fromLatin1(feature) << false;
        }
    }
    void lateAnswerStaysWithItsAccount()
    {
        QFETCH(QString, feature);
        QFETCH(bool, switched);
        // Runs after the request has started and before the event loop is allowed to bring its
        // answer.
        const auto whileUnderWay = [&] {
            if (switched)
                switchToBob();
        };
        // Whether anything of A's answer was applied.
        bool applied = false;
        if (feature == QLatin1String("deposit")) {
            scriptAnswer("/api/v2/user/create-address", {{"address", "addr-of-alice"}});
            WalletViewModel::Dependencies deps;
            deps.service = std::make_shared<WalletService>(m_s.network);
            deps.account = m_account;
            WalletViewModel vm(alice(), std::move(deps));
            auto generating = startTask(vm.generateWallet());
            whileUnderWay();
            QTRY_VERIFY_WITH_TIMEOUT(generating->done, 30000);
            applied = !vm.depositAddresses().isEmpty();
        } else if (feature == QLatin1String("settings")) {
            // Collects each user the view model hands over to be applied; after a switch it must
            // stay empty.
            QList<GetUserResponse> users;
            SettingsViewModel::Dependencies deps;
            deps.service = std::make_shared<SettingsService>(m_s.network);
            deps.applyUser = [&users](const GetUserResponse& user) { users.append(user); };
            SettingsViewModel vm(deps, *alice().settings, QStringLiteral("alice"), alice());
            // Ties the form to the account, so that switchToBob runs resetAccount on it while the
            // save is still waiting.
            resetWithAccount(*m_account, &vm, [&vm] { vm.resetAccount(); });
            // The spy is connected before the save starts, so no finish can be missed.
            QSignalSpy finished(&vm, &SettingsViewModel::saveFinished);
            vm.saveSection(SettingsOptions::Chat);
            whileUnderWay();
            if (switched) {
                // The save never finishes for B: wait for the answers to land on the exchange's side.
                QTRY_VERIFY_WITH_TIMEOUT(!vm.isBusy(), 30000);
                // The form was built with alice's name; after the reset neither the saved name nor
                // its user may still carry it.
                QCOMPARE(vm.savedUsername(), QString());
                QVERIFY(!vm.user().username);
            } else {
                QVERIFY(finished.wait(30000));
            }
            applied = !users.isEmpty() || !finished.isEmpty();
        } else if (feature == QLatin1String("phone") || feature == QLatin1String("bank")) {
            const bool phone = feature == QLatin1String("phone");
            scriptAnswer(phone ? "/plugins/sms/verify" : "/plugins/bank/user",
                         {{"message", "ok"}, {"data", {{"list", json::array{{{"bank_name", "Alice Bank"}}}}}}});
            QList<GetUserResponse> written;
            VerificationViewModel::Dependencies deps;
            deps.service = std::make_shared<VerificationService>(m_s.network);
            // Writes through to the real store, so an answer that slips past the view model shows
            // up twice: in the list and in bob's record.
            deps.updateUser = [this, &written](GetUserResponse user) {
                written.append(user);
                m_account->setUser(std::move(user));
            };
            VerificationViewModel vm(alice(), std::move(deps));
            // Phone and bank inputs are both filled in, so one setup serves either submit.
            vm.onPhoneChange(PhoneNumber{QStringLiteral("SG"), QStringLiteral("+65"), QStringLiteral("81234567")});
            vm.setSmsCode(QStringLiteral("123456"));
            vm.setBankName(QStringLiteral("Alice Bank"));
            vm.setAccountName(QStringLiteral("Alice"));
            vm.setAccountNumber(QStringLiteral("12345678"));
            if (phone) {
                auto submitting = startTask(vm.submitPhone());
                whileUnderWay();
                QTRY_VERIFY_WITH_TIMEOUT(submitting->done, 30000);
            } else {
                auto submitting = startTask(vm.submitBank());
                whileUnderWay();
                QTRY_VERIFY_WITH_TIMEOUT(submitting->done, 30000);
            }
            applied = !written.isEmpty();
        } else if (feature == QLatin1String("addressbook")) {
            AddressBookViewModel vm(
                AddressBookViewModel::Dependencies{std::make_shared<WalletService>(m_s.network), {}});
            vm.assignAddress(QStringLiteral("alice-address"));
            vm.assignLabel(QStringLiteral("alice"));
            auto saving = startTask(vm.createAddress());
            whileUnderWay();
            QTRY_VERIFY_WITH_TIMEOUT(saving->done, 30000);
            // After a switch only the load went out: A's edit is never sent on B's session.
            const json::object call = m_s.sim.lastCall(QStringLiteral("/api/v2/user/addressbook"));
            // The method of the last call to this path tells whether the edit went out: POST means
            // it did.
            const bool sent =
                QString::fromStdString(std::string(call.at("method").as_string())) == QLatin1String("POST");
            // Any one sign counts as applied: the edit was sent, the book was loaded, or the task
            // reported true. The value is checked for presence before it is read.
            applied = sent || vm.loaded() || (saving->value && *saving->value);
        } else {
            scriptAnswer("/api/v2/user/token",
                         {{"id", 9001}, {"name", "alice key"}, {"key", "mxk_alice"}, {"secret", "mxs_alice"}});
            SecurityViewModel vm(nullptr);
            vm.setApiName(QStringLiteral("alice key"));
            auto creating = startTask(vm.createToken());
            whileUnderWay();
            QTRY_VERIFY_WITH_TIMEOUT(creating->done, 30000);
            // A dropped answer is no success for the dialog either.
            QVERIFY(creating->value);
            // The task's result is an optional that stays empty on success. So it has no value for
            // the same account and must have one after a switch.
            QCOMPARE(creating->value->has_value(), switched);
            applied = !vm.lastSecret().isEmpty() || !vm.lastKey().isEmpty();
        }
        // Checks both directions: a stale answer must leave no trace, and a current one must leave
        // some.
        QCOMPARE(applied, !switched);
        if (switched)
            QVERIFY(bobRecordIsClean());
    }

    void accountPagesForgetTheLastAccount_data()
    {
        QTest::addColumn<bool>("signOut"); // false: B's record replaces A's without a sign-out
        QTest::newRow("sign-out") << true;
        QTest::newRow("another user") << false;
    }
    // Loads both pages as alice, changes the account with a period request still open, and checks
    // that neither page shows anything of hers, even after that request ends.
    void accountPagesForgetTheLastAccount()
    {
        QFETCH(bool, signOut);
        AddressBookViewModel book(AddressBookViewModel::Dependencies{std::make_shared<WalletService>(m_s.network), {}});
        resetWithAccount(*m_account, &book, [&book] { book.resetAccount(); });
        QVERIFY(runTask(book.getInitialData()));
        QVERIFY(book.loaded());

        BalancePerformanceViewModel::Dependencies deps;
        deps.service = std::make_shared<WalletService>(m_s.network);
        deps.isActive = [] { return true; };
        BalancePerformanceViewModel performance(std::move(deps));
        resetWithAccount(*m_account, &performance, [&performance] { performance.resetAccount(); });
        // Kept from before alice's choice, because the reset must bring the page back to this
        // period and not merely away from hers.
        const DateFilterOptions::Option firstPeriod = performance.dateFilter();
        QVERIFY(runTask(performance.getInitialData()));
        // Three days before the current selection, so the date is sure to differ from the one the
        // page chose itself.
        const QDateTime picked = performance.selectedDate().addDays(-3);
        QVERIFY(runTask(performance.getBalancePerformanceAtDate(picked)));
        // A switches the period; the account changes while its answers are under way.
        auto switching = startTask(performance.filterDate(DateFilterOptions::Option::ThreeMonths));

        // Without the sign-out, the change from id 1 to id 2 in setUser has to trigger the resets
        // by itself.
        if (signOut)
            m_account->reset();
        m_account->setUser(bob());

        // Checked before the event loop runs again, so the book must have been emptied during the
        // account change itself.
        QVERIFY(!book.loaded());
        QCOMPARE(book.totalCount(), 0);
        // The old request must have ended before the checks below; any earlier, they could pass
        // simply because its answer had not landed yet.
        QTRY_VERIFY_WITH_TIMEOUT(switching->done, 30000);
        QCOMPARE(performance.dateFilter(), firstPeriod);
        QVERIFY(performance.selectedDate() != picked);
        QVERIFY(performance.breakdownRows().isEmpty());
    }
};

MIRVEX_TEST(TestAccountJourneys)
#include "tst_account_journeys.moc"
