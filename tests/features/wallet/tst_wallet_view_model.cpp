/*
 * Drives a WalletViewModel through its public calls, with a scripted wallet service behind it and
 * the CatalogueStore and AccountStore that feed it. Each test starts from fresh stores, a fresh
 * service and a started view model, then acts on the view model and reads its getters back. To
 * look at the state in the middle of a request, a test sets a hold flag, starts the call without
 * waiting, checks what it needs, and emits a gate's signal to let the answer through. The last
 * test builds the view model through the locator and the provider list instead, to check the feed
 * from the stream and the reset on sign-out.
 */
#include "../../core/network/async_result.h"
#include "core/managers/di/di.h"
#include "core/managers/log/log_test_fixtures.h"
#include "core/providers/provider_list.h"
#include "features/home/store/account_store.h"
#include "features/home/store/catalogue_store.h"
#include "features/home/stream/home_stream_view_model.h"
#include "features/home/view_model/home_view_model.h"
#include "features/wallet/service/i_wallet_service.h"
#include "features/wallet/view_model/wallet_view_model.h"
#include "features/wallet/wallet_registration.h"
#include "run_task.h"
#include "test_base.h"
#include "test_registry.h"

#include <QSignalSpy>
#include <QTest>

#include <QCoro/QCoroSignal>

using namespace mirvex;
using namespace mirvex::test;

namespace {

// Lets a held request go on.
class Gate : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    // Wakes only a coroutine that is already waiting. An emission before that is lost and the
    // request would stay held, so tests first wait for a sign that the request has started.
    void opened();
};

// The wallet calls as the view model makes them, with scripted answers.
class FakeWalletService : public IWalletService
{
public:
    // Filled on arrival, before any hold or failure, so its size counts the requests that got as
    // far as the service, whatever their answer.
    QList<WithdrawRequest> withdrawals;
    // Currency and network of each query, in call order, also recorded before any hold.
    QList<QPair<QString, QString>> maxQueries;
    // Unset means success. Once set it fails each withdrawal until the test resets it.
    std::optional<QString> withdrawError;
    // Unset makes the maximum query fail, which is how a test plays a service that is down.
    std::optional<double> maxAmount;
    // Read once as a request arrives; changing it later does not release a request already held.
    bool hold = false;
    Gate gate;
    // Has its own flag and gate, so a maximum can be held without holding withdrawals, and the
    // other way round.
    bool holdMax = false;
    Gate maxGate;

