/*
 * Drives the verification view model through real requests to a simulator process and compares
 * both ends: what the simulator recorded and what the view model shows. The simulator starts once
 * for the whole class. A test then calls begin() to pick an edition and open a session, and
 * makeVm() to build the view model, in that order, because makeVm() uses the session's network.
 * User changes leave the view model through the callbacks set in makeVm() and reach both the home
 * view model and the view model itself. Simulator settings such as seeded banks must be posted
 * after begin(), which asks for a reset.
 */
#include "../../core/network/async_result.h"
#include "core/managers/di/di.h"
#include "features/home/service/home_service.h"
#include "features/home/store/account_store.h"
#include "features/home/store/catalogue_store.h"
#include "features/home/view_model/home_view_model.h"
#include "features/verification/service/verification_service.h"
#include "features/verification/view_model/phone_countdown.h"
#include "features/verification/view_model/verification_view_model.h"
#include "sim_test_session.h"
#include "test_base.h"
#include "test_registry.h"

#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

using namespace mirvex;
using namespace mirvex::test;

namespace {

// A missing key and a value that is not a string both give an empty QString, so a comparison with
// expected text fails as an ordinary mismatch instead of throwing.
QString memberText(const json::object& o, const char* key)
{
    const auto it = o.find(key);
    return it != o.end() && it->value().is_string() ? QString::fromStdString(std::string(it->value().as_string()))
                                                    : QString();
}

// A recorded call keeps its body as text, so it is parsed a second time here. It suits only calls
// that carried a JSON object; an empty or malformed body makes the parse throw.
json::object bodyOf(const json::object& call)
{
    return json::parse(std::string(call.at("body").as_string())).as_object();
}

PhoneNumber singapore()
{
    return PhoneNumber{QStringLiteral("SG"), QStringLiteral("+65"), QStringLiteral("81234567")};
}

} // namespace

// The verification steps against the simulated exchange's plug-in host: what the SMS, bank, identity and plug-in
// calls carry, and how the page's state follows their answers.
class TestVerificationSim : public TestBase
{
    Q_OBJECT

    SimTestSession m_s;
    // Zero means not known yet. initTestCase() fills it once the simulator runs, and begin()
    // writes it into the plug-in host setting.
    quint16 m_pluginPort = 0;
    // Shared with m_home. Tests read it to see that a change went beyond the view model's own copy
    // of the user.
    std::shared_ptr<AccountStore> m_account;
    std::unique_ptr<HomeViewModel> m_home;
    std::unique_ptr<VerificationViewModel> m_vm;
    // Addresses the view model asked to open, in order. init() empties it, so an entry belongs to
    // the current test.
    QStringList m_launched;

    // Returns false when the session cannot begin or the token cannot be stored, so callers wrap
    // it in QVERIFY. For "Orun" the settings text becomes APP_NAME=Orun plus a PLUGIN_HOST_ORUN
    // line with the local port; a name other than "Orun" or "Lumenfold" uses the
    // PLUGIN_HOST_MIRVEX key.
    bool begin(const QString& edition)
    {
        const QString host = edition == QLatin1String("Orun")        ? QStringLiteral("PLUGIN_HOST_ORUN")
                             : edition == QLatin1String("Lumenfold") ? QStringLiteral("PLUGIN_HOST_LUMENFOLD")
                                                                     : QStringLiteral("PLUGIN_HOST_MIRVEX");
        if (!m_s.begin(storeDir(), QStringLiteral("APP_NAME=%1\n%2=https://127.0.0.1:%3\n")
                                       .arg(edition, host, QString::number(m_pluginPort))))
            return false;
        (void)m_s.sim.request("POST", QStringLiteral("/__control/verification"), R"({"reset":true})");
        DI::locator().registerInstance<IHomeService>(std::make_shared<HomeService>(m_s.network));
        m_account = std::make_shared<AccountStore>();
        m_home = std::make_unique<HomeViewModel>(m_account, std::make_shared<CatalogueStore>());
        return m_s.storeToken();
    }

