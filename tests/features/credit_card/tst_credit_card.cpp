/*
 * Drives the card purchase flow against a simulated exchange, and checks its request and answer
 * records on their own. Before each test init begins a new session and makes an empty window
 * factory; the test then builds a view model, types amounts, confirms, and compares the view
 * model's texts with the calls the simulator counted. Fake windows record what they were asked to
 * load or run, so no browser takes part. Login, user key and catalogue are members read through
 * lambdas, which lets a test change them under a living view model.
 */
#include "core/managers/network/retry_policy.h"
#include "core/managers/web_view/i_web_view_windows.h"
#include "features/credit_card/model/credit_card_records.h"
#include "features/credit_card/service/credit_card_service.h"
#include "features/credit_card/view_model/credit_card_view_model.h"
#include "features/home/store/account_reset.h"
#include "features/home/store/account_store.h"
#include "run_task.h"
#include "sim_test_session.h"
#include "test_base.h"
#include "test_registry.h"

#include <QJSEngine>
#include <QSignalSpy>
#include <QTest>

using namespace mirvex;
using namespace mirvex::test;

namespace {

// Stands in for a browser window by recording addresses and scripts in call order, so a test can
// look at them after a confirmation.
class CardFakeWindow : public IWebViewWindow
{
public:
    QList<QUrl> loads;
    QStringList scripts;
    bool open = true;

    void load(const QUrl& address) override { loads << address; }
    QCoro::Task<QVariant> runScript(QString script) override
    {
        scripts << script;
        // Finishes without suspending and answers with an invalid QVariant, so code awaiting the
        // script goes straight on.
        co_return QVariant();
    }
    void close() override
    {
        // A second close stops here, so closed is emitted once per window even when several
        // callers close it.
        if (!open)
            return;
        // The flag falls before the signal goes out, so a slot that asks isOpen already gets
        // false.
        open = false;
        Q_EMIT closed();
    }
    [[nodiscard]] bool isOpen() const override { return open; }
    // Windows made here share the id 1; tests tell them apart by their index in the factory's
    // list.
    [[nodiscard]] int windowId() const override { return 1; }
};

class CardFakeWindows : public IWebViewWindows
{
public:
    // Holding a shared pointer keeps a window readable after its opener has let go of it. Index 0
    // is the first window opened in the test.
    QList<std::shared_ptr<CardFakeWindow>> made;
    std::shared_ptr<IWebViewWindow> create(const WebViewWindowConfig& config) override
    {
        Q_UNUSED(config);
        made << std::make_shared<CardFakeWindow>();
        return made.last();
    }
    void closeAll() override
    {
        for (const auto& w : made)
            w->close();
    }
};

json::object cardObject(const char* text)
{
    return json::parse(text).as_object();
}

// Keys come back in the object's own order, so comparing this list pins the order in which toJson
// writes its fields, not just which ones are there.
QStringList cardKeys(const json::object& o)
{
    QStringList keys;
    for (const auto& kv : o)
        keys << QString::fromStdString(std::string(kv.key()));
    return keys;
}

} // namespace

// Card purchase against the simulated exchange's card plug-in, in both editions.
class TestCreditCard : public TestBase
{
    Q_OBJECT

    SimTestSession m_s;
    std::shared_ptr<CardFakeWindows> m_windows;
    bool m_loggedIn = true;
    QString m_user = QStringLiteral("1");
    // From these three currenciesLoad expects the codes BTC and ETH: usdt is not offered, and eth
    // comes out in upper case.
    QStringList m_catalogue{QStringLiteral("usdt"), QStringLiteral("BTC"), QStringLiteral("eth")};