    // The request is taken by value, so it lives in the coroutine frame while the call is held.
    // The answer is chosen after the hold, from the value withdrawError has at that moment.
    QCoro::Task<ResponseModel<WithdrawResponse>> requestWithdraw(WithdrawRequest request) override
    {
        withdrawals.append(request);
        if (hold)
            co_await qCoro(&gate, &Gate::opened);
        if (withdrawError)
            co_return ResponseModel<WithdrawResponse>::failure(ErrorModel(nullptr, *withdrawError));
        co_return ResponseModel<WithdrawResponse>::success(WithdrawResponse{});
    }
    // Goes through requestWithdraw, so fiat withdrawals land in the same list and follow the same
    // hold and error.
    QCoro::Task<ResponseModel<WithdrawResponse>> withdrawFiat(WithdrawRequest request) override
    {
        auto pending = requestWithdraw(std::move(request));
        co_return co_await std::move(pending);
    }
    QCoro::Task<ResponseModel<DepositFiatResponse>> depositFiat(DepositFiatRequest) override
    {
        co_return ResponseModel<DepositFiatResponse>::success({});
    }
    QCoro::Task<ResponseModel<CreateJibitVandarId>> createJibitId() override
    {
        co_return ResponseModel<CreateJibitVandarId>::success({});
    }
    QCoro::Task<ResponseModel<CreateJibitVandarId>> createVandarId() override
    {
        co_return ResponseModel<CreateJibitVandarId>::success({});
    }
    QCoro::Task<ResponseModel<MaxWithdrawalResponse>> maxWithdrawal(QString currency, QString network) override
    {
        // Recording and then waiting happen without a return to the event loop in between, so a
        // test that sees the query here knows the coroutine is already waiting on maxGate.
        maxQueries.append({currency, network});
        if (holdMax)
            co_await qCoro(&maxGate, &Gate::opened);
        if (!maxAmount)
            co_return ResponseModel<MaxWithdrawalResponse>::failure(ErrorModel(nullptr, QStringLiteral("down")));
        co_return ResponseModel<MaxWithdrawalResponse>::success(MaxWithdrawalResponse{*maxAmount});
    }
    // Ignores its arguments and gives a fixed address, which generatedAddressJoinsTheUser looks
    // for in the user's deposit addresses.
    QCoro::Task<ResponseModel<AnyModel>> generateWallet(QString, std::optional<QString>) override
    {
        co_return ResponseModel<AnyModel>::success(AnyModel{json::object{{"address", "new-address"}}});
    }
    QCoro::Task<ResponseModel<AnyModel>> estimateDust(QStringList) override
    {
        co_return ResponseModel<AnyModel>::success({});
    }
    QCoro::Task<ResponseModel<AnyModel>> orderDust(QStringList) override
    {
        co_return ResponseModel<AnyModel>::success({});
    }
    QCoro::Task<ResponseModel<AddressBookResponse>> getAddressBook() override
    {
        co_return ResponseModel<AddressBookResponse>::success({});
    }
    // Echoes the book it was given, as if the service had stored it unchanged.
    QCoro::Task<ResponseModel<AddressBookResponse>> updateAddress(AddressBookResponse book) override
    {
        co_return ResponseModel<AddressBookResponse>::success(std::move(book));
    }
};

// Builds a catalogue entry. Several networks go in one comma-separated string, so "eth,trx" is a
// coin with two, and a null network leaves the field at its default for a coin without any. The
// step of 0.00000001 matches the eight decimals that maximum() expects.
ConstantCoin coin(qint64 id, const char* code, const char* network)
{
    ConstantCoin c;
    c.id = id;
    c.code = QString::fromLatin1(code);
    c.fullnameField = QString::fromLatin1(code).toUpper();
    c.incrementUnit = 0.00000001;
    c.type = QStringLiteral("blockchain");
    if (network)
        c.network = QString::fromLatin1(network);
    return c;
}

// Settings that keep nothing.
class NoSettings : public IProviderSettings
{
public:
    // No key has a stored value, so nothing saved earlier can shape the state a test starts from.
    [[nodiscard]] std::optional<QString> get(SettingsStorageKeys) const override { return std::nullopt; }
    QCoro::Task<void> put(SettingsStorageKeys, QString) override { co_return; }
};

// Wraps the given JSON text as the data of a stream message on the wallet topic.
json::object walletMessage(const char* data)
{
    return json::object{{"topic", "wallet"}, {"action", "partial"}, {"data", json::parse(data)}};
}

} // namespace

// The wallet view model: its feed from the home shell and the stream, the coin, network and method choices, the
// maximum and the one-time code of a withdrawal, and the sign-out reset.
class TestWalletViewModel : public TestBase
{
    Q_OBJECT

    std::shared_ptr<CatalogueStore> m_catalogue;
    std::shared_ptr<AccountStore> m_account;
    // Kept by its concrete type so that tests can script answers and read the recorded calls,
    // while the view model sees only IWalletService.
    std::shared_ptr<FakeWalletService> m_service;
    std::unique_ptr<WalletViewModel> m_vm;

