/*
 * Checks national-currency deposits and withdrawals in two ways: rule functions fed with
 * hand-written plug-in settings, and whole flows in which a wallet view model talks to a simulated
 * exchange and its plug-in host. A flow test calls begin, which resets the simulator, applies the
 * row's overrides, fetches the plug-in list and builds the view model from it, so overrides must
 * be stored before that call. The test then primes replies with failNext, awaits the view model's
 * request, and compares the outcome with the body and request count the simulator recorded. Opened
 * payment pages land in a list on the fixture instead of a browser. cleanup takes the flow down
 * after every data row.
 */
#include "../../core/network/async_result.h"
#include "core/managers/di/di.h"
#include "core/managers/network/retry_policy.h"
#include "features/home/model/catalogue_lookups.h"
#include "features/home/store/account_store.h"
#include "features/home/store/catalogue_store.h"
#include "features/wallet/model/fiat_deposit_rules.h"
#include "features/wallet/service/wallet_service.h"
#include "features/wallet/view_model/wallet_view_model.h"
#include "memory_settings.h"
#include "sim_test_session.h"
#include "test_base.h"
#include "test_registry.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace mirvex;
using namespace mirvex::test;

namespace {

// Empty text stands for settings that are not loaded, which the rules treat differently from a
// loaded object lacking an entry. Malformed text throws out of the parser, so a mistyped row
// cannot pass as missing settings.
std::optional<json::object> metaOf(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    return json::parse(text.toStdString()).as_object();
}

// The id is the same for every code, so the code is what tells two of these coins apart. Without
// max the coin sets no upper limit of its own.
ConstantCoin fiatCoin(const char* code, std::optional<double> max = std::nullopt)
{
    ConstantCoin c;
    c.id = 4;
    c.code = QString::fromLatin1(code);
    c.fullnameField = QString::fromLatin1(code).toUpper();
    c.type = QStringLiteral("fiat");
    c.incrementUnit = 0.01;
    c.max = max;
    return c;
}

// Goes through fromJson so that the account is read the way a server reply would be. Both
// arguments are put between JSON quotes unescaped, so they must hold no quotes or backslashes. The
// flow tests get these accounts back through verifiedAccounts().
BankAccount account(const char* id, const char* card)
{
    return BankAccount::fromJson(json::parse(QStringLiteral(R"({"id":"%1","status":3,"card_number":"%2"})")
                                                 .arg(QLatin1String(id), QLatin1String(card))
                                                 .toStdString())
                                     .as_object());
}

// A plain GET on the plug-in host's listener (the simulated exchange's CA is trusted by the control calls).
QByteArray pluginHostGet(quint16 port, const QString& path)
{
    QNetworkAccessManager nam;
    QNetworkReply* reply = nam.get(QNetworkRequest(QUrl(QStringLiteral("https://127.0.0.1:%1%2").arg(port).arg(path))));
    // The local loop turns the asynchronous request into a blocking call. It ends at the finished
    // signal or after 15 seconds, whichever comes first; in the second case the bytes read so far,
    // perhaps none, are returned, and the caller has to cope with them.
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(15000, &loop, &QEventLoop::quit);
    loop.exec();
    const QByteArray data = reply->readAll();
    delete reply;
    return data;
}

} // namespace

// The national-currency deposit: its limits, the payment-id rules, and the deposit, the gateway and the payment
// ids against the simulated plug-in host of each edition.
class TestFiatTransfers : public TestBase
{
    Q_OBJECT

    SimTestSession m_s;
    // Zero until initTestCase reads it from the started simulator. The wallet's configuration and
    // the direct fetch of the plug-in list both use it, so they reach the same host.
    quint16 m_pluginPort = 0;
    std::shared_ptr<WalletService> m_service;
    // Kept by the fixture so that a test can check that a change reached the shared account as
    // well as the view model's own user.
    std::shared_ptr<AccountStore> m_account;
    // Owned here; begin hands out a plain pointer that stays valid until the next begin or
    // cleanup.
    std::unique_ptr<WalletViewModel> m_vm;
    // Addresses the view model asked to open, in order. cleanup empties the list, so its size
    // counts the pages opened in the current row.
    QStringList m_opened;

