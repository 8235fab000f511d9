/*
 * Drives the wallet's services, view models and dialogs against a simulated exchange, then asks
 * the simulator what it received. A test starts with begin(), which opens a session for one
 * edition and makes m_service; tests that use the wallet's view model then call appWallet(), whose
 * registrations let the dialogs reach it. Control runs from a filled form or a clicked dialog
 * button through the service to the simulator. The checks read back from there: lastCall() shows a
 * request as it was sent, withdrawalsLogged() what was booked. Stores, service and session are
 * renewed for every test and data row, while the simulator keeps running.
 */
#include "../../core/network/async_result.h"
#include "../../core/widgets/dialog/dialog_fixture.h"
#include "core/managers/di/di.h"
#include "core/managers/network/failure_text.h"
#include "core/managers/network/retry_policy.h"
#include "core/providers/provider_list.h"
#include "core/widgets/dialog/otp_code_input.h"
#include "features/home/model/catalogue_lookups.h"
#include "features/home/service/home_service.h"
#include "features/home/store/account_store.h"
#include "features/home/store/catalogue_store.h"
#include "features/wallet/service/wallet_service.h"
#include "features/wallet/view/dialogs/deposit_dialogs.h"
#include "features/wallet/view/transfer_screen_state.h"
#include "features/wallet/view/wallet_dialogs.h"
#include "features/wallet/view_model/address_book_view_model.h"
#include "features/wallet/view_model/wallet_view_model.h"
#include "features/wallet/wallet_owners.h"
#include "sim_test_session.h"
#include "test_base.h"
#include "test_registry.h"

#include <QQuickItem>
#include <QTest>
#include <QUrlQuery>

#include <limits>

using namespace mirvex;
using namespace mirvex::test;

namespace {

// The simulator hands a request body over as text inside its own JSON answer, so the member is
// parsed a second time. It must exist and hold the text of a JSON object.
json::object parsedMember(const json::object& call, const char* member)
{
    return json::parse(std::string(call.at(member).as_string())).as_object();
}

// Takes a JSON string only; numbers such as "count" are read with to_number() instead.
QString textOf(const json::value& v)
{
    return QString::fromStdString(std::string(v.as_string()));
}

// A null network makes a fiat coin, and anything else a blockchain coin, whose networks are listed
// with commas, as in "eth,trx". The fees must be the text of a JSON object keyed by network; the
// default gives none.
ConstantCoin coin(qint64 id, const char* code, const char* network, const char* fees = "{}")
{
    ConstantCoin c;
    c.id = id;
    c.code = QString::fromLatin1(code);
    c.fullnameField = QString::fromLatin1(code).toUpper();
    c.incrementUnit = 0.01;
    c.min = 0.01;
    c.type = network ? QStringLiteral("blockchain") : QStringLiteral("fiat");
    if (network)
        c.network = QString::fromLatin1(network);
    c.withdrawalFees = json::parse(fees).as_object();
    return c;
}

} // namespace

// The wallet against the simulated exchange over TLS: what the exchange and the plug-in host receive, a
// withdrawal with two-factor authentication through the review and code dialogs, a failed withdrawal sent once, and
// a deposit address generated from its dialog.
class TestWalletSim : public TestBase
{
    Q_OBJECT

    SimTestSession m_s;
    // Read once in initTestCase() and written by begin() into the settings as the plug-in host's
    // address.
    quint16 m_pluginPort = 0;
    // Null until begin() has run, since it is built on the session's network; cleanup() lets go of
    // it.
    std::shared_ptr<WalletService> m_service;
    // Filled by init(). Tests pick coins by position (0 is usdt, 1 btc, 2 xrp), so a new coin
    // belongs at the end of the list there.
    std::shared_ptr<CatalogueStore> m_catalogue;
    std::shared_ptr<AccountStore> m_account;

    // Must come first in a test, inside QVERIFY: it reports failure by its result, as QVERIFY
    // itself returns without a value and cannot be used in a bool function. The edition "Orun"
    // sets PLUGIN_HOST_ORUN, any other name PLUGIN_HOST_MIRVEX. The simulated wallet is reset here
    // because the simulator is started once for the whole class, and bookings of an earlier test
    // would upset the counts of the next.
    bool begin(const QString& edition)
    {
        const QString host = edition == QLatin1String("Orun") ? QStringLiteral("PLUGIN_HOST_ORUN")
                                                              : QStringLiteral("PLUGIN_HOST_MIRVEX");
        if (!m_s.begin(storeDir(), QStringLiteral("APP_NAME=%1\n%2=https://127.0.0.1:%3\n")
                                       .arg(edition, host, QString::number(m_pluginPort))))
            return false;
        (void)m_s.sim.request("POST", QStringLiteral("/__control/wallet"), R"({"reset":true})");
        m_service = std::make_shared<WalletService>(m_s.network);
        return m_s.storeToken();
    }