    // Hands over the same stores and service that the test holds, so a change made through the
    // members reaches the view model. The members must be set before this is called.
    WalletViewModel::Dependencies deps()
    {
        WalletViewModel::Dependencies d;
        d.service = m_service;
        d.catalogue = m_catalogue;
        d.account = m_account;
        d.settings = std::make_shared<NoSettings>();
        d.nativeCurrency = QStringLiteral("USDT");
        return d;
    }

private Q_SLOTS:
    // Runs before each test function and each data row, so no selection or typed text carries over
    // between them.
    void init()
    {
        TestBase::init();
        m_catalogue = std::make_shared<CatalogueStore>();
        GetConstantsResponse constants;
        // Tests pick coins by position and rely on this order: 0 has one network, 1 has two, 2 has
        // none.
        constants.coins = {coin(1, "btc", "btc"), coin(2, "usdt", "eth,trx"), coin(3, "xrp", nullptr)};
        m_catalogue->setConstants(constants);
        m_account = std::make_shared<AccountStore>();
        m_service = std::make_shared<FakeWalletService>();
        m_vm = std::make_unique<WalletViewModel>(GetUserResponse{}, deps());
        m_vm->start();
        // Runs the event loop until start() has finished, so the tests do not race with it.
        QTRY_VERIFY(m_vm->isInitialized());
    }
    // The view model goes first, while the stores and the service it was given are still held
    // here. The provider list and the locator are shared by the whole process and must be emptied,
    // or the next test would find this one's entries.
    void cleanup()
    {
        m_vm.reset();
        ProviderList::instance().clear();
        DI::locator().reset();
        TestBase::cleanup();
    }

    // The first balances after creation come without a notification; later ones notify, and a selected coin that
    // a new list lacks keeps its last entry.
    void balanceFeed()
    {
        // Created after init(), so notifications from the start-up are not counted.
        QSignalSpy changed(m_vm.get(), &WalletViewModel::changed);
        const QList<WalletData> first{{QStringLiteral("btc"), 1, 0.5}};
        m_vm->updateWalletData(first, {});
        QCOMPARE(changed.count(), 0);
        m_vm->selectCoin(m_catalogue->coins().at(0));
        QCOMPARE(m_vm->selectedWalletData()->available, 0.5);
        // Selecting a coin may notify as well, so the count starts again from zero.
        changed.clear();
        m_vm->updateWalletData(first, {});
        QCOMPARE(changed.count(), 0); // nothing new
        // The upper-case code must still match the selected "btc": its available amount goes from
        // 0.5 to 1.5.
        m_vm->updateWalletData({{QStringLiteral("BTC"), 2, 1.5}}, {});
        QCOMPARE(changed.count(), 1);
        QCOMPARE(m_vm->selectedWalletData()->available, 1.5);
        // This list has no btc, so the selected coin still shows 1.5 and not an empty entry.
        m_vm->updateWalletData({{QStringLiteral("eth"), 1, 1}}, {});
        QCOMPARE(m_vm->selectedWalletData()->available, 1.5);
    }