    // Builds the view model without showing it, so the caller decides when initView runs and what
    // login and catalogue it meets.
    std::unique_ptr<CreditCardViewModel> makeVm(bool banxa)
    {
        CreditCardViewModel::Dependencies deps;
        deps.service = std::make_shared<CreditCardService>(m_s.network, CreditCardPaths::fromEnvironment(banxa));
        deps.banxa = banxa;
        // These lambdas capture this rather than copies of the values, so a change to m_loggedIn,
        // m_user or m_catalogue is seen the next time an existing view model asks. The view model
        // must therefore not outlive the test object.
        deps.isLoggedIn = [this] { return m_loggedIn; };
        deps.userKey = [this] { return m_user; };
        deps.catalogueCoins = [this] { return m_catalogue; };
        // Only btc, in any letter case, has a known precision, eight digits; other coins give
        // nullopt. The estimate expected in typingAbortsEarlierQuotes rests on that eight.
        deps.coinDigit = [](const QString& code) -> std::optional<int> {
            return code.compare(QLatin1String("btc"), Qt::CaseInsensitive) == 0 ? std::optional<int>(8) : std::nullopt;
        };
        deps.windows = m_windows;
        deps.checkoutPageUrl = m_s.sim.baseUrl() + QStringLiteral("/payments/new");
        deps.pluginName = QStringLiteral("Banxa");
        return std::make_unique<CreditCardViewModel>(std::move(deps));
    }
    // Shown and loaded, as the page leaves it.
    std::unique_ptr<CreditCardViewModel> loadedVm(bool banxa)
    {
        auto vm = makeVm(banxa);
        vm->initView();
        // A timeout is reported as null and left to the caller's QVERIFY, because QVERIFY returns
        // without a value and cannot be used in a function that returns a pointer.
        if (!QTest::qWaitFor([&] { return !vm->coinCodes().isEmpty(); }, 20000))
            return nullptr;
        return vm;
    }
    // Types an amount and waits for the quote run to end. True means only that a run ended, also
    // with an error or without a price, so callers check the texts themselves.
    bool runQuote(CreditCardViewModel& vm, const QString& amount)
    {
        // The spy is attached before the amount is set; a run that ends inside setAmountText would
        // otherwise be missed and the wait would last its full 20 seconds.
        QSignalSpy ended(&vm, &CreditCardViewModel::quoteRunEnded);
        vm.setAmountText(amount);
        // A run that sends nothing ends at once.
        return !ended.isEmpty() || ended.wait(20000);
    }
    // Sets how the simulated card plug-in behaves. A failed QCOMPARE here marks the test as failed
    // but returns from this helper only, so the calling test runs on.
    void knobs(const QByteArray& body)
    {
        int status = 0;
        (void)m_s.sim.request("POST", QStringLiteral("/__control/card"), body, &status);
        QCOMPARE(status, 200);
    }
    // The simulator knows its endpoints with /api in front, while CreditCardPaths holds them
    // without it.
    static QString path(const char* tail) { return QStringLiteral("/api/plugins/banxa/") + QLatin1String(tail); }
    // Counts what reached the simulator, which is independent of what the view model reports about
    // itself.
    qint64 calls(const char* tail) { return m_s.sim.lastCall(path(tail)).at("count").as_int64(); }

private Q_SLOTS:
    void initTestCase()
    {
        // Qt Test finds this slot by name and runs only the most derived one, so the base class's
        // set-up has to be called by hand here, as in init and cleanup.
        TestBase::initTestCase();
        QVERIFY(m_s.start());
    }
    void init()
    {
        TestBase::init();
        QVERIFY(m_s.begin(storeDir(), QStringLiteral("CREDIT_CARD_PLUGIN=Banxa\n")));
        QVERIFY(m_s.storeToken());
        // The simulator is started once for the whole class, so knobs left by an earlier test are
        // put back to their defaults here.
        knobs("{}");
        // A new factory for each test and each data row, so window counts start at zero.
        m_windows = std::make_shared<CardFakeWindows>();
        m_loggedIn = true;
        m_user = QStringLiteral("1");
    }
    void cleanup()
    {
        // Undoes init in reverse order. View models are locals of the tests and are already gone
        // by now.
        m_windows.reset();
        m_s.end();
        TestBase::cleanup();
    }