    // The plug-in list as the plug-in host serves it.
    json::object pluginMeta(const char* name)
    {
        const QByteArray body = pluginHostGet(m_pluginPort, QStringLiteral("/plugins"));
        // Parsing with an error code keeps an empty or cut-off reply from throwing; it ends as an
        // empty object, like a list without "data".
        boost::system::error_code ec;
        const json::value list = json::parse(body.toStdString(), ec);
        if (ec || !list.is_object() || !list.as_object().contains("data"))
            return {};
        for (const json::value& p : list.as_object().at("data").as_array()) {
            if (p.is_object() && p.as_object().contains("name") && p.as_object().at("name").as_string() == name)
                return p.as_object().at("public_meta").as_object();
        }
        // An unknown plug-in also gives an empty object, not a missing one. begin wraps it in an
        // optional, so the view model then sees settings that are loaded but have no entries.
        return {};
    }

    // A wallet of the edition on the simulated account, with the plug-in's settings as the plug-in list gives them.
    WalletViewModel* begin(const QString& edition, qint64 level = 2)
    {
        // Any name other than "Orun" takes the Mirvex branch: its host key, the dop-fiat plug-in
        // and the dop coin.
        const bool orun = edition == QLatin1String("Orun");
        const QString host = orun ? QStringLiteral("PLUGIN_HOST_ORUN") : QStringLiteral("PLUGIN_HOST_MIRVEX");
        // For Orun the text becomes two lines, APP_NAME=Orun and PLUGIN_HOST_ORUN with the local
        // address. A failure is returned as nullptr because QVERIFY can only be used in a function
        // returning void; the tests check the pointer before using it.
        if (!m_s.begin(storeDir(), QStringLiteral("APP_NAME=%1\n%2=https://127.0.0.1:%3\n")
                                       .arg(edition, host, QString::number(m_pluginPort))))
            return nullptr;
        (void)m_s.sim.request("POST", QStringLiteral("/__control/wallet"), R"({"reset":true})");
        // Must come before pluginMeta below: the settings are fetched once and kept, so an
        // override posted later would not reach the view model.
        applyOverrides();
        if (!m_s.storeToken())
            return nullptr;
        m_service = std::make_shared<WalletService>(m_s.network);
        m_account = std::make_shared<AccountStore>();
        GetUserResponse user;
        user.verificationLevel = level;
        // Two accounts, so that first() and last() differ: "11" is the first and "12" the last.
        // The same user goes to the account store and to the view model.
        user.bankAccount = {account("11", "6037991122334455"), account("12", "6219861199887766")};
        m_account->setUser(user);
        const json::object meta = pluginMeta(orun ? "irt-fiat" : "dop-fiat");
        WalletViewModel::Dependencies deps;
        deps.service = m_service;
        deps.account = m_account;
        deps.catalogue = std::make_shared<CatalogueStore>();
        deps.settings = std::make_shared<MemorySettings>();
        deps.nativeCurrency = QStringLiteral("USDT");
        // The settings are captured by value, since the local copy is gone by the time the view
        // model calls these functions.
        deps.fiatMeta = [meta] { return std::optional<json::object>(meta); };
        deps.bankMetaList = [meta] { return FiatMeta::bankList(meta); };
        // Returning true reports a successful launch, so the deposit flow goes on as if the
        // payment page had opened.
        deps.openUrl = [this](const QString& url) {
            m_opened << url;
            return true;
        };
        deps.orun = orun;
        m_vm = std::make_unique<WalletViewModel>(user, deps);
        // Starts in deposit mode. Withdrawal tests have to select the coin again with the withdraw
        // operation.
        m_vm->selectCoin(fiatCoin(orun ? "irt" : "dop"), CoinOperationType::deposit);
        return m_vm.get();
    }

    // Changes to a plug-in's public settings, applied by the next `begin`.
    QByteArray m_overrides;
    // The reset comes first and runs even without overrides; otherwise the settings changed by one
    // data row would still hold in the next.
    void applyOverrides()
    {
        (void)m_s.sim.request("POST", QStringLiteral("/__control/plugins"), R"({"reset":true})");
        if (!m_overrides.isEmpty())
            (void)m_s.sim.request("POST", QStringLiteral("/__control/plugins"), m_overrides);
    }