    // The app's wallet: a provider entry the dialogs reach, on the simulated account.
    WalletViewModel* appWallet(bool otpEnabled)
    {
        // Needs begin() to have run, as m_service is null before it.
        DI::locator().registerInstance<IWalletService>(m_service);
        // One object answers for both the withdrawal review and the deposit dialogs, so the two
        // find the same wallet.
        auto owner = std::make_shared<WalletDialogOwner>();
        DI::locator().registerInstance<IWithdrawReviewOwner>(owner);
        DI::locator().registerInstance<IDepositWalletOwner>(owner);
        DI::locator().registerInstance<IOtpOwnerResolver>(std::make_shared<WalletOtpOwnerResolver>(nullptr));
        GetUserResponse user;
        user.otpEnabled = otpEnabled;
        WalletViewModel::Dependencies deps;
        deps.service = m_service;
        deps.catalogue = m_catalogue;
        deps.account = m_account;
        deps.settings = std::make_shared<MemorySettings>();
        deps.nativeCurrency = QStringLiteral("USDT");
        // The user and the dependencies are captured by value, so the factory does not depend on
        // the locals of this function. Tests borrow the pointer they get and never delete it;
        // cleanup() clears the list.
        ProviderList::instance().declare<WalletViewModel>([user, deps] { return new WalletViewModel(user, deps); });
        WalletViewModel* vm = ProviderList::instance().get<WalletViewModel>();
        // Balances are set by hand, not loaded from the simulator, which keeps its own. The
        // 11200.75 here is also the maximum the simulator gives for usdt, and
        // reviewWaitsForTheMaximum() relies on it.
        vm->updateWalletData({{QStringLiteral("usdt"), 12500.75, 11200.75}, {QStringLiteral("eth"), 3.25, 3.25}}, {});
        return vm;
    }

    // Expects usdt at position 0 with "eth" among its networks. Later checks count on the 10 typed
    // here: the simulator's maximum falls from 11200.75 to 11190.75, and editBehindTheReview()
    // types 10 again as the edit that changes nothing.
    void fillUsdtWithdrawal(WalletViewModel* vm)
    {
        vm->selectCoin(m_catalogue->coins().at(0), CoinOperationType::withdraw);
        vm->selectNetwork(QStringLiteral("eth"));
        vm->assignAddress(QStringLiteral("0x4f1c2b3a5d6e7f8091a2b3c4d5e6f708192a3b4c"));
        vm->assignAmount(QStringLiteral("10"));
    }

    // Asks the simulator over its control path, so the answer does not rest on what the view model
    // believes. It lists bookings, not requests: a withdrawal refused for a wrong code raises the
    // count in lastCall() but adds nothing here.
    json::array withdrawalsLogged()
    {
        const QByteArray state = m_s.sim.request("GET", QStringLiteral("/__control/wallet"));
        return json::parse(state.toStdString()).as_object().at("withdrawals").as_array();
    }

    // The named item holds the clickable button in a property. Null comes back while the dialog is
    // not there yet, which lets QTRY_VERIFY poll this until it appears.
    static QQuickItem* actionButton(DialogFixture& f, const char* name)
    {
        QQuickItem* action = f.item(name);
        return action ? action->property("actionButton").value<QQuickItem*>() : nullptr;
    }

private Q_SLOTS:
    // Hides the slot of the same name in TestBase, so the base has to be called by hand; init()
    // and cleanup() do the same.
    void initTestCase()
    {
        TestBase::initTestCase();
        QVERIFY(m_s.start());
        m_pluginPort = m_s.sim.pluginPort();
        QVERIFY(m_pluginPort != 0);
    }
    // Qt Test runs this before every test function and again before every data row, so no row sees
    // the catalogue or account of another.
    void init()
    {
        TestBase::init();
        m_catalogue = std::make_shared<CatalogueStore>();
        GetConstantsResponse constants;
        // The coins cover the cases the tests need: usdt has two networks and a fee charged in
        // another coin, xrp takes a tag, and dop and irt have no network, which makes them fiat.
        constants.coins = {coin(1, "usdt", "eth,trx", R"({"eth":{"value":0.02,"symbol":"eth"}})"),
                           coin(2, "btc", "btc"),
                           coin(3, "xrp", "xrp"),
                           coin(4, "dop", nullptr),
                           coin(5, "irt", nullptr),
                           coin(6, "eth", "eth")};
        m_catalogue->setConstants(constants);
        m_account = std::make_shared<AccountStore>();
    }
    // Runs after a failed check too. It goes from user to used: the view models first, then the
    // service they share, then the session whose network the service was built on.
    void cleanup()
    {
        ProviderList::instance().clear();
        m_service.reset();
        m_s.end();
        TestBase::cleanup();
    }