    void paths_data()
    {
        QTest::addColumn<bool>("banxa");
        QTest::addColumn<QString>("quote");
        QTest::addColumn<QString>("confirm");
        // The editions share the currency and market pair endpoints and differ in where they ask
        // for a quote and where they confirm it.
        QTest::newRow("banxa edition") << true << "/plugins/banxa/estimate"
                                       << "/plugins/banxa/transaction";
        QTest::newRow("other editions") << false << "/plugins/banxa/quote"
                                        << "/plugins/banxa/partner/data";
    }
    void paths()
    {
        QFETCH(bool, banxa);
        const CreditCardPaths p = CreditCardPaths::fromEnvironment(banxa);
        QCOMPARE(p.customBaseUrl, QStringLiteral("https://") + m_s.sim.prodBase());
        QCOMPARE(p.currencies, QStringLiteral("/plugins/banxa/currencies"));
        QCOMPARE(p.marketPair, QStringLiteral("/plugins/banxa/market_pair"));
        QTEST(p.quote, "quote");
        QTEST(p.confirmQuote, "confirm");
    }

    void requestBodies()
    {
        // The last value switches upper-case codes on, so btc and Usd go out as BTC and USD.
        SimplexQuoteRequest quote{QStringLiteral("btc"), QStringLiteral("usd"), QStringLiteral("Usd"), 250, true};
        json::object body = quote.toJson();
        QCOMPARE(cardKeys(body),
                 (QStringList{"requested_amount", "requested_currency", "digital_currency", "fiat_currency"}));
        // The amount is given as the integer 250 but has to travel as a JSON double.
        QVERIFY(body.at("requested_amount").is_double());
        QCOMPARE(body.at("requested_currency").as_string(), "USD");
        QCOMPARE(body.at("digital_currency").as_string(), "BTC");
        // With the switch off the codes are lowered, not passed on as typed: both currency fields
        // read usd although one was given as Usd.
        quote.upperCaseCodes = false;
        QCOMPARE(quote.toJson().at("fiat_currency").as_string(), "usd");
        QCOMPARE(quote.toJson().at("requested_currency").as_string(), "usd");

        ConfirmQuoteRequest confirm;
        confirm.banxa = true;
        confirm.id = QStringLiteral("17");
        // In the Banxa form the id travels as an integer under payment_method_id: the text 17
        // becomes 17, and an empty id becomes 0.
        QCOMPARE(cardKeys(confirm.toJson()), (QStringList{"payment_method_id", "digital_currency", "fiat_currency",
                                                          "requested_amount", "transaction_type"}));
        QCOMPARE(confirm.toJson().at("payment_method_id").as_int64(), 17);
        confirm.id = QString();
        QCOMPARE(confirm.toJson().at("payment_method_id").as_int64(), 0);
        // The same id field now goes out as text under quote_id, so a value such as q-1 that is no
        // number survives.
        confirm.banxa = false;
        confirm.id = QStringLiteral("q-1");
        QCOMPARE(confirm.toJson().at("quote_id").as_string(), "q-1");
        QCOMPARE(confirm.toJson().at("transaction_type").as_string(), "buy");
    }