    // Parses the recorded body and serialises it again, so spacing does not matter when it is
    // compared with a literal. Key order still does, because the JSON object keeps the order of
    // insertion, and so does the number form: 2500.0 would come out as 2.5E3 and not match 2500.
    // Without a recorded body the result is an empty string.
    QString sentBody(const QString& path)
    {
        const json::object call = m_s.sim.lastCall(path);
        if (!call.contains("body"))
            return {};
        return QString::fromStdString(json::serialize(json::parse(std::string(call.at("body").as_string()))));
    }

private Q_SLOTS:
    // The simulator is started once for the whole class, and its port is read only after the
    // start. If this fails, Qt Test does not run the test functions.
    void initTestCase()
    {
        TestBase::initTestCase();
        QVERIFY(m_s.start());
        m_pluginPort = m_s.sim.pluginPort();
    }
    // Runs after every row, including those of the rule tests that never call begin. The view
    // model and the service go before the session ends, because the service was built on the
    // session's network. The account store stays until the next begin replaces it.
    void cleanup()
    {
        m_vm.reset();
        m_service.reset();
        m_opened.clear();
        m_overrides.clear();
        m_s.end();
        TestBase::cleanup();
    }

    // The lower bound is the larger of the minimum and the fee; the upper the smaller of the coin's and the plug-in's
    // maximum, tested first.
    void amountLimits_data()
    {
        // A coinMax of 0 means the coin has no maximum, and an empty key means the amount is
        // accepted; bound is compared only when an error is returned.
        QTest::addColumn<QString>("meta");
        QTest::addColumn<double>("coinMax");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("bound");
        // The test passes level 2, which selects deposit_fee_2. With a coin maximum of 5000 the
        // accepted range is therefore 150 to 3000, both ends included.
        const QString fees = R"({"min_deposit_amount":{"value":"100"},"deposit_fee_2":{"value":150},)"
                             R"("max_deposit_amount":{"value":"3000"}})";
        QTest::newRow("empty") << fees << 5000.0 << ""
                               << "VALIDATIONS_REQUIRED"
                               << "0";
        QTest::newRow("zero") << fees << 5000.0 << "0"
                              << "VALIDATIONS_REQUIRED"
                              << "0";
        QTest::newRow("unreadable") << fees << 5000.0 << "abc"
                                    << "VALIDATIONS_REQUIRED"
                                    << "0";
        // 149.99 is above the minimum of 100 but below the fee of 150, so the fee is the bound
        // reported.
        QTest::newRow("fee above minimum") << fees << 5000.0 << "149.99"
                                           << "VALIDATIONS_MIN_VALUE"
                                           << "150";
        QTest::newRow("fee itself") << fees << 5000.0 << "150"
                                    << ""
                                    << "";
        // The comma form has to parse to an amount within the limits instead of counting as
        // unreadable like "abc".
        QTest::newRow("comma decimal") << fees << 5000.0 << "150,5"
                                       << ""
                                       << "";
        QTest::newRow("plug-in max below coin's") << fees << 5000.0 << "3000.01"
                                                  << "VALIDATIONS_MAX_VALUE"
                                                  << "3000";
        QTest::newRow("plug-in max itself") << fees << 5000.0 << "3000"
                                            << ""
                                            << "";
        QTest::newRow("coin max below plug-in's") << fees << 2000.0 << "2500"
                                                  << "VALIDATIONS_MAX_VALUE"
                                                  << "2000";
        // With a coin maximum of 120 and a fee of 150 no amount fits. 130 breaks both limits, and
        // the maximum is named because it is tested first.
        QTest::newRow("max below min reports max") << fees << 120.0 << "130"
                                                   << "VALIDATIONS_MAX_VALUE"
                                                   << "120";
        // Here the fee is a JSON string and is ignored: if it counted, 100 would fall below 150
        // and fail.
        QTest::newRow("fee as text is no fee")
            << R"({"min_deposit_amount":{"value":"100"},"deposit_fee_2":{"value":"150"}})" << 0.0 << "100"
            << ""
            << "";
        QTest::newRow("no settings: no limits") << "" << 0.0 << "99999999"
                                                << ""
                                                << "";
    }
    void amountLimits()
    {
        QFETCH(QString, meta);
        QFETCH(double, coinMax);
        QFETCH(QString, amount);
        QFETCH(QString, key);
        QFETCH(QString, bound);
        const ConstantCoin coin = fiatCoin("dop", coinMax > 0 ? std::optional<double>(coinMax) : std::nullopt);
        // Empty text is passed as no value at all, while "0" and "abc" go through parseAmount. All
        // three must end in the same "required" error.
        const std::optional<Decimal> value =
            amount.isEmpty() ? std::nullopt : std::optional<Decimal>(FiatDepositRules::parseAmount(amount));
        const auto error = FiatDepositRules::validate(value, &coin, metaOf(meta), 2);
        QCOMPARE(error ? error->key : QString(), key);
        if (error)
            QCOMPARE(error->bound.toString(), bound);
    }