    // Bodies in the Part's key order as the exchange or the plug-in host reads them: no "otp_code" without a code,
    // the amount a JSON number, the national-currency fee a text.
    void requestBodies_data()
    {
        // An empty "network" leaves the form's network unset, and an empty "method" stands for
        // "Address". An empty "otp" must leave "otp_code" out of the body altogether.
        QTest::addColumn<QString>("edition");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("network");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("otp");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("body");
        QTest::newRow("crypto") << "Mirvex"
                                << "usdt"
                                << "eth"
                                << ""
                                << ""
                                << "/api/v2/user/request-withdrawal"
                                << R"({"currency":"usdt","amount":0.3,"address":"addr1","network":"eth"})";
        QTest::newRow("crypto with code")
            << "Mirvex"
            << "usdt"
            << "eth"
            << ""
            << "123456"
            << "/api/v2/user/request-withdrawal"
            << R"({"currency":"usdt","amount":0.3,"address":"addr1","network":"eth","otp_code":"123456"})";
        // The form still holds "addr1" and "eth" in this row; the e-mail method must put the
        // e-mail text in place of the address and "email" in place of the network.
        QTest::newRow("e-mail") << "Mirvex"
                                << "usdt"
                                << "eth"
                                << "form_fields_email_label"
                                << ""
                                << "/api/v2/user/request-withdrawal"
                                << R"({"currency":"usdt","amount":0.3,"address":"a@b.example","network":"email"})";
        // Address "addr1" and tag "4242" travel as one value joined by a colon.
        QTest::newRow("tag coin") << "Mirvex"
                                  << "xrp"
                                  << "xrp"
                                  << ""
                                  << ""
                                  << "/api/v2/user/request-withdrawal"
                                  << R"({"currency":"xrp","amount":0.3,"address":"addr1:4242","network":"xrp"})";
        // The bank account's id "11" fills three members at once, and the fee value 5 is written
        // as the text "5.0".
        QTest::newRow("dop") << "Mirvex"
                             << "dop"
                             << ""
                             << ""
                             << ""
                             << "/plugins/dop-fiat/withdraw"
                             << R"({"currency":"dop","amount":0.3,"address":"11","bank_id":"11","userbank":"11",)"
                                R"("fee":"5.0","withdrawal_type":"ach"})";
        // Same form as the dop row, but another coin and edition: the path differs and no
        // "withdrawal_type" is sent.
        QTest::newRow("orun") << "Orun"
                              << "irt"
                              << ""
                              << ""
                              << ""
                              << "/plugins/irt-fiat/request-withdrawal"
                              << R"({"currency":"irt","amount":0.3,"address":"11","bank_id":"11","userbank":"11",)"
                                 R"("fee":"5.0"})";
    }
    void requestBodies()
    {
        QFETCH(QString, edition);
        QFETCH(QString, code);
        QFETCH(QString, network);
        QFETCH(QString, method);
        QFETCH(QString, otp);
        QFETCH(QString, path);
        QFETCH(QString, body);
        QVERIFY(begin(edition));
        WithdrawalForm form;
        // The result is dereferenced unchecked, so a row's code must be one of the coins in
        // init().
        form.coin = *CoinListHelper::findCoin(m_catalogue->coins(), code);
        if (!network.isEmpty())
            form.network = network;
        form.method = method.isEmpty() ? QStringLiteral("Address") : method;
        // Address, tag, e-mail and bank data are filled in whatever the row is about, so the row
        // also proves that buildRequest() leaves out what its kind of withdrawal does not use.
        form.addressText = QStringLiteral("addr1");
        form.tagText = code == QLatin1String("xrp") ? QStringLiteral("4242") : QString();
        form.emailText = QStringLiteral("a@b.example");
        form.amountText = QStringLiteral("0.3");
        form.verificationLevel = 2;
        // The keys end in the verification level, 2 here as set above. Both fees are 5, so the
        // expected bodies do not tell which of the two was read.
        form.fiatMeta =
            json::parse(R"({"withdrawal_fee_2":{"value":5},"ach_withdrawal_fee_2":{"value":5}})").as_object();
        form.bankAccount = BankAccount::fromJson(json::parse(R"({"id":"11","status":3})").as_object());
        const WithdrawRequest request = WithdrawalRules::buildRequest(form, otp);
        const bool fiat = WithdrawalRules::isFiat(form);
        // Fiat requests go to the plug-in host and the others to the exchange, through two
        // different service calls that take the same request type.
        MIRVEX_AWAIT(answer, fiat ? m_service->withdrawFiat(request) : m_service->requestWithdraw(request));
        QVERIFY2(!answer->value->error(), qPrintable(failureText(answer->value->error())));
        const json::object call = m_s.sim.lastCall(path);
        // Four rows share the path of the crypto withdrawal and each expects a count of 1, so the
        // count has to start afresh with every session.
        QCOMPARE(call.at("count").to_number<int>(), 1);
        // Both sides are parsed and written out again, which evens out spacing and the spelling of
        // numbers. JSON objects keep the order of insertion, so the order of the keys is still
        // compared.
        QCOMPARE(QString::fromStdString(json::serialize(parsedMember(call, "body"))),
                 QString::fromStdString(json::serialize(json::parse(body.toStdString()))));
        QVERIFY(call.at("headers").as_object().contains("authorization"));
    }

    // Query values are percent-encoded and reach the exchange unchanged; an empty network is still sent to the
    // maximum, never to the address generation.
    void queries()
    {
        QVERIFY(begin(QStringLiteral("Mirvex")));
        // The network is chosen to break a query that is not encoded: a bare "&" would start a new
        // item "x", and the space and the plus sign are easily mistaken for one another.
        MIRVEX_AWAIT(max, m_service->maxWithdrawal(QStringLiteral("usdt"), QStringLiteral("eth&x=1 +")));
        QVERIFY(!max->value->error());
        const QUrlQuery sent(textOf(m_s.sim.lastCall(QStringLiteral("/api/v2/user/withdrawal/max")).at("query")));
        QCOMPARE(sent.queryItemValue(QStringLiteral("network"), QUrl::FullyDecoded), QStringLiteral("eth&x=1 +"));
        // Two items, the currency and the network; a third would mean the "&" had split the value.
        QCOMPARE(sent.queryItems().size(), 2);
        MIRVEX_AWAIT(empty, m_service->maxWithdrawal(QStringLiteral("usdt"), QString()));
        const QUrlQuery emptyNetwork(
            textOf(m_s.sim.lastCall(QStringLiteral("/api/v2/user/withdrawal/max")).at("query")));
        // queryItemValue() gives an empty text for a missing item as well, so presence has to be
        // checked on its own.
        QVERIFY(emptyNetwork.hasQueryItem(QStringLiteral("network")));
        QCOMPARE(emptyNetwork.queryItemValue(QStringLiteral("network")), QString());
        MIRVEX_AWAIT(address, m_service->generateWallet(QStringLiteral("btc"), QString()));
        QVERIFY(!address->value->error());
        // The whole query is compared, which shows that "network" is absent and not merely empty.
        QCOMPARE(textOf(m_s.sim.lastCall(QStringLiteral("/api/v2/user/create-address")).at("query")),
                 QStringLiteral("crypto=btc"));
        // An empty answer sets no limit.
        (void)m_s.sim.request("POST", QStringLiteral("/__control/wallet"),
                              R"({"empty_next":"/api/v2/user/withdrawal/max"})");
        MIRVEX_AWAIT(unlimited, m_service->maxWithdrawal(QStringLiteral("usdt"), QStringLiteral("eth")));
        // No limit is held as the largest double, so an amount can be compared with it like with
        // any other maximum.
        QCOMPARE(unlimited->value->data()->amount, std::numeric_limits<double>::max());
    }