    void answers()
    {
        // The answer carries value and to_currency at its top level; reading gathers them into
        // digitalMoney, and writing nests them under digital_money, so the two shapes differ.
        const GetSimplexQuote flat = GetSimplexQuote::fromJson(cardObject(R"({"value":0.0042,"to_currency":"BTC"})"));
        QCOMPARE(flat.digitalMoney.amount, std::optional<double>(0.0042));
        QCOMPARE(flat.digitalMoney.currency, std::optional<QString>(QStringLiteral("BTC")));
        QVERIFY(flat.toJson().at("digital_money").is_object());
        // A currency of the wrong type throws instead of being read as missing.
        QVERIFY_THROWS_EXCEPTION(std::exception, GetSimplexQuote::fromJson(cardObject(R"({"to_currency":5})")));

        // An answer without an order and an order with nothing but its id both throw, so an
        // incomplete confirmation cannot pass for a usable one.
        QVERIFY_THROWS_EXCEPTION(std::exception, BanxaConfirmResponse::fromJson(cardObject(R"({})")));
        QVERIFY_THROWS_EXCEPTION(std::exception, BanxaConfirmResponse::fromJson(cardObject(R"({"order":{"id":"o"}})")));

        // The currency lists are more lenient than the records above: coins given as text reads as
        // an empty list, and fiat beside it is still read.
        const GetSimplexCurrencies odd =
            GetSimplexCurrencies::fromJson(cardObject(R"({"coins":"btc","fiat":["usd"]})"));
        QVERIFY(odd.coins.isEmpty());
        QCOMPARE(odd.fiat, QStringList{"usd"});
        // Written back whole, empty values as null.
        const json::object pair =
            GetMarketPairResponse::fromJson(cardObject(R"({"payment_methods":[{"id":3}]})")).toJson();
        QVERIFY(pair.at("created").is_null());
        QVERIFY(pair.at("payment_methods").as_array().at(0).as_object().at("logo_url").is_null());
        // A missing list is the exception to null: it is written as an array.
        QVERIFY(pair.at("payment_methods").as_array().at(0).as_object().at("transaction_limits").is_array());
    }

    // Never as a guest, not before the catalogue, once per user.
    void currenciesLoad()
    {
        m_loggedIn = false;
        auto vm = makeVm(false);
        vm->initView();
        // The catalogue is emptied before login is switched on, so the guest state alone holds
        // back the first attempt and the empty catalogue alone the second.
        m_catalogue.clear();
        m_loggedIn = true;
        vm->maybeLoadCurrencies();
        QCOMPARE(calls("currencies"), 0);

        m_catalogue = {QStringLiteral("usdt"), QStringLiteral("BTC"), QStringLiteral("eth")};
        vm->maybeLoadCurrencies();
        QTRY_COMPARE_WITH_TIMEOUT(vm->coinCodes().size(), 2, 20000);
        QCOMPARE(vm->coinCodes(), (QStringList{"BTC", "ETH"}));
        // Fiat codes keep mixed letter case in the list, while the selected text shows usd as USD.
        QCOMPARE(vm->currencies().fiat, (QStringList{"usd", "GBP", "eur"}));
        QCOMPARE(vm->selectedCoinText(), QStringLiteral("BTC"));
        QCOMPARE(vm->selectedFiatText(), QStringLiteral("USD"));
        vm->initView();
        QCOMPARE(calls("currencies"), 1);
        // The same view model loads again once the user key changes from 1 to 2; the repeated
        // initView for user 1 just above left the count at 1.
        m_user = QStringLiteral("2");
        vm->initView();
        QTRY_COMPARE_WITH_TIMEOUT(calls("currencies"), 2, 20000);
    }