    // A single network is taken at once. With two, nothing is chosen until the user picks. A coin
    // without networks counts as chosen although its text is empty, since there is nothing to
    // pick.
    void defaultNetwork_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("chosen");
        QTest::addColumn<QString>("network");
        QTest::newRow("one network") << 0 << true << "btc";
        QTest::newRow("two networks") << 1 << false << "";
        QTest::newRow("no network") << 2 << true << "";
    }
    void defaultNetwork()
    {
        QFETCH(int, index);
        m_vm->selectCoin(m_catalogue->coins().at(index), CoinOperationType::withdraw);
        QTEST(m_vm->hasSelectedNetwork(), "chosen");
        QTEST(m_vm->selectedNetworkText(), "network");
    }

    // Choosing the coin already chosen with another sub-screen only switches the sub-screen: the typed form stays.
    void sameCoinKeepsTheForm()
    {
        const ConstantCoin btc = m_catalogue->coins().at(0);
        m_vm->selectCoin(btc, CoinOperationType::deposit);
        m_vm->assignAddress(QStringLiteral("addr1"));
        m_vm->assignAmount(QStringLiteral("0.1"));
        m_vm->selectCoin(btc, CoinOperationType::withdraw);
        QCOMPARE(m_vm->operationType(), std::optional<CoinOperationType>(CoinOperationType::withdraw));
        QCOMPARE(m_vm->addressText(), QStringLiteral("addr1"));
        // Another coin empties the form. No sub-screen is passed here, so the withdraw one stays.
        m_vm->selectCoin(m_catalogue->coins().at(1));
        QCOMPARE(m_vm->addressText(), QString());
        QCOMPARE(m_vm->operationType(), std::optional<CoinOperationType>(CoinOperationType::withdraw));
        m_vm->clearCoinSelection();
        QVERIFY(!m_vm->selectedCoin());
        // -1 is the value for no sub-screen at all.
        QCOMPARE(m_vm->operationTypeValue(), -1);
    }

    // Coins without an id (a kit that leaves it out) are told apart by their code: choosing another one without a
    // balance entry opens that coin, not the one chosen before.
    void idlessCoinsAreToldApartByCode()
    {
        ConstantCoin first = coin(0, "aaa", "aaa");
        ConstantCoin second = coin(0, "bbb", "bbb");
        // coin() always sets an id, so it is taken away here to leave the code as the only
        // difference.
        first.id.reset();
        second.id.reset();
        m_vm->selectCoin(first, CoinOperationType::currencyDetail);
        m_vm->assignAddress(QStringLiteral("addr1"));
        m_vm->selectCoin(second, CoinOperationType::currencyDetail);
        QCOMPARE(m_vm->selectedCoinCode(), QStringLiteral("bbb"));
        QCOMPARE(m_vm->addressText(), QString());
        m_vm->assignAddress(QStringLiteral("addr2"));
        // The other half of the rule: two missing ids with the same code are the same coin, so
        // switching the sub-screen keeps the typed address.
        m_vm->selectCoin(second, CoinOperationType::deposit);
        QCOMPARE(m_vm->addressText(), QStringLiteral("addr2"));
    }

    // The e-mail method puts "email" in place of the network, and going back to the address method
    // brings the coin's own network back.
    void emailMethodAndBack()
    {
        m_vm->selectCoin(m_catalogue->coins().at(0), CoinOperationType::withdraw);
        m_vm->selectMethod(QStringLiteral("form_fields_email_label"));
        QCOMPARE(m_vm->selectedNetworkText(), QStringLiteral("email"));
        QVERIFY(m_vm->isMethodEmail());
        m_vm->selectMethod(WalletViewModel::addressMethodLabel());
        QCOMPARE(m_vm->selectedNetworkText(), QStringLiteral("btc"));
        // The form is checked once the fields have followed the method.
        m_vm->updateWalletData({{QStringLiteral("btc"), 1, 1}}, {});
        m_vm->assignAddress(QStringLiteral("addr1"));
        // Has to stay within the balance of 1 set above for the form to become valid. It is not
        // typed again after the method changes.
        m_vm->assignAmount(QStringLiteral("0.5"));
        m_vm->selectMethod(QStringLiteral("form_fields_email_label"));
        m_vm->assignEmail(QStringLiteral("a@b.example"));
        QTRY_VERIFY(m_vm->isFormValid());
    }

    // True steps forward and false back, and both ends hold: back from btc stays on btc, two steps
    // forward reach xrp, and a third stays there.
    void headerCoinSteps()
    {
        QCOMPARE(m_vm->headerCoinCode(), QStringLiteral("btc"));
        m_vm->assignNeighborCoin(false);
        QCOMPARE(m_vm->headerCoinCode(), QStringLiteral("btc"));
        m_vm->assignNeighborCoin(true);
        m_vm->assignNeighborCoin(true);
        QCOMPARE(m_vm->headerCoinCode(), QStringLiteral("xrp"));
        m_vm->assignNeighborCoin(true);
        QCOMPARE(m_vm->headerCoinCode(), QStringLiteral("xrp"));
        GetConstantsResponse constants;
        constants.coins = {coin(7, "eth", "eth"), coin(8, "sol", "sol")};
        m_catalogue->setConstants(constants);
        m_vm->assignNeighborCoin(false); // no longer listed: either way goes to the first
        QCOMPARE(m_vm->headerCoinCode(), QStringLiteral("eth"));
    }

    // Covers a failed query, the cut to the coin's step, and the network name sent for the e-mail
    // method.
    void maximum()
    {
        m_vm->updateWalletData({{QStringLiteral("btc"), 1, 1}}, {});
        m_vm->selectCoin(m_catalogue->coins().at(0), CoinOperationType::withdraw);
        m_vm->assignAmount(QStringLiteral("0.3"));
        QVERIFY(runTask(m_vm->setMaxAmount())); // the query fails: the amount stays
        QCOMPARE(m_vm->amountText(), QStringLiteral("0.3"));
        // A failure must clear the loading state too, or the form would stay blocked.
        QVERIFY(!m_vm->isMaxLoading());
        // Nine decimals against a step of eight: the result is cut to 0.12345678. Rounding would
        // give 0.12345679, more than the maximum.
        m_service->maxAmount = 0.123456789;
        QVERIFY(runTask(m_vm->setMaxAmount()));
        QCOMPARE(m_vm->amountText(), QStringLiteral("0.12345678"));
        m_vm->selectMethod(QStringLiteral("form_fields_email_label"));
        QVERIFY(runTask(m_vm->setMaxAmount()));
        QCOMPARE(m_service->maxQueries.last(), qMakePair(QStringLiteral("btc"), QStringLiteral("email")));
    }

    // A maximum lands only in the choice that asked for it: leaving the coin, network or method while it loads drops
    // it, and the new choice is not left loading.
    void maximumForTheChoiceThatAsked_data()
    {
        QTest::addColumn<QString>("move");
        QTest::addColumn<QString>("amount");
        QTest::newRow("same choice") << ""
                                     << "1.5";
        QTest::newRow("another coin") << "coin"
                                      << "";
        QTest::newRow("another network") << "network"
                                         << "";
        QTest::newRow("the e-mail method") << "email"
                                           << "";
        // Ends on the same coin it began with, yet the answer is still dropped. Comparing coin
        // codes when the answer arrives would not be enough to pass this row.
        QTest::newRow("left and back") << "coin and back"
                                       << "";
    }
    void maximumForTheChoiceThatAsked()
    {
        QFETCH(QString, move);
        m_vm->updateWalletData({{QStringLiteral("btc"), 2, 2}, {QStringLiteral("usdt"), 50, 50}}, {});
        const ConstantCoin usdt = m_catalogue->coins().at(1);
        m_vm->selectCoin(usdt, CoinOperationType::withdraw);
        // This coin has two networks, so none is chosen by itself and the test has to pick one
        // before asking.
        m_vm->selectNetwork(QStringLiteral("eth"));
        m_service->maxAmount = 1.5;
        m_service->holdMax = true;
        auto max = startTask(m_vm->setMaxAmount());
        // Once the query is recorded the call is waiting on maxGate, so the signal emitted below
        // cannot be missed.
        QTRY_COMPARE(m_service->maxQueries.size(), 1);
        QVERIFY(m_vm->isMaxLoading());
        // Matches both "coin" and "coin and back"; the next condition adds the way back for the
        // second.
        if (move.startsWith(QLatin1String("coin")))
            m_vm->selectCoin(m_catalogue->coins().at(0));
        if (move == QLatin1String("coin and back"))
            m_vm->selectCoin(usdt);
        if (move == QLatin1String("network"))
            m_vm->selectNetwork(QStringLiteral("trx"));
        if (move == QLatin1String("email"))
            m_vm->selectMethod(QStringLiteral("form_fields_email_label"));
        // Still loading only in the row that did not move. In the others the flag drops at once,
        // before the old answer has come.
        QCOMPARE(m_vm->isMaxLoading(), move.isEmpty());
        Q_EMIT m_service->maxGate.opened();
        // The call has to finish even when its answer is dropped, so that the amount is read after
        // the late answer was handled.
        QTRY_VERIFY(max->done);
        QTEST(m_vm->amountText(), "amount");
        QVERIFY(!m_vm->isMaxLoading());
    }

    // While the maximum loads the amount shown is about to change: the form cannot be reviewed, and a review taken
    // before stays what it was.
    void withdrawWaitsForTheMaximum()
    {
        m_vm->updateWalletData({{QStringLiteral("btc"), 2, 2}}, {});
        m_vm->selectCoin(m_catalogue->coins().at(0), CoinOperationType::withdraw);
        m_vm->assignAddress(QStringLiteral("addr1"));
        m_vm->assignAmount(QStringLiteral("0.1"));
        // Shows that the form is ready beforehand, so the refusal below can only come from the
        // loading maximum.
        QVERIFY(m_vm->isActiveWithdraw());
        m_service->maxAmount = 1.75;
        m_service->holdMax = true;
        auto max = startTask(m_vm->setMaxAmount());
        QTRY_VERIFY(m_vm->isMaxLoading());
        QVERIFY(!m_vm->isActiveWithdraw());
        QVERIFY(!m_vm->beginReview());
        Q_EMIT m_service->maxGate.opened();
        QTRY_VERIFY(max->done);
        QCOMPARE(m_vm->amountText(), QStringLiteral("1.75"));
        // The review takes the amount that has just landed, 1.75, and not the 0.1 typed before.
        const std::optional<WithdrawalForm> reviewed = m_vm->beginReview();
        QVERIFY(reviewed);
        QCOMPARE(reviewed->amountText, QStringLiteral("1.75"));
    }

    // A wrong code keeps the error and empties the code; typing again clears the error. One request at a time, and
    // nothing at or below zero is sent.
    void withdrawalCode()
    {
        m_vm->updateWalletData({{QStringLiteral("btc"), 1, 1}}, {});
        m_vm->selectCoin(m_catalogue->coins().at(0), CoinOperationType::withdraw);
        m_vm->assignAddress(QStringLiteral("addr1"));
        // A zero amount can still be reviewed; it is the sending that stops it, before the service
        // is called.
        m_vm->assignAmount(QStringLiteral("0"));
        QVERIFY(m_vm->beginReview());
        QVERIFY(runTask(m_vm->sendWithdrawal(QStringLiteral("111111"))));
        QVERIFY(m_service->withdrawals.isEmpty());

        m_vm->assignAmount(QStringLiteral("0.1"));
        // The amount has changed since the last review, so a new one is taken before sending.
        QVERIFY(m_vm->beginReview());
        m_vm->setOtpCode(QStringLiteral("111111"));
        // This text has to be recognised as a wrong code: the test expects otpError both in the
        // result of the call and on the view model.
        m_service->withdrawError = QStringLiteral("Invalid OTP Code");
        auto wrong = startTask(m_vm->sendWithdrawal(m_vm->otpCode()));
        QTRY_VERIFY(wrong->done);
        QVERIFY(wrong->value->otpError);
        QVERIFY(m_vm->otpError());
        QCOMPARE(m_vm->otpCode(), QString());
        QCOMPARE(m_vm->withdrawErrorText(), QStringLiteral("Invalid OTP Code"));
        QCOMPARE(m_service->withdrawals.size(), 1);
        QCOMPARE(m_service->withdrawals.last().otpCode, std::optional<QString>(QStringLiteral("111111")));
        m_vm->setOtpCode(QStringLiteral("2"));
        QVERIFY(!m_vm->otpError());

        m_service->withdrawError.reset();
        m_service->hold = true;
        // Sends again without a new beginReview(), so the review has to outlive a wrong code for
        // the user to retry.
        auto first = startTask(m_vm->sendWithdrawal(QStringLiteral("222222")));
        // One recorded from the wrong code and one from this call, which is now held at the gate.
        QTRY_COMPARE(m_service->withdrawals.size(), 2);
        QVERIFY(m_vm->withdrawRunning());
        QVERIFY(!m_vm->isActiveWithdraw());
        // Refused while the first is still running. It ends without the gate being opened, and the
        // list stays at two requests.
        auto second = startTask(m_vm->sendWithdrawal(QStringLiteral("222222")));
        QTRY_VERIFY(second->done);
        QVERIFY(second->value->refused);
        Q_EMIT m_service->gate.opened();
        QTRY_VERIFY(first->done);
        QVERIFY(!first->value->error);
        QCOMPARE(m_service->withdrawals.size(), 2);
        // The code is emptied after a success as well, not only after an error.
        QCOMPARE(m_vm->otpCode(), QString());
    }

    // The coin's single network is chosen by itself, so the new address is filed under "btc". It
    // must show up both in the view model and in the user kept by the account store.
    void generatedAddressJoinsTheUser()
    {
        m_account->setUser(GetUserResponse{});
        m_vm->selectCoin(m_catalogue->coins().at(0), CoinOperationType::deposit);
        QVERIFY(runTask(m_vm->generateWallet()));
        QCOMPARE(m_vm->depositAddresses().size(), 1);
        QCOMPARE(m_vm->depositAddresses().first().address, std::optional<QString>(QStringLiteral("new-address")));
        QCOMPARE(m_vm->depositAddresses().first().network, std::optional<QString>(QStringLiteral("btc")));
        QCOMPARE(m_account->user()->wallet.size(), 1);
    }

    // The app's wiring: the provider entry fed by the home and stream view models, reset by a sign-out.
    void providerFeedAndSignOut()
    {
        // Starts from an empty locator and provider list and registers the same stores that init()
        // made, so the test can act through m_account and m_catalogue.
        DI::locator().reset();
        DI::locator().allowReassignment(true);
        DI::locator().registerInstance<CatalogueStore>(m_catalogue);
        DI::locator().registerInstance<AccountStore>(m_account);
        DI::locator().registerInstance<ILogManager>(std::make_shared<RecordingLogManager>());
        ProviderList& list = ProviderList::instance();
        list.clear();
        // Local copies let the factories own a share of the stores instead of capturing this,
        // since the list that keeps them is not part of the test object.
        auto catalogue = m_catalogue;
        auto account = m_account;
        list.declare<HomeViewModel>([account, catalogue] { return new HomeViewModel(account, catalogue); });
        list.declare<HomeStreamViewModel>([account, catalogue] {
            HomeStreamViewModel::Dependencies d;
            d.catalogue = catalogue;
            d.nativeCurrency = QStringLiteral("usdt");
            d.account = account;
            return new HomeStreamViewModel(d);
        });
        // No WalletViewModel is declared above; this call is what makes the list able to give one.
        registerWalletFeature(DI::locator());
        GetUserResponse user;
        user.email = QStringLiteral("u@example.org");
        user.wallet = {WalletCurrencyData::fromJson(json::parse(R"({"currency":"btc","address":"a1"})").as_object())};
        // Set before the wallet view model is first asked for, so the checks below show that it
        // picks up a user who is already signed in.
        m_account->setUser(user);

        HomeStreamViewModel* stream = list.get<HomeStreamViewModel>();
        WalletViewModel* wallet = list.get<WalletViewModel>();
        QVERIFY(wallet);
        QCOMPARE(wallet->user().email, user.email);
        QCOMPARE(wallet->depositAddresses().size(), 1);
        // The keys join coin code and field, and both btc keys have to end up in one wallet entry.
        stream->saveStreamData(walletMessage(R"({"btc_balance":1,"btc_available":0.5})"));
        QTRY_COMPARE(wallet->walletList().size(), 1);
        // The code is matched without regard to case, and the sub-screen is passed as a plain
        // number.
        QVERIFY(wallet->selectCoinByCode(QStringLiteral("BTC"), static_cast<int>(CoinOperationType::withdraw)));

        // The checks that follow do not wait, so the reset has to reach the wallet view model
        // within this call. The same instance is kept and emptied, not replaced.
        m_account->reset();
        QVERIFY(wallet->walletList().isEmpty());
        QVERIFY(wallet->depositAddresses().isEmpty());
        QVERIFY(!wallet->selectedCoin());
        QCOMPARE(wallet->operationTypeValue(), -1);
        QVERIFY(!wallet->user().email);
    }
};

// The moc output is included at the end because the Q_OBJECT classes are defined in this source
// file and it needs their full definitions.
MIRVEX_TEST(TestWalletViewModel)
#include "tst_wallet_view_model.moc"