    // Runs as "Orun" because the deposit goes to that edition's irt-fiat plug-in.
    void paymentIdsAndDeposits()
    {
        QVERIFY(begin(QStringLiteral("Orun")));
        MIRVEX_AWAIT(jibit, m_service->createJibitId());
        QVERIFY(jibit->value->data()->code->startsWith(QLatin1String("JIB-")));
        MIRVEX_AWAIT(deposit, m_service->depositFiat(DepositFiatRequest{Decimal(600000), std::nullopt}));
        QVERIFY(deposit->value->data()->redirectUrl);
        // Values that are not set are sent as null here, unlike the withdrawal's "otp_code", which
        // is left out when there is none.
        QCOMPARE(QString::fromStdString(json::serialize(
                     parsedMember(m_s.sim.lastCall(QStringLiteral("/plugins/irt-fiat/deposit-request")), "body"))),
                 QStringLiteral(R"({"amount":600000,"transaction_id":null,"bank":null,"type":null})"));
    }

    // Two-factor authentication: a wrong code keeps the code dialog open and empties it; the right one closes it,
    // the e-mail confirmation follows and the exchange holds exactly one withdrawal.
    void withdrawalWithTwoFactor()
    {
        QVERIFY(begin(QStringLiteral("Mirvex")));
        (void)m_s.sim.request("POST", QStringLiteral("/__control/wallet"),
                              R"({"otp_enabled":true,"otp_code":"654321"})");
        // The account says so itself, as the app reads it at sign-in.
        HomeService home(m_s.network);
        MIRVEX_AWAIT(user, home.getUser());
        QVERIFY(user->value->data());
        QCOMPARE(user->value->data()->otpEnabled, std::optional<bool>(true));
        WalletViewModel* vm = appWallet(true);
        fillUsdtWithdrawal(vm);
        QVERIFY(vm->isActiveWithdraw());
        DialogFixture f;
        QVERIFY2(f.ready(), qPrintable(f.error()));
        // The task is started and not awaited: it ends only after the dialogs are answered, and
        // the clicks that answer them come from this same function.
        auto review = startTask(WalletDialogs::withdrawReview());
        QTRY_VERIFY(actionButton(f, "confirmAction"));
        f.click(actionButton(f, "confirmAction"));
        QTRY_VERIFY(f.item("otpInput"));
        // "otpInput" is a wrapper; the control that takes the digits and holds the error is in its
        // "codeInput" property.
        auto* input = f.item("otpInput")->property("codeInput").value<OtpCodeInput*>();
        QVERIFY(input);
        // Entering all six digits submits the code; no button is pressed.
        input->edit(QStringLiteral("111111"));
        QTRY_VERIFY(input->hasError());
        QCOMPARE(input->code(), QString());
        QCOMPARE(input->errorMessage(), QStringLiteral("Invalid OTP Code"));
        // Still one dialog: the wrong code neither closed it nor put another on top.
        QCOMPARE(f.builder->openDialogs(), 1);
        QVERIFY(withdrawalsLogged().empty());

        input->edit(QStringLiteral("654321"));
        QTRY_VERIFY(f.item("okayAction"));
        // One again, now the notice in place of the code dialog.
        QCOMPARE(f.builder->openDialogs(), 1);
        QCOMPARE(withdrawalsLogged().size(), std::size_t(1));
        QCOMPARE(vm->otpCode(), QString());
        QVERIFY(!vm->otpError());
        // Two requests for one booking: 111111 was refused and 654321 accepted. The review itself
        // sent none, or the count would be 3.
        QCOMPARE(m_s.sim.lastCall(QStringLiteral("/api/v2/user/request-withdrawal")).at("count").to_number<int>(), 2);
        // The exchange booked it: ten fewer to withdraw.
        MIRVEX_AWAIT(max, m_service->maxWithdrawal(QStringLiteral("usdt"), QStringLiteral("eth")));
        // 11200.75 less the 10 withdrawn. The network fee does not show, since usdt on eth pays it
        // from the eth balance.
        QCOMPARE(max->value->data()->amount, 11190.75);
        f.click(actionButton(f, "okayAction"));
        QTRY_VERIFY(!vm->selectedCoin()); // the notice resets the form
        QTRY_VERIFY(review->done);
    }