    void typingAbortsEarlierQuotes_data()
    {
        QTest::addColumn<bool>("banxa");
        QTest::newRow("banxa") << true;
        QTest::newRow("simplex") << false;
    }
    void typingAbortsEarlierQuotes()
    {
        QFETCH(bool, banxa);
        auto vm = loadedVm(banxa);
        QVERIFY(vm);
        const QString quotePath = path(banxa ? "estimate" : "quote");
        // Delays the first two quote answers, so each later amount is typed while the earlier
        // request is still unanswered.
        m_s.sim.delayNext(quotePath, 1500, 2);
        QSignalSpy ended(vm.get(), &CreditCardViewModel::quoteRunEnded);
        vm->setAmountText(QStringLiteral("1"));
        // Waits until the request has reached the simulator before typing again; otherwise the
        // next amount could replace this one before anything was sent, and there would be nothing
        // to abort.
        QTRY_COMPARE_WITH_TIMEOUT(calls(banxa ? "estimate" : "quote"), 1, 20000);
        vm->setAmountText(QStringLiteral("10"));
        QTRY_COMPARE_WITH_TIMEOUT(calls(banxa ? "estimate" : "quote"), 2, 20000);
        vm->setAmountText(QStringLiteral("100"));
        QVERIFY(ended.wait(20000));
        // Polled, because the simulator may notice a cut connection only after the last quote has
        // already ended.
        QTRY_COMPARE_WITH_TIMEOUT(m_s.sim.lastCall(quotePath).at("dropped").as_int64(), 2, 20000);
        // Three amounts give one ended run: the two that were aborted do not report an end, and
        // the empty error text below shows they do not count as failures.
        QCOMPARE(ended.size(), 1);
        QCOMPARE(vm->errorMessageText(), QString());
        // The last request's answer: 100 USD at the sim's BTC price (Banxa adds the third method's fee), floored
        // to the coin's eight digits rather than every digit of the quotient.
        QCOMPARE(vm->quoteEstimateText(), banxa ? QStringLiteral("0.00155633") : QStringLiteral("0.0015564"));
        const json::object body =
            json::parse(std::string(m_s.sim.lastCall(quotePath).at("body").as_string())).as_object();
        // Banxa's quote sends the coin in upper case and the other edition in lower case, while
        // the market pair query stays in lower case with the fiat code first.
        QCOMPARE(body.at("digital_currency").as_string(), banxa ? "BTC" : "btc");
        if (banxa)
            QCOMPARE(m_s.sim.lastCall(path("market_pair")).at("query").as_string(), "pair=usd_btc");
    }

    void amountLimits_data()
    {
        QTest::addColumn<bool>("banxa");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("valid");
        // The limits are inclusive: 50 and 1000 pass, 20 and 1500 do not.
        QTest::newRow("below min") << true << "20"
                                   << "Must be above 50.0" << false;
        QTest::newRow("above max") << true << "1500"
                                   << "Must be below 1000.0" << false;
        QTest::newRow("at min") << true << "50"
                                << "" << true;
        QTest::newRow("at max") << true << "1000"
                                << "" << true;
        QTest::newRow("empty") << true << ""
                               << "This field is required" << false;
        // Text that is no number gets the same message as an empty field.
        QTest::newRow("not a number") << false << "abc"
                                      << "This field is required" << false;
        // Without Banxa there is no minimum, so 0.01 is valid although it lies far below Banxa's
        // 50.
        QTest::newRow("no limit") << false << "0.01"
                                  << "" << true;
    }
    void amountLimits()
    {
        QFETCH(bool, banxa);
        QFETCH(QString, amount);
        auto vm = loadedVm(banxa);
        QVERIFY(vm);
        // The 5 is below the minimum of 50, so clearing the field must also replace a limit error
        // with the message for a required field.
        if (amount.isEmpty()) // an empty field after a typed one
            QVERIFY(runQuote(*vm, QStringLiteral("5")));
        QVERIFY(runQuote(*vm, amount));
        QTEST(vm->amountErrorText(), "error");
        QTEST(vm->isValid(), "valid");
        // Limits stay available for refused amounts too: 20 and 1500 still report a minimum of 50.
        if (banxa && !amount.isEmpty()) {
            QVERIFY(vm->hasLimit());
            QCOMPARE(vm->limitMin(), QStringLiteral("50"));
        }
    }