    // The second IRT tab needs the Orun edition, IRT, loaded settings and the level; a provider needs a JSON true.
    void paymentIdRules_data()
    {
        QTest::addColumn<bool>("orun");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("meta");
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("offered");
        QTest::addColumn<QString>("providers");
        const QString both = R"({"vandarId_generation_min_level":{"value":"2"},"jibit_id_exist":{"value":true},)"
                             R"("vandar_id_exist":{"value":true}})";
        // The upper-case code here and the lower-case one in the next rows show that the coin is
        // matched without regard to case.
        QTest::newRow("level reached") << true << "IRT" << both << 2 << true << "Jibit,Vandar";
        QTest::newRow("level below") << true << "irt"
                                     << R"({"vandarId_generation_min_level":{"value":3}})" << 2 << false << "";
        // Without an entry for the minimum level no level is demanded, so level 1 is enough.
        QTest::newRow("no level entry") << true << "irt"
                                        << R"({"vandar_id_exist":{"value":true}})" << 1 << true << "Vandar";
        // The tab and the provider list are decided separately: the tab is still offered although
        // the text "true" leaves it with no provider.
        QTest::newRow("flag as text") << true << "irt"
                                      << R"({"jibit_id_exist":{"value":"true"}})" << 1 << true << "";
        QTest::newRow("no settings") << true << "irt"
                                     << "" << 5 << false << "";
        // The provider list depends on the settings alone. In this row and the next the tab is
        // withheld, yet both providers are still listed.
        QTest::newRow("other coin") << true << "dop" << both << 5 << false << "Jibit,Vandar";
        QTest::newRow("other edition") << false << "irt" << both << 5 << false << "Jibit,Vandar";
    }
    void paymentIdRules()
    {
        QFETCH(bool, orun);
        QFETCH(QString, code);
        QFETCH(QString, meta);
        QFETCH(int, level);
        QFETCH(bool, offered);
        QFETCH(QString, providers);
        // The temporary Latin-1 bytes live until the end of this statement, which is long enough
        // because fiatCoin copies them into strings.
        const ConstantCoin coin = fiatCoin(code.toLatin1().constData());
        QCOMPARE(FiatDepositRules::paymentIdsOffered(orun, &coin, metaOf(meta), level), offered);
        QStringList titles;
        for (const PaymentIdProvider p : FiatDepositRules::offeredProviders(metaOf(meta)))
            titles << FiatDepositRules::providerTitle(p);
        // Joining the titles makes their order part of the check: Jibit comes before Vandar.
        QCOMPARE(titles.join(QLatin1Char(',')), providers);
    }