    // Two-factor authentication turned on after the user was read: the review's request without a code is refused
    // for want of one, and the code dialog takes over, clean; the right code sends the withdrawal once.
    void twoFactorTurnedOnLater()
    {
        QVERIFY(begin(QStringLiteral("Mirvex")));
        // The wallet is built with two-factor authentication off before the simulator turns it on,
        // so the view model starts from an outdated user.
        WalletViewModel* vm = appWallet(false);
        (void)m_s.sim.request("POST", QStringLiteral("/__control/wallet"),
                              R"({"otp_enabled":true,"otp_code":"654321"})");
        fillUsdtWithdrawal(vm);
        DialogFixture f;
        QVERIFY2(f.ready(), qPrintable(f.error()));
        auto review = startTask(WalletDialogs::withdrawReview());
        QTRY_VERIFY(actionButton(f, "confirmAction"));
        f.click(actionButton(f, "confirmAction"));
        // Here the review ends, with true, before the code is entered. In
        // withdrawalWithTwoFactor() it is still waited for after the notice.
        QTRY_VERIFY(review->done);
        QVERIFY(*review->value);
        QTRY_VERIFY(f.item("otpInput"));
        QCOMPARE(f.builder->openDialogs(), 1);
        auto* input = f.item("otpInput")->property("codeInput").value<OtpCodeInput*>();
        QVERIFY(input);
        // A refusal for a missing code must not look like a wrong code, as the user has not typed
        // one yet.
        QVERIFY(!input->hasError());
        QVERIFY(withdrawalsLogged().empty());
        input->edit(QStringLiteral("654321"));
        QTRY_VERIFY(f.item("okayAction"));
        QCOMPARE(withdrawalsLogged().size(), std::size_t(1));
        f.click(actionButton(f, "okayAction"));
        QTRY_VERIFY(!vm->selectedCoin());
    }

    // The fee of the coin's network, in its own coin or another: a token on the eth network pays its fee in ETH,
    // which comes off the ETH balance, not off the token; a coin on its own network pays it on top of the amount.
    void withdrawalChargesTheNetworkFee_data()
    {
        QTest::addColumn<QString>("coin");
        QTest::addColumn<QString>("network");
        QTest::addColumn<QString>("feeCoin");
        QTest::newRow("fee in the network's coin") << "usdt"
                                                   << "eth"
                                                   << "eth";
        QTest::newRow("fee in the coin itself") << "eth"
                                                << "eth"
                                                << "eth";
    }
    void withdrawalChargesTheNetworkFee()
    {
        QFETCH(QString, coin);
        QFETCH(QString, network);
        QFETCH(QString, feeCoin);
        QVERIFY(begin(QStringLiteral("Mirvex")));
        // What may still leave a coin on the eth network (its own fee taken off).
        const auto maxOf = [this](const QString& code) {
            // Waits by hand because a lambda that returns a number cannot use checks that return
            // nothing. A timeout or a failed answer gives -1, which the check for more than 1
            // below turns into a test failure.
            auto answer = startTask(m_service->maxWithdrawal(code, QStringLiteral("eth")));
            (void)QTest::qWaitFor([&] { return answer->done; }, 20000);
            return answer->done && answer->value->data() ? answer->value->data()->amount : -1.0;
        };
        const double coinBefore = maxOf(coin);
        const double feeCoinBefore = maxOf(feeCoin);
        // Leaves room for the amount of 1 withdrawn below and rules out the -1 of a failed answer.
        QVERIFY(coinBefore > 1 && feeCoinBefore > 1);
        WithdrawRequest request;
        request.currency = coin;
        request.amount = Decimal(1);
        request.address = QStringLiteral("0x4f1c2b3a5d6e7f8091a2b3c4d5e6f708192a3b4c");
        request.network = network;
        MIRVEX_AWAIT(sent, m_service->requestWithdraw(request));
        QVERIFY(sent->value->data());
        // The fee is taken from the answer and compared with the booking, so the test does not fix
        // its size.
        const double fee = sent->value->data()->fee;
        QVERIFY(fee > 0);
        QCOMPARE(sent->value->data()->feeCoin, feeCoin);
        const json::array logged = withdrawalsLogged();
        QCOMPARE(logged.size(), std::size_t(1));
        QCOMPARE(logged.front().as_object().at("fee").to_number<double>(), fee);
        // With one coin, amount and fee both come off the same balance. With two, usdt falls by
        // exactly 1 and eth by the fee. The coin's own fee is already taken off both the earlier
        // and the later maximum, so it cancels out in the difference.
        if (coin == feeCoin) {
            QCOMPARE(maxOf(coin), coinBefore - 1 - fee);
        } else {
            QCOMPARE(maxOf(coin), coinBefore - 1);
            QCOMPARE(maxOf(feeCoin), feeCoinBefore - fee);
        }
    }

    // A server error on the withdrawal reaches the exchange once; the user is told it may have gone through.
    void failedWithdrawalIsSentOnce()
    {
        QVERIFY(begin(QStringLiteral("Mirvex")));
        WalletViewModel* vm = appWallet(false);
        fillUsdtWithdrawal(vm);
        m_s.sim.failNext(QStringLiteral("/api/v2/user/request-withdrawal"), 500, R"({"message":"Try again later"})");
        // Does what opening the review would do, so sendWithdrawal() can be called without any
        // dialog.
        QVERIFY(vm->beginReview());
        MIRVEX_AWAIT(outcome, vm->sendWithdrawal(QString()));
        // The server's own "Try again later" must not reach the user: after a 500 the withdrawal
        // may have been booked, and trying again could send the money twice.
        QCOMPARE(outcome->value->error, std::optional<QString>(RetryPolicy::unknownOutcomeText()));
        QVERIFY(!outcome->value->otpError);
        // A failed load of the address book is tried twice, but a withdrawal must not be repeated
        // by the HTTP layer.
        QCOMPARE(m_s.sim.lastCall(QStringLiteral("/api/v2/user/request-withdrawal")).at("count").to_number<int>(), 1);
        QVERIFY(withdrawalsLogged().empty());
    }