    void simplexConfirmPostsTheForm()
    {
        auto vm = loadedVm(false);
        QVERIFY(vm);
        // Nothing quoted yet: refused before any call.
        run(*vm);
        QCOMPARE(vm->errorMessageText(), CreditCardViewModel::noQuote);
        QCOMPARE(calls("partner/data"), 0);

        QVERIFY(runQuote(*vm, QStringLiteral("100")));
        run(*vm);
        QCOMPARE(vm->errorMessageText(), QString());
        // The window opens on a later turn of the event loop than the one that ends the
        // confirmation, so the count is polled.
        QTRY_COMPARE(m_windows->made.size(), 1);
        // This edition reaches the checkout through a script that names the payment page, whereas
        // Banxa's loads an address.
        QCOMPARE(m_windows->made.at(0)->scripts.size(), 1);
        QVERIFY(m_windows->made.at(0)->scripts.at(0).contains(m_s.sim.baseUrl() + "/payments/new"));
        QVERIFY(vm->isWebViewOpen());
        const json::object sent =
            json::parse(std::string(m_s.sim.lastCall(path("partner/data")).at("body").as_string())).as_object();
        // The id comes from the quote for 100, which shows that the confirmation refers to the
        // quote last received.
        QCOMPARE(sent.at("quote_id").as_string(), "q-100");

        // A second confirm closes the first window; the closing report of the replaced one changes nothing.
        run(*vm);
        QTRY_COMPARE(m_windows->made.size(), 2);
        QVERIFY(!m_windows->made.at(0)->open);
        // The first window has sent its closed signal by now; the view model must go by its
        // current window only. Closing the second one below does clear the state.
        QVERIFY(vm->isWebViewOpen());
        m_windows->made.at(1)->close();
        QVERIFY(!vm->isWebViewOpen());
    }

    // The checkout holds the signed-in account's order: the account's end closes it and forgets the page, and a
    // confirmation still under way then opens nothing for the next account.
    void accountChangeEndsTheCheckout_data()
    {
        QTest::addColumn<bool>("whileConfirming");
        QTest::newRow("checkout open") << false;
        QTest::newRow("confirmation under way") << true;
    }
    void accountChangeEndsTheCheckout()
    {
        QFETCH(bool, whileConfirming);
        auto account = std::make_shared<AccountStore>();
        DI::locator().registerInstance<AccountStore>(account);
        auto vm = loadedVm(false);
        QVERIFY(vm);
        CreditCardViewModel* raw = vm.get();
        // Ties the account's reset to the view model's resetAccount, with the view model as
        // context. The lambda holds a plain pointer, so it does not keep the view model alive.
        resetWithAccount(*account, raw, [raw] { raw->resetAccount(); });
        QVERIFY(runQuote(*vm, QStringLiteral("100")));
        if (whileConfirming) {
            // The task starts at once and is not awaited yet, so the reset falls between sending
            // the confirmation and handling its answer.
            auto confirming = vm->confirmQuote();
            account->reset();
            QVERIFY(runTask(std::move(confirming)));
            // The checkout would open on the next turn of the event loop.
            QCoreApplication::processEvents();
            // The request did go out once; it is its answer that must open nothing.
            QCOMPARE(calls("partner/data"), 1);
            QVERIFY(m_windows->made.isEmpty());
        } else {
            run(*vm);
            QTRY_COMPARE(m_windows->made.size(), 1);
            account->reset();
            // Checked without polling, so the window has to be closed by the time reset returns.
            QVERIFY(!m_windows->made.at(0)->open);
        }
        QVERIFY(!vm->isWebViewOpen());
        QVERIFY(vm->coinCodes().isEmpty());
        QVERIFY(!account->isLoggedIn());
    }