    // Without an argument the view model starts with a user that is present but has default
    // fields, not with no user. The returned pointer is borrowed: m_vm owns the object, and the
    // next makeVm() or cleanup() destroys it.
    VerificationViewModel* makeVm(std::optional<GetUserResponse> user = GetUserResponse{})
    {
        VerificationViewModel::Dependencies deps;
        deps.service = std::make_shared<VerificationService>(m_s.network);
        // The home view model gets the user first because the second call moves from it; the other
        // way round, the home side could receive an emptied value. m_vm is looked up when the
        // callback runs, by which time it has been assigned.
        deps.updateUser = [this](GetUserResponse u) {
            m_home->updateUser(u);
            m_vm->updateData(std::move(u));
        };
        // Nothing waits for the returned handle, which goes out of scope at once. A test that
        // reloads the user therefore has to poll for the request and for its result.
        deps.reloadUser = [this] {
            auto loading = m_home->getUser(true);
            Q_UNUSED(loading);
        };
        // Records the address and reports success, so no browser opens during a test run.
        deps.launch = [this](const QString& url) {
            m_launched.append(url);
            return true;
        };
        m_vm = std::make_unique<VerificationViewModel>(std::move(user), std::move(deps));
        m_vm->start();
        return m_vm.get();
    }

    // The argument is pasted unquoted into the request, so it must be a complete JSON array:
    // [{"id":"r1"}] becomes {"banks":[{"id":"r1"}]}.
    void seedBanks(const char* banks)
    {
        (void)m_s.sim.request("POST", QStringLiteral("/__control/verification"),
                              QByteArray(R"({"banks":)") + banks + '}');
    }

private Q_SLOTS:
    void initTestCase()
    {
        // This slot hides the base class slot of the same name, so the base setup runs only
        // because it is called here. The same holds for init() and cleanup().
        TestBase::initTestCase();
        QVERIFY(m_s.start());
        m_pluginPort = m_s.sim.pluginPort();
        QVERIFY(m_pluginPort != 0);
    }
    void init()
    {
        TestBase::init();
        m_launched.clear();
    }
    void cleanup()
    {
        // The view model goes first because its callbacks reach into m_home and its service holds
        // the session's network. Only then can the session end.
        m_vm.reset();
        m_home.reset();
        m_s.end();
        TestBase::cleanup();
    }

    // The SMS goes to "+65 81234567" (the "+" and the space arrive intact), the code check carries the number
    // without the space, and a wrong code keeps the form open for another try.
    void phoneStep()
    {
        QVERIFY(begin(QStringLiteral("Mirvex")));
        VerificationViewModel* vm = makeVm();
        // No number has been entered yet, so this is the country the edition starts with.
        QCOMPARE(vm->countryDisplayName(), QStringLiteral("Singapore (SG) [+65]"));
        vm->updateScreenType(VerificationScreenType::phone);
        vm->onPhoneChange(singapore());
        QCOMPARE(vm->completePhone(), QStringLiteral("+65 81234567"));
        QVERIFY(runTask(vm->sendSMS()));
        QVERIFY(vm->isActiveTimer());
        QVERIFY(!vm->errorText());
        const json::object sms = m_s.sim.lastCall(QStringLiteral("/plugins/sms/verify"));
        // FullyDecoded turns the percent codes back into "+" and a space. QUrlQuery leaves a bare
        // "+" as it is, so this check cannot tell an encoded plus from a raw one; the number the
        // simulator read is compared next for that reason.
        QCOMPARE(QUrlQuery(memberText(sms, "query")).queryItemValue(QStringLiteral("phone"), QUrl::FullyDecoded),
                 QStringLiteral("+65 81234567"));
        const json::object state =
            json::parse(m_s.sim.request("GET", QStringLiteral("/__control/verification")).toStdString()).as_object();
        QCOMPARE(memberText(state, "sms_phone"), QStringLiteral("+65 81234567"));

        vm->setSmsCode(QStringLiteral("000000"));
        QVERIFY(runTask(vm->submitPhone()));
        QCOMPARE(vm->errorTextValue(), QStringLiteral("Invalid code"));
        // The timer flag has to survive a wrong code, because submitting is refused once it
        // clears.
        QVERIFY(vm->isActiveTimer());
        QCOMPARE(vm->screenType(), VerificationScreenType::phone);

        vm->setSmsCode(QStringLiteral("123456"));
        QVERIFY(runTask(vm->submitPhone()));
        // Sending the SMS and checking the code use the same path, the first with the number in
        // the query and the second in a JSON body. lastCall() keeps only the latest, so it must be
        // read right after the step it should show.
        const json::object check = bodyOf(m_s.sim.lastCall(QStringLiteral("/plugins/sms/verify")));
        QCOMPARE(memberText(check, "phone"), QStringLiteral("+6581234567"));
        QCOMPARE(memberText(check, "code"), QStringLiteral("123456"));
        QCOMPARE(vm->screenType(), VerificationScreenType::general);
        QVERIFY(!vm->isActiveTimer());
        // The view model is not handed this store; the callbacks from makeVm() are the link. The
        // next line checks the view model's own copy.
        QCOMPARE(m_account->user()->phoneNumber, QStringLiteral("+6581234567"));
        QCOMPARE(vm->statusOf(int(VerificationType::phone)), int(VerifiedStatus::Verified));
    }