    // 10 typed, MAX pressed and answered slowly, Withdraw pressed meanwhile: no review opens while the amount is about
    // to change. Once the maximum has landed the review shows it, and exactly that is what the exchange books.
    void reviewWaitsForTheMaximum()
    {
        QVERIFY(begin(QStringLiteral("Mirvex")));
        WalletViewModel* vm = appWallet(false);
        fillUsdtWithdrawal(vm);
        (void)m_s.sim.request("POST", QStringLiteral("/__control/script"),
                              R"({"path":"/api/v2/user/withdrawal/max","delay_ms":1500})");
        DialogFixture f;
        QVERIFY2(f.ready(), qPrintable(f.error()));
        // The answer is held back for 1500 ms by the script above, which leaves time to try the
        // review while the maximum is still loading.
        vm->fillMaxAmount();
        QVERIFY(vm->isMaxLoading());
        QVERIFY(!vm->isActiveWithdraw());
        auto early = startTask(WalletDialogs::withdrawReview());
        // Checked without waiting: the review is refused at once with false and opens no dialog.
        QVERIFY(early->done);
        QVERIFY(!*early->value);
        QCOMPARE(f.builder->openDialogs(), 0);
        // The amount changes from the typed 10 to 11200.75 when the delayed answer lands.
        QTRY_COMPARE_WITH_TIMEOUT(vm->amountText(), QStringLiteral("11200.75"), 30000);
        auto review = startTask(WalletDialogs::withdrawReview());
        QTRY_VERIFY(actionButton(f, "confirmAction"));
        // The total equals the amount, as the fee is paid in another coin; the thousands separator
        // is for display.
        QCOMPARE(f.item("totalText")->property("text").toString(), QStringLiteral("11,200.75 USDT"));
        f.click(actionButton(f, "confirmAction"));
        QTRY_VERIFY_WITH_TIMEOUT(f.item("okayAction"), 30000);
        const json::array logged = withdrawalsLogged();
        QCOMPARE(logged.size(), std::size_t(1));
        QCOMPARE(logged.front().as_object().at("amount").to_number<double>(), 11200.75);
        f.click(actionButton(f, "okayAction"));
        QTRY_VERIFY(review->done);
    }

    // A change of what would be sent, behind the open review or behind its code dialog, closes it and sends nothing;
    // an edit that leaves the request as it was keeps it, and the reviewed request goes out.
    void editBehindTheReview_data()
    {
        // "edit" names the change made behind the dialog, "twoFactor" whether the code dialog is
        // open by then, and "closes" whether the dialog must go away. "same" types the 10 that is
        // already in the form.
        QTest::addColumn<QString>("edit");
        QTest::addColumn<bool>("twoFactor");
        QTest::addColumn<bool>("closes");
        QTest::newRow("amount") << "amount" << false << true;
        QTest::newRow("address") << "address" << false << true;
        QTest::newRow("network") << "network" << false << true;
        QTest::newRow("coin") << "coin" << false << true;
        QTest::newRow("same amount again") << "same" << false << false;
        QTest::newRow("amount behind the code dialog") << "amount" << true << true;
        QTest::newRow("same amount behind the code dialog") << "same" << true << false;
    }
    void editBehindTheReview()
    {
        QFETCH(QString, edit);
        QFETCH(bool, twoFactor);
        QFETCH(bool, closes);
        QVERIFY(begin(QStringLiteral("Mirvex")));
        if (twoFactor)
            (void)m_s.sim.request("POST", QStringLiteral("/__control/wallet"),
                                  R"({"otp_enabled":true,"otp_code":"654321"})");
        WalletViewModel* vm = appWallet(twoFactor);
        fillUsdtWithdrawal(vm);
        DialogFixture f;
        QVERIFY2(f.ready(), qPrintable(f.error()));
        auto review = startTask(WalletDialogs::withdrawReview());
        QTRY_VERIFY(actionButton(f, "confirmAction"));
        // Confirming first moves from the review to the code dialog, so the edit below lands
        // behind that one.
        if (twoFactor) {
            f.click(actionButton(f, "confirmAction"));
            QTRY_VERIFY(f.item("otpInput"));
        }
        if (edit == QLatin1String("amount"))
            vm->assignAmount(QStringLiteral("11200.75")); // the maximum, landing late
        else if (edit == QLatin1String("address"))
            vm->assignAddress(QStringLiteral("0x9999999999999999999999999999999999999999"));
        else if (edit == QLatin1String("network"))
            vm->selectNetwork(QStringLiteral("trx"));
        else if (edit == QLatin1String("coin"))
            vm->selectCoin(m_catalogue->coins().at(1));
        else
            vm->assignAmount(QStringLiteral("10"));
        if (closes) {
            QTRY_COMPARE(f.builder->openDialogs(), 0);
            QTRY_VERIFY(review->done);
            // No request at all was recorded, which says more than an empty list of bookings: a
            // refused request would show up here.
            QVERIFY(!m_s.sim.lastCall(QStringLiteral("/api/v2/user/request-withdrawal")).at("found").as_bool());
            return;
        }
        QCOMPARE(f.builder->openDialogs(), 1);
        // With the code dialog open, the code sends the request; otherwise the review is still
        // waiting for its confirm button.
        if (twoFactor)
            f.item("otpInput")->property("codeInput").value<OtpCodeInput*>()->edit(QStringLiteral("654321"));
        else
            f.click(actionButton(f, "confirmAction"));
        QTRY_VERIFY_WITH_TIMEOUT(f.item("okayAction"), 30000);
        const json::array logged = withdrawalsLogged();
        QCOMPARE(logged.size(), std::size_t(1));
        QCOMPARE(logged.front().as_object().at("amount").to_number<double>(), 10.0);
        f.click(actionButton(f, "okayAction"));
        QTRY_VERIFY(review->done);
    }