    // Only an https address with a host may open. gatewayDeposit checks the same rule within the
    // flow by making the gateway answer with an http page.
    void gatewayAddresses_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("opens");
        QTest::newRow("https") << "https://gateway.example/pay/1" << true;
        QTest::newRow("http") << "http://gateway.example/pay/1" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("no host") << "https:///pay" << false;
        QTest::newRow("empty") << "" << false;
    }
    void gatewayAddresses()
    {
        QFETCH(QString, url);
        QFETCH(bool, opens);
        QCOMPARE(FiatDepositRules::isSecureGatewayUrl(url), opens);
    }

    // Choosing the same account or exchange bank again sends nothing; a first choice and a clearing say so.
    void bankChoices()
    {
        GetUserResponse user;
        WalletViewModel vm(user, {});
        QSignalSpy changed(&vm, &WalletViewModel::changed);
        // The return value tells whether the choice went from none to some or back, not whether it
        // changed: moving from account 11 to 12 gives false although it sends a signal.
        QVERIFY(vm.selectBank(account("11", "1")));
        QVERIFY(!vm.selectBank(account("12", "2")));
        QVERIFY(!vm.selectBank(account("12", "2")));
        // One signal for account 11 and one for account 12; the repeated 12 adds none.
        QCOMPARE(changed.count(), 2);
        QVERIFY(vm.selectBank(std::nullopt));
        // The first bank's keys have no prefix and the second's start with "2_". The labels join
        // name and number, as in "B (2)".
        const json::object meta = json::parse(R"({"bank_name":{"value":"A"},"account_number":{"value":"1"},)"
                                              R"("2_bank_name":{"value":"B"},"2_account_number":{"value":"2"}})")
                                      .as_object();
        WalletViewModel::Dependencies deps;
        deps.bankMetaList = [meta] { return FiatMeta::bankList(meta); };
        WalletViewModel banks(user, deps);
        QSignalSpy bankChanged(&banks, &WalletViewModel::changed);
        banks.selectMetaBank(QStringLiteral("B (2)"));
        banks.selectMetaBank(QStringLiteral("B (2)"));
        // A label that is not in the list is ignored: the count stays at the one signal for B, and
        // B stays selected.
        banks.selectMetaBank(QStringLiteral("C (3)"));
        QCOMPARE(bankChanged.count(), 1);
        QCOMPARE(FiatMeta::bankLabel(banks.selectedMetaBank()), QStringLiteral("B (2)"));
    }

    // A bank transfer: the body with the transaction id, bank and type null; the typed id is cleared and the first
    // exchange bank chosen again.
    void bankTransferDeposit()
    {
        WalletViewModel* vm = begin(QStringLiteral("Mirvex"));
        QVERIFY(vm);
        vm->updateFiatAmountText(QStringLiteral("2500"));
        QVERIFY(!vm->validateFiatAmount());
        vm->updateNextFiatStep(true);
        // Choosing the last bank makes the later return to the first one visible, provided the
        // plug-in lists more than one.
        vm->selectMetaBank(FiatMeta::bankLabel(vm->bankMetaList().last()));
        vm->updateTransactionId(QStringLiteral("TX1"));
        // The awaited result holds an optional error text, and an empty one means success. The
        // "ok" fallback below makes a failed comparison print the exchange's message.
        MIRVEX_AWAIT(sent, vm->depositFiatRequest(DepositFiatRequest{vm->fiatAmount(), vm->transactionId()}));
        QCOMPARE(sent->value->value_or(QStringLiteral("ok")), QStringLiteral("ok"));
        // The bank is null although one was chosen above: the selection is not part of the
        // request.
        QCOMPARE(sentBody(QStringLiteral("/plugins/dop-fiat/deposit")),
                 QStringLiteral(R"({"amount":2500,"transaction_id":"TX1","bank":null,"type":null})"));
        QVERIFY(!vm->transactionId());
        QCOMPARE(vm->selectedMetaBank(), vm->bankMetaList().first());
        QVERIFY(m_opened.isEmpty());
        // A refused deposit gives the exchange's message and keeps the form.
        vm->updateTransactionId(QStringLiteral("TX2"));
        m_s.sim.failNext(QStringLiteral("/plugins/dop-fiat/deposit"), 400, R"({"message":"Duplicate transaction"})");
        MIRVEX_AWAIT(refused, vm->depositFiatRequest(DepositFiatRequest{vm->fiatAmount(), vm->transactionId()}));
        QCOMPARE(refused->value->value_or(QString()), QStringLiteral("Duplicate transaction"));
        QCOMPARE(vm->transactionIdText(), QStringLiteral("TX2"));
        // The count covers the accepted deposit and the refused one, so the refusal was not
        // followed by another attempt.
        QCOMPARE(m_s.sim.lastCall(QStringLiteral("/plugins/dop-fiat/deposit")).at("count").to_number<int>(), 2);
    }

    // A gateway deposit sends the amount alone; an https payment page reaches the launcher, any other is refused.
    void gatewayDeposit()
    {
        WalletViewModel* vm = begin(QStringLiteral("Orun"));
        QVERIFY(vm);
        vm->updateFiatAmountText(QStringLiteral("600000"));
        MIRVEX_AWAIT(gateway, vm->depositIRTAction());
        // The fields other than the amount are still present in the body, with null values.
        QCOMPARE(sentBody(QStringLiteral("/plugins/irt-fiat/deposit-request")),
                 QStringLiteral(R"({"amount":600000,"transaction_id":null,"bank":null,"type":null})"));
        QCOMPARE(m_opened.size(), 1);
        QVERIFY(m_opened.first().startsWith(QLatin1String("https://")));
        // failNext also serves to plant a successful reply: status 200 with an http page. The
        // request goes through, but the result must carry an error text and the list of opened
        // pages must not grow.
        m_s.sim.failNext(QStringLiteral("/plugins/irt-fiat/deposit-request"), 200,
                         "{\"id\":9,\"redirectUrl\":\"http://gateway.example/pay/9\"}");
        MIRVEX_AWAIT(plain, vm->depositFiatRequest(DepositFiatRequest{vm->fiatAmount(), std::nullopt}));
        QVERIFY(plain->value->has_value());
        QVERIFY(!plain->value->value().isEmpty());
        QCOMPARE(m_opened.size(), 1);
        // A failed gateway request opens nothing, is sent once and leaves the user to check whether it went through.
        m_s.sim.failNext(QStringLiteral("/plugins/irt-fiat/deposit-request"), 503, R"({"message":"Gateway down"})");
        MIRVEX_AWAIT(failed, vm->depositFiatRequest(DepositFiatRequest{vm->fiatAmount(), std::nullopt}));
        QCOMPARE(failed->value->value_or(QString()), RetryPolicy::unknownOutcomeText());
        QCOMPARE(m_opened.size(), 1);
        // Three requests: the page that opened, the http page and the 503. An automatic retry of
        // the last would make it four.
        QCOMPARE(m_s.sim.lastCall(QStringLiteral("/plugins/irt-fiat/deposit-request")).at("count").to_number<int>(), 3);
    }

    // A failed national-currency POST is never sent again, whatever its status: a payment or a payment id must not
    // go out twice.
    void fiatPostsAreSentOnce_data()
    {
        // The edition has to match the plug-in in the path, since begin sets up just one of them;
        // the path then decides which view model call the test makes.
        QTest::addColumn<QString>("edition");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::newRow("deposit, maintenance") << "Mirvex"
                                              << "/plugins/dop-fiat/deposit" << 503;
        QTest::newRow("deposit, time-out") << "Mirvex"
                                           << "/plugins/dop-fiat/deposit" << 408;
        QTest::newRow("withdrawal, maintenance") << "Mirvex"
                                                 << "/plugins/dop-fiat/withdraw" << 503;
        QTest::newRow("gateway, time-out") << "Orun"
                                           << "/plugins/irt-fiat/deposit-request" << 408;
        QTest::newRow("payment id, maintenance") << "Orun"
                                                 << "/plugins/irt-fiat/jibit-id-request" << 503;
    }
    void fiatPostsAreSentOnce()
    {
        QFETCH(QString, edition);
        QFETCH(QString, path);
        QFETCH(int, status);
        WalletViewModel* vm = begin(edition);
        QVERIFY(vm);
        // Primed after begin, so that the resets made there are already done and the planted reply
        // meets the request under test.
        m_s.sim.failNext(path, status, R"({"message":"Try later"})");
        std::optional<QString> error;
        if (path.endsWith(QLatin1String("/withdraw"))) {
            vm->selectCoin(fiatCoin("dop"), CoinOperationType::withdraw);
            QVERIFY(vm->selectBank(vm->user().verifiedAccounts().first()));
            vm->assignAmount(QStringLiteral("100"));
            // The withdrawal has to pass the review step before it is sent, and the review needs
            // the coin in withdraw mode, an account and an amount.
            QVERIFY(vm->beginReview());
            MIRVEX_AWAIT(sent, vm->sendWithdrawal(QString()));
            error = sent->value->error;
        } else if (path.endsWith(QLatin1String("jibit-id-request"))) {
            MIRVEX_AWAIT(sent, vm->createJibitId());
            error = *sent->value;
        } else {
            // The dop deposit is a bank transfer and carries a transaction id; the gateway request
            // goes without one.
            const std::optional<QString> tx =
                path.contains(QLatin1String("dop")) ? std::optional<QString>(QStringLiteral("TX9")) : std::nullopt;
            MIRVEX_AWAIT(sent, vm->depositFiatRequest(DepositFiatRequest{Decimal::parse(QStringLiteral("150")), tx}));
            error = *sent->value;
        }
        // The server's "Try later" is replaced by the unknown-outcome text, because a 408 or 503
        // does not tell whether the payment was taken. The 400 in bankTransferDeposit is a plain
        // refusal, so there the server's own message is shown.
        QCOMPARE(error.value_or(QString()), RetryPolicy::unknownOutcomeText());
        // Two rows post to the same deposit path and both expect 1, so the simulator's count has
        // to start afresh for each row.
        QCOMPARE(m_s.sim.lastCall(path).at("count").to_number<int>(), 1);
        QVERIFY(m_opened.isEmpty());
        // The plug-in's trouble is told in the flow that asked: the app is not replaced by an error screen.
        QCOMPARE(m_s.navigation->stack, QStringList{QStringLiteral("/")});
    }

    // A DOP withdrawal at level 2 pays the method's fee of that level, else "withdrawal_fee"; the body names the bank
    // account twice and carries the fee as text and the method.
    void dopWithdrawal_data()
    {
        QTest::addColumn<int>("method");
        QTest::addColumn<QByteArray>("overrides");
        QTest::addColumn<double>("fee");
        QTest::newRow("lbtr of level 2") << 1 << QByteArray() << 50.0;
        QTest::newRow("ach of level 2") << 0 << QByteArray() << 10.0;
        // The null override takes away the level 2 entry, and the expected fee drops from 50 to
        // the general 10.
        QTest::newRow("lbtr without its level's entry")
            << 1 << QByteArray(R"({"plugin":"dop-fiat","meta":{"lbtr_withdrawal_fee_2":null}})") << 10.0;
    }
    void dopWithdrawal()
    {
        QFETCH(int, method);
        QFETCH(QByteArray, overrides);
        QFETCH(double, fee);
        m_overrides = overrides;
        WalletViewModel* vm = begin(QStringLiteral("Mirvex"));
        QVERIFY(vm);
        // begin selected the coin for a deposit, so it is selected again for withdrawal before the
        // method is chosen.
        vm->selectCoin(fiatCoin("dop"), CoinOperationType::withdraw);
        vm->updateDopWithdrawalMethod(method == 1 ? DopWithdrawalMethods::lbtr : DopWithdrawalMethods::ach);
        // Choosing the method alone does not make the withdrawal ready; the account and the amount
        // are still to come.
        QVERIFY(!vm->isActiveWithdraw());
        QVERIFY(vm->selectBank(vm->user().verifiedAccounts().last()));
        vm->assignAmount(QStringLiteral("100"));
        QCOMPARE(vm->fiatWithdrawalFee().toDouble(), fee);
        QVERIFY(vm->beginReview());
        MIRVEX_AWAIT(sent, vm->sendWithdrawal(QString()));
        QVERIFY2(!sent->value->error, qPrintable(sent->value->error.value_or(QString())));
        const json::object body =
            json::parse(sentBody(QStringLiteral("/plugins/dop-fiat/withdraw")).toStdString()).as_object();
        // The id of the last account, "12", is expected under three keys: bank_id, userbank and
        // address.
        QCOMPARE(body.at("bank_id").as_string(), "12");
        QCOMPARE(body.at("userbank").as_string(), "12");
        QCOMPARE(body.at("address").as_string(), "12");
        QVERIFY(body.at("fee").is_string());
        // Compared as a number, so the check does not depend on how many decimals the fee text
        // carries.
        QCOMPARE(QString::fromStdString(std::string(body.at("fee").as_string())).toDouble(), fee);
        QCOMPARE(body.at("withdrawal_type").as_string(), method == 1 ? "lbtr" : "ach");
    }

    // The payment-id tab and providers follow the plug-in's settings as the plug-in host serves them.
    void paymentIdSettingsFromThePlugin_data()
    {
        QTest::addColumn<QByteArray>("overrides");
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("offered");
        QTest::addColumn<QString>("providers");
        QTest::newRow("as served, level 2") << QByteArray() << 2 << true << "Jibit,Vandar";
        // The level decides about the tab only; the provider list is the same as at level 2.
        QTest::newRow("level below the minimum") << QByteArray() << 1 << false << "Jibit,Vandar";
        QTest::newRow("jibit flag as text")
            << QByteArray(R"({"plugin":"irt-fiat","meta":{"jibit_id_exist":{"value":"true"}}})") << 2 << true
            << "Vandar";
        QTest::newRow("minimum level 3")
            << QByteArray(R"({"plugin":"irt-fiat","meta":{"vandarId_generation_min_level":{"value":3}}})") << 2 << false
            << "Jibit,Vandar";
    }
    void paymentIdSettingsFromThePlugin()
    {
        QFETCH(QByteArray, overrides);
        QFETCH(int, level);
        QFETCH(bool, offered);
        QFETCH(QString, providers);
        m_overrides = overrides;
        WalletViewModel* vm = begin(QStringLiteral("Orun"), level);
        QVERIFY(vm);
        const ConstantCoin irt = fiatCoin("irt");
        // Uses the settings the view model holds, fetched by begin after the override, so the row
        // covers the path from plug-in host to rule.
        QCOMPARE(FiatDepositRules::paymentIdsOffered(true, &irt, vm->fiatPluginMeta(), level), offered);
        QStringList titles;
        for (const PaymentIdProvider p : FiatDepositRules::offeredProviders(vm->fiatPluginMeta()))
            titles << FiatDepositRules::providerTitle(p);
        QCOMPARE(titles.join(QLatin1Char(',')), providers);
    }

    // An issued id joins the user's meta in the wallet and the account; a failure changes nothing.
    void paymentIds()
    {
        WalletViewModel* vm = begin(QStringLiteral("Orun"));
        QVERIFY(vm);
        QVERIFY(!FiatDepositRules::issuedId(vm->user(), PaymentIdProvider::jibit));
        m_s.sim.failNext(QStringLiteral("/plugins/irt-fiat/vandar-id-request"), 500, R"({"message":"No id"})");
        MIRVEX_AWAIT(failed, vm->createVandarId());
        QCOMPARE(failed->value->value_or(QString()), RetryPolicy::unknownOutcomeText());
        QVERIFY(!FiatDepositRules::issuedId(vm->user(), PaymentIdProvider::vandar));
        // The spy is attached after the failed request, so the signals counted below come from the
        // id that was issued.
        QSignalSpy changed(vm, &WalletViewModel::changed);
        MIRVEX_AWAIT(jibit, vm->createJibitId());
        QVERIFY(!jibit->value->has_value());
        const std::optional<QString> id = FiatDepositRules::issuedId(vm->user(), PaymentIdProvider::jibit);
        QVERIFY(id && id->startsWith(QLatin1String("JIB-")));
        // The view model's user and the stored account are separate copies; both must show the
        // same new id.
        QCOMPARE(FiatDepositRules::issuedId(*m_account->user(), PaymentIdProvider::jibit), id);
        QVERIFY(changed.count() >= 1);
        MIRVEX_AWAIT(vandar, vm->createVandarId());
        QVERIFY(FiatDepositRules::issuedId(vm->user(), PaymentIdProvider::vandar));
        // The second id is merged into the user's meta: the Jibit id issued before it must still
        // be there.
        QCOMPARE(FiatDepositRules::issuedId(vm->user(), PaymentIdProvider::jibit), id);
        // A numeric id is shown in its text form.
        GetUserResponse numeric;
        numeric.meta = json::parse(R"({"jibit_payid":12345})").as_object();
        QCOMPARE(FiatDepositRules::issuedId(numeric, PaymentIdProvider::jibit), QStringLiteral("12345"));
    }
};

// Registers the class with the test runner. The moc include has to follow the class, because
// Q_OBJECT is used in a source file and the generated code needs the full definition.
MIRVEX_TEST(TestFiatTransfers)
#include "tst_fiat_transfers.moc"