    // Any failure of the SMS request becomes the marker the form turns into "could not send to ...".
    void smsFailure()
    {
        QVERIFY(begin(QStringLiteral("Mirvex")));
        VerificationViewModel* vm = makeVm();
        vm->onPhoneChange(singapore());
        // Unlike the wrong code in phoneStep(), whose server message reaches the form unchanged,
        // the message given here is dropped in favour of the marker.
        m_s.sim.failNext(QStringLiteral("/plugins/sms/verify"), 400, R"({"message":"Invalid phone number"})");
        QVERIFY(runTask(vm->sendSMS()));
        QCOMPARE(vm->errorTextValue(), QStringLiteral("custom_error"));
        QVERIFY(!vm->isActiveTimer());
        QVERIFY(!vm->isSMSLoading());
    }

    // The countdown ends on the 61st tick: the flag that enables the code field and submit clears.
    void countdownAndCountry()
    {
        QVERIFY(begin(QStringLiteral("Mirvex")));
        VerificationViewModel* vm = makeVm();
        vm->updateScreenType(VerificationScreenType::phone);
        vm->onPhoneChange(singapore());
        QVERIFY(runTask(vm->sendSMS()));
        QVERIFY(vm->isActiveTimer());
        PhoneCountdown countdown;
        countdown.setViewModel(vm);
        countdown.start();
        QCOMPARE(countdown.secondsLeft(), 60);
        // Sixty ticks take the display from 60 to 0 with the flag still set, so 0 is shown for one
        // full tick before the next one ends the countdown.
        for (int i = 0; i < 60; ++i)
            countdown.tick();
        QCOMPARE(countdown.secondsLeft(), 0);
        QVERIFY(vm->isActiveTimer());
        countdown.tick();
        QVERIFY(!vm->isActiveTimer());
        QVERIFY(!countdown.running());
        // Submit is refused once the countdown has ended.
        const int checks = json::value_to<int>(m_s.sim.lastCall(QStringLiteral("/plugins/sms/verify")).at("count"));
        vm->setSmsCode(QStringLiteral("123456"));
        vm->submitPhoneAction();
        QVERIFY(!vm->phoneSubmitting());
        // "count" is the number of calls the path has received. An unchanged value shows that the
        // refusal happened before any request was sent.
        QCOMPARE(json::value_to<int>(m_s.sim.lastCall(QStringLiteral("/plugins/sms/verify")).at("count")), checks);

        // The same country keeps the fields; another one reports a change (the form empties them).
        QSignalSpy changed(vm, &VerificationViewModel::changed);
        // The return value says whether the country changed. "SG" is already selected, so the call
        // returns false and emits nothing.
        QVERIFY(!vm->setCountryCode(QStringLiteral("SG")));
        QCOMPARE(changed.count(), 0);
        QVERIFY(vm->setCountryCode(QStringLiteral("DE")));
        QCOMPARE(vm->countryCode(), QStringLiteral("DE"));
        // Leaving the phone form for the bank form resets the phone state to the edition's default.
        vm->updateScreenType(VerificationScreenType::bank);
        QCOMPARE(vm->countryCode(), QStringLiteral("SG"));
        QVERIFY(!vm->phoneNumber());
        QVERIFY(!vm->errorText());
    }