    // Two-factor authentication switched on in this app after sign-in: the account record has it before the wallet
    // has heard, and the review goes straight to the code dialog; no request leaves without a code.
    void twoFactorSwitchedOnInTheApp()
    {
        QVERIFY(begin(QStringLiteral("Mirvex")));
        (void)m_s.sim.request("POST", QStringLiteral("/__control/wallet"),
                              R"({"otp_enabled":true,"otp_code":"654321"})");
        WalletViewModel* vm = appWallet(false);
        GetUserResponse user;
        user.otpEnabled = true;
        // Updates the account store after the wallet was built. The next line makes sure the view
        // model's own user is still the old one; without that the test would prove nothing about
        // reading the account.
        m_account->setUser(user);
        QVERIFY(!vm->user().otpEnabled.value_or(false));
        fillUsdtWithdrawal(vm);
        DialogFixture f;
        QVERIFY2(f.ready(), qPrintable(f.error()));
        auto review = startTask(WalletDialogs::withdrawReview());
        QTRY_VERIFY(actionButton(f, "confirmAction"));
        f.click(actionButton(f, "confirmAction"));
        QTRY_VERIFY(f.item("otpInput"));
        QVERIFY(!m_s.sim.lastCall(QStringLiteral("/api/v2/user/request-withdrawal")).at("found").as_bool());
        f.item("otpInput")->property("codeInput").value<OtpCodeInput*>()->edit(QStringLiteral("654321"));
        QTRY_VERIFY_WITH_TIMEOUT(f.item("okayAction"), 30000);
        // One request, where twoFactorTurnedOnLater() first has one refused: the code was asked
        // for before anything was sent.
        QCOMPARE(m_s.sim.lastCall(QStringLiteral("/api/v2/user/request-withdrawal")).at("count").to_number<int>(), 1);
        QCOMPARE(withdrawalsLogged().size(), std::size_t(1));
        f.click(actionButton(f, "okayAction"));
        QTRY_VERIFY(review->done);
    }

    // A tag typed on a network that takes one (USDT on TON) does not go out after a move to one that does not.
    void tagStaysWithItsNetwork()
    {
        QVERIFY(begin(QStringLiteral("Mirvex")));
        // Replaces the catalogue from init(), where usdt is not offered on "ton". In this one usdt
        // stays at position 0, but position 1 is eth.
        GetConstantsResponse constants;
        constants.coins = {coin(1, "usdt", "ton,eth", R"({"eth":{"value":0.02,"symbol":"eth"}})"),
                           coin(6, "eth", "eth")};
        m_catalogue->setConstants(constants);
        WalletViewModel* vm = appWallet(false);
        vm->selectCoin(m_catalogue->coins().at(0), CoinOperationType::withdraw);
        vm->selectNetwork(QStringLiteral("ton"));
        vm->assignAddress(QStringLiteral("0x4f1c2b3a5d6e7f8091a2b3c4d5e6f708192a3b4c"));
        vm->assignTag(QStringLiteral("4242"));
        // The tag is typed before this change of network and never cleared by the test.
        vm->selectNetwork(QStringLiteral("eth"));
        vm->assignAmount(QStringLiteral("10"));
        QVERIFY(vm->isActiveWithdraw());
        DialogFixture f;
        QVERIFY2(f.ready(), qPrintable(f.error()));
        auto review = startTask(WalletDialogs::withdrawReview());
        QTRY_VERIFY(actionButton(f, "confirmAction"));
        f.click(actionButton(f, "confirmAction"));
        QTRY_VERIFY_WITH_TIMEOUT(f.item("okayAction"), 30000);
        const json::array logged = withdrawalsLogged();
        QCOMPARE(logged.size(), std::size_t(1));
        // A tag that was carried along would show as ":4242" at the end of the address, as in the
        // "tag coin" row of requestBodies().
        QCOMPARE(textOf(logged.front().as_object().at("address")),
                 QStringLiteral("0x4f1c2b3a5d6e7f8091a2b3c4d5e6f708192a3b4c"));
        f.click(actionButton(f, "okayAction"));
        QTRY_VERIFY(review->done);
    }

    // XRP with a destination tag and two-factor authentication: a wrong code keeps the dialog, the right one shows
    // the notice, and the exchange holds exactly one withdrawal to "rXXX:12345".
    void xrpWithTagAndTwoFactor()
    {
        QVERIFY(begin(QStringLiteral("Mirvex")));
        (void)m_s.sim.request("POST", QStringLiteral("/__control/wallet"), R"({"otp_enabled":true})");
        WalletViewModel* vm = appWallet(true);
        // appWallet() sets balances for usdt and eth only, so xrp needs its own before 25 can be
        // withdrawn.
        vm->updateWalletData({{QStringLiteral("xrp"), 1520.0, 1520.0}}, {});
        vm->selectCoin(m_catalogue->coins().at(2), CoinOperationType::withdraw);
        // The test selects no network: a coin with a single one has it chosen already.
        QCOMPARE(vm->selectedNetworkText(), QStringLiteral("xrp"));
        vm->assignAddress(QStringLiteral("rXXX"));
        vm->assignAmount(QStringLiteral("25"));
        vm->assignTag(QStringLiteral("12345"));
        QVERIFY(vm->isActiveWithdraw());
        DialogFixture f;
        QVERIFY2(f.ready(), qPrintable(f.error()));
        auto review = startTask(WalletDialogs::withdrawReview());
        QTRY_VERIFY(actionButton(f, "confirmAction"));
        f.click(actionButton(f, "confirmAction"));
        QTRY_VERIFY(f.item("otpInput"));
        auto* input = f.item("otpInput")->property("codeInput").value<OtpCodeInput*>();
        QVERIFY(input);
        input->edit(QStringLiteral("000000"));
        QTRY_VERIFY(input->hasError());
        QCOMPARE(f.builder->openDialogs(), 1);
        QVERIFY(withdrawalsLogged().empty());
        // This test gives the simulator no code of its own when it turns two-factor authentication
        // on; 123456 is the one it accepts then.
        input->edit(QStringLiteral("123456"));
        QTRY_VERIFY(f.item("okayAction"));
        const json::array logged = withdrawalsLogged();
        QCOMPARE(logged.size(), std::size_t(1));
        QCOMPARE(textOf(logged.front().as_object().at("address")), QStringLiteral("rXXX:12345"));
        f.click(actionButton(f, "okayAction"));
        QTRY_VERIFY(review->done);
    }