    // One view model goes through all the steps, so transaction counts add up and each step starts
    // from what the last one left. Moving a step changes the expected numbers.
    void confirmRefusalsAndFailures()
    {
        // Three methods and two prices: the third is selected and has no price.
        knobs(R"({"methods":3,"prices":2})");
        auto vm = loadedVm(true);
        QVERIFY(vm);
        QVERIFY(runQuote(*vm, QStringLiteral("100")));
        QCOMPARE(vm->selectedPaymentIndex(), 2);
        QCOMPARE(vm->quoteEstimateText(), QString());
        run(*vm);
        QCOMPARE(vm->errorMessageText(), CreditCardViewModel::noQuote);
        QCOMPARE(calls("transaction"), 0);

        // An order without its network is an error: no window.
        knobs(R"({"omit_blockchain":true})");
        // A different amount from the last one starts a new run, so the quote is fetched under the
        // knobs just set.
        QVERIFY(runQuote(*vm, QStringLiteral("101")));
        // Moves off the third method, whose missing price stopped the confirmation above.
        vm->selectPaymentAt(0);
        run(*vm);
        QCOMPARE(calls("transaction"), 1);
        QVERIFY(!vm->errorMessageText().isEmpty());
        // Polling lets the event loop turn, so a window opened late would still show in the count
        // that follows.
        QTRY_VERIFY(!vm->confirming());
        QCOMPARE(m_windows->made.size(), 0);

        // An order page over plain http is not opened.
        knobs(R"({"plain_checkout":true})");
        QVERIFY(runQuote(*vm, QStringLiteral("102")));
        run(*vm);
        QCOMPARE(vm->errorMessageText(), CreditCardViewModel::insecureCheckout);
        QTRY_VERIFY(!vm->confirming());
        QCOMPARE(m_windows->made.size(), 0);
        // Kept as a baseline, so the next check asks for exactly one more call whatever the count
        // was before.
        const qint64 sent = calls("transaction");

        // A confirm that timed out at the gateway is not sent again, and may have gone through.
        knobs("{}");
        QVERIFY(runQuote(*vm, QStringLiteral("100")));
        m_s.sim.failNext(QStringLiteral("/api") + CreditCardPaths::fromEnvironment(true).confirmQuote, 504,
                         R"({"message":"gateway time-out"})");
        run(*vm);
        // A repeated request would make this two more instead of one.
        QCOMPARE(calls("transaction"), sent + 1);
        QCOMPARE(vm->errorMessageText(), RetryPolicy::unknownOutcomeText());

        // Then the order's own https checkout page opens.
        run(*vm);
        QTRY_COMPARE(m_windows->made.size(), 1);
        QCOMPARE(m_windows->made.at(0)->loads,
                 QList<QUrl>{QUrl(m_s.sim.baseUrl() + QStringLiteral("/checkout/banxa/ord-102"))});
    }

    void scriptValuesStayStrings_data()
    {
        QTest::addColumn<QString>("partner");
        QTest::newRow("double quote") << "a\"b";
        // Escaping only the quote is not enough here: the value's own backslash would then cancel
        // the added one and the string would end early, leaving the rest to run as code.
        QTest::newRow("backslash and quote") << "a\\\"); alert(1); (\"";
        // U+2028 and U+2029 count as line ends in JavaScript, and older engines do not allow them
        // raw inside a string literal.
        QTest::newRow("line breaks") << QStringLiteral("a\nb\r\nc") + QChar(0x2028) + QChar(0x2029) + "d";
        // An HTML parser ends a script element at this tag even inside a quoted string.
        QTest::newRow("script end") << "</script><script>alert(1)</script>";
    }
    void scriptValuesStayStrings()
    {
        QFETCH(QString, partner);
        ConfirmQuoteResponse r;
        r.partner = partner;
        r.paymentId = QStringLiteral("p-1");
        QJSEngine engine;
        // The parentheses make the engine read the braces as an object and not as a block.
        const QJSValue map = engine.evaluate(QStringLiteral("(") + CreditCardViewModel::postDataMap(r) + ")");
        QVERIFY2(!map.isError(), qPrintable(map.toString()));
        QCOMPARE(map.property("partner").toString(), partner);
        QCOMPARE(map.property("version").toInt(), 1);
        // A field that was never set is a real null in the script map, but the text null in the
        // form data below.
        QVERIFY(map.property("payment_flow_type").isNull());
        const QByteArray form = CreditCardViewModel::checkoutPostData(r);
        QVERIFY(form.startsWith("version=1&partner="));
        QVERIFY(form.contains("&payment_flow_type=null&"));
    }

private:
    // Runs a confirmation to its end. The checkout window may open a turn later, so callers poll
    // for it.
    void run(CreditCardViewModel& vm) { QVERIFY(runTask(vm.confirmQuote())); }
};

MIRVEX_TEST(TestCreditCard)
#include "tst_credit_card.moc"