    // A bank submission answers the whole account list: the tiles follow it; a refused one changes nothing.
    void bankStep()
    {
        QVERIFY(begin(QStringLiteral("Orun")));
        GetUserResponse user;
        IDData id;
        id.status = 3;
        user.idData = id;
        BankAccount rejected;
        rejected.id = QStringLiteral("r1");
        rejected.status = 2;
        user.bankAccount = {rejected};
        // The simulator must hold the same "r1" as the local user. Its answer replaces the whole
        // list, so the later count of 2 is this account plus the submitted one.
        seedBanks(R"([{"id":"r1","status":2,"card_number":"6037991111111111","shaba_number":"IR-1"}])");
        VerificationViewModel* vm = makeVm(user);
        QCOMPARE(vm->statusOf(int(VerificationType::bank)), int(VerifiedStatus::Rejected));
        vm->updateScreenType(VerificationScreenType::bank);
        // In this edition the two general fields carry other data: the account name is sent as
        // card_number, and the account number as shaba_number with "IR-" put in front.
        vm->setAccountName(QStringLiteral("6037991234567890"));
        vm->setAccountNumber(QStringLiteral("123456789012345678901234567"));

        m_s.sim.failNext(QStringLiteral("/plugins/bank/user"), 400, R"({"message":"Invalid card or shaba number"})");
        // startTask() is used instead of runTask() because the result matters. The inner optional
        // holds the error text, and an empty one means success.
        auto refused = startTask(vm->submitBank());
        QTRY_VERIFY(refused->done);
        QCOMPARE(refused->value.value(), std::optional<QString>(QStringLiteral("Invalid card or shaba number")));
        QCOMPARE(vm->user()->bankAccount.size(), 1);
        QCOMPARE(vm->screenType(), VerificationScreenType::bank);

        // The injected failure applied to one call only. The fields are not set again, so this
        // also shows that a refusal keeps what was typed.
        auto sent = startTask(vm->submitBank());
        QTRY_VERIFY(sent->done);
        QCOMPARE(sent->value.value(), std::optional<QString>());
        const json::object body = bodyOf(m_s.sim.lastCall(QStringLiteral("/plugins/bank/user")));
        QCOMPARE(body.size(), 3u);
        QCOMPARE(memberText(body, "card_number"), QStringLiteral("6037991234567890"));
        QCOMPARE(memberText(body, "shaba_number"), QStringLiteral("IR-123456789012345678901234567"));
        QVERIFY(body.contains("bank_name"));
        QCOMPARE(vm->user()->bankAccount.size(), 2);
        // The list now holds a rejected account and a new one, and the pending one decides the
        // status shown.
        QCOMPARE(vm->statusOf(int(VerificationType::bank)), int(VerifiedStatus::Pending));
        QCOMPARE(vm->screenType(), VerificationScreenType::general);
        QCOMPARE(m_account->user()->bankAccount.size(), 2);
        // A pending account hides the step's button.
        QVERIFY(!vm->showsVerifyButton(int(VerificationType::bank)));
    }

    // Here the account type travels as "note", and the number is sent as typed, without a prefix.
    // Comparing the serialized body as a whole also catches extra members and a changed order.
    void bankStepOtherEdition()
    {
        QVERIFY(begin(QStringLiteral("Lumenfold")));
        VerificationViewModel* vm = makeVm();
        vm->setAccountType(QStringLiteral("checking"));
        vm->setBankName(QStringLiteral("Banco Popular"));
        vm->setAccountName(QStringLiteral("Ana Marte"));
        vm->setAccountNumber(QStringLiteral("0001-2222"));
        auto sent = startTask(vm->submitBank());
        QTRY_VERIFY(sent->done);
        const json::object body = bodyOf(m_s.sim.lastCall(QStringLiteral("/plugins/bank/user")));
        QCOMPARE(QString::fromStdString(json::serialize(body)),
                 QStringLiteral(R"({"note":"checking","bank_name":"Banco Popular","account_name":"Ana Marte",)"
                                R"("account_number":"0001-2222"})"));
        QCOMPARE(vm->bankAccounts().size(), 1);
    }