    // The address book over TLS (each failed load is tried twice by the HTTP layer): a failed load shows an empty book
    // and saves nothing; the next save reads the book first and sends it whole with the new entry.
    void addressBookAgainstTheExchange()
    {
        QVERIFY(begin(QStringLiteral("Mirvex")));
        (void)m_s.sim.request("POST", QStringLiteral("/__control/addressbook"),
                              R"({"reset":true,"seed":45,"fail_loads":4})");
        // Four failed loads are scripted and each load is tried twice, so two loads fail: the one
        // in getInitialData() and the one createAddress() makes first. The third load succeeds.
        AddressBookViewModel book({m_service, m_catalogue});
        MIRVEX_AWAIT(failed, book.getInitialData());
        QVERIFY(book.loadFailed());
        QCOMPARE(book.totalCount(), 0);
        QVERIFY(book.selectCoinByCode(QStringLiteral("xrp")));
        book.assignAddress(QStringLiteral("rNEW"));
        book.assignTag(QStringLiteral("42"));
        book.assignLabel(QStringLiteral("Exchange"));
        MIRVEX_AWAIT(refused, book.createAddress());
        // Saving after a failed load would replace the 45 stored entries with the new one alone,
        // so createAddress() must refuse and leave the count of saves at 0.
        QVERIFY(!*refused->value);
        auto state = json::parse(m_s.sim.request("GET", QStringLiteral("/__control/addressbook")).toStdString());
        QCOMPARE(state.as_object().at("saves").to_number<int>(), 0);

        // The same form is sent again without retyping, so the refusal must have left its fields
        // in place.
        MIRVEX_AWAIT(created, book.createAddress());
        QVERIFY(*created->value);
        // The 45 seeded entries and the new one; the exchange is checked below for the same 46,
        // which shows the book went out whole.
        QCOMPARE(book.totalCount(), 46);
        QCOMPARE(book.pageCount(), 3);
        QCOMPARE(book.addresses()->last().address, std::optional<QString>(QStringLiteral("rNEW:42")));
        QVERIFY(book.addresses()->last().createdAt);
        state = json::parse(m_s.sim.request("GET", QStringLiteral("/__control/addressbook")).toStdString());
        QCOMPARE(state.as_object().at("saves").to_number<int>(), 1);
        QCOMPARE(state.as_object().at("addresses").as_array().size(), std::size_t(46));
    }

    // "Generate" in the deposit dialog creates the address, which joins the user's deposit addresses.
    void generateFromTheDepositDialog()
    {
        QVERIFY(begin(QStringLiteral("Mirvex")));
        WalletViewModel* vm = appWallet(false);
        // Gives the account store a user record without addresses, which the new one can join.
        m_account->setUser(GetUserResponse{});
        vm->selectCoin(m_catalogue->coins().at(1), CoinOperationType::deposit);
        DialogFixture f;
        QVERIFY2(f.ready(), qPrintable(f.error()));
        auto generated = startTask(DepositDialogs::generateWallet(m_catalogue->coins().at(1)));
        QTRY_VERIFY(actionButton(f, "generateAction"));
        f.click(actionButton(f, "generateAction"));
        QTRY_VERIFY(generated->done);
        QVERIFY(*generated->value);
        // The address must arrive in two places, the wallet's view model and, checked below, the
        // user in the account store.
        QCOMPARE(vm->depositAddresses().size(), 1);
        QCOMPARE(vm->depositAddresses().first().address, std::optional<QString>(QStringLiteral("simbtc-btc-1")));
        QCOMPARE(m_account->user()->wallet.size(), 1);
        // The dialog sends the coin's network along; queries() covers the call without one.
        QCOMPARE(textOf(m_s.sim.lastCall(QStringLiteral("/api/v2/user/create-address")).at("query")),
                 QStringLiteral("crypto=btc&network=btc"));
        // The deposit page now shows the address, and its QR button opens the code of exactly that address.
        TransferScreenState page(vm, nullptr, nullptr, nullptr);
        QVERIFY(!page.showGenerate());
        QCOMPARE(page.depositAddress(), QStringLiteral("simbtc-btc-1"));
        QVERIFY(page.showQr());
        // The generate dialog has to be gone first, so that the QR code opens on a clear stack.
        QTRY_VERIFY(!f.builder->topRoute());
        page.openQr();
        QTRY_VERIFY(f.item("qrCode"));
        QCOMPARE(f.item("qrCode")->property("text").toString(), QStringLiteral("simbtc-btc-1"));
    }
};

// Registers the class with the test runner. The .moc include after it is needed because a class
// with Q_OBJECT is defined in a .cpp file.
MIRVEX_TEST(TestWalletSim)
#include "tst_wallet_sim.moc"