    // The identity page opens in the browser, the question follows, and its "okay" fetches the user again.
    void identityCheck()
    {
        QVERIFY(begin(QStringLiteral("Mirvex")));
        VerificationViewModel* vm = makeVm();
        vm->setPageShown(true);
        // The spy has to exist before the check starts, or an early signal would be lost.
        QSignalSpy asked(vm, &VerificationViewModel::identityQuestionRequested);
        QVERIFY(runTask(vm->startIdentityCheck()));
        QCOMPARE(m_launched, QStringList{QStringLiteral("https://verify.sim-exchange.test/kyc/session-7f3a")});
        // wait() counts only signals that arrive after it is called, so the question must come
        // after the task has finished. The 30 seconds are an upper limit, not a delay.
        QVERIFY(asked.wait(30000));
        const int before = json::value_to<int>(m_s.sim.lastCall(QStringLiteral("/api/v2/user")).at("count"));
        vm->reloadUser();
        QTRY_COMPARE(json::value_to<int>(m_s.sim.lastCall(QStringLiteral("/api/v2/user")).at("count")), before + 1);
        // The simulator counts the request before its answer has travelled back, so the stored
        // user needs a poll of its own.
        QTRY_VERIFY(m_account->user().has_value());
    }

    // An identity address that is not a web page is not opened, and no question follows.
    void identityAddressNotWeb_data()
    {
        // Each row runs as a separate test with its own init() and cleanup(). The addresses go
        // into a JSON string unescaped, so a new row must not contain quotes or backslashes.
        QTest::addColumn<QString>("url");
        QTest::newRow("file") << "file:///etc/passwd";
        QTest::newRow("javascript") << "javascript:alert(1)";
        QTest::newRow("mail") << "mailto:a@b.test";
    }
    void identityAddressNotWeb()
    {
        QFETCH(QString, url);
        QVERIFY(begin(QStringLiteral("Mirvex")));
        (void)m_s.sim.request("POST", QStringLiteral("/__control/verification"),
                              QByteArray(R"({"kyc_url":")") + url.toUtf8() + "\"}");
        VerificationViewModel* vm = makeVm();
        vm->setPageShown(true);
        QSignalSpy asked(vm, &VerificationViewModel::identityQuestionRequested);
        QVERIFY(runTask(vm->startIdentityCheck()));
        QVERIFY(m_launched.isEmpty());
        // The loading flag must clear on this path too, otherwise the step would stay busy after a
        // refused address.
        QVERIFY(!vm->identityLoading());
        QCOMPARE(asked.count(), 0);
    }

    // The Lumenfold edition builds the address from the public plug-in record, fetched without the token.
    void matiAddress()
    {
        QVERIFY(begin(QStringLiteral("Lumenfold")));
        GetUserResponse user;
        user.id = 42;
        VerificationViewModel* vm = makeVm(user);
        auto url = startTask(vm->verifyIdentityURL());
        QTRY_VERIFY(url->done);
        // The outer optional is filled when the task ends and the inner one when an address could
        // be built. Both are checked before the double dereference below.
        QVERIFY(url->value && *url->value);
        const QUrl address(**url->value);
        const QUrlQuery query(address);
        QCOMPARE(query.queryItemValue(QStringLiteral("merchantToken")), QStringLiteral("sim-merchant-5c1d"));
        QCOMPARE(query.queryItemValue(QStringLiteral("flowId")), QStringLiteral("sim-flow-91ab"));
        // The user id 42 set above comes back inside a small JSON object, which is percent-encoded
        // in the address and therefore decoded before comparing.
        QCOMPARE(query.queryItemValue(QStringLiteral("metadata"), QUrl::FullyDecoded),
                 QStringLiteral(R"({"user_id":42})"));
        QCOMPARE(query.queryItemValue(QStringLiteral("color")), QStringLiteral("505DED"));
        const json::object call = m_s.sim.lastCall(QStringLiteral("/plugins"));
        // begin() has stored a token, so a missing header means this call left it out, not that
        // there was none to send.
        QVERIFY(!call.at("headers").as_object().contains("authorization"));
        QCOMPARE(memberText(call, "query"), QStringLiteral("name=mati"));
    }
};

MIRVEX_TEST(TestVerificationSim)
#include "tst_verification_sim.moc"
