/*
 * Drives a quick-trade view model over HTTP against a simulator and checks both what the user
 * would see and what the simulator received. The simulator is started once. Before a test, init
 * opens a session, stores a token, registers the services and builds a fresh view model through
 * useVm, and cleanup takes this down again with the clock settings. An amount typed through the
 * view model becomes a debounced quote request, its answer fills the other field, and an opened
 * confirmation executes the quote by its token. Tests change the simulator's answers through knobs
 * and shorten waiting with Clock's interval scale. Request counts are compared with a value taken
 * beforehand.
 */
#include "core/network/async_result.h"
#include "core/network/fakes.h"
#include "core/network/key_stores.h"
#include "core/widgets/dialog/dialog_fixture.h"
#include "features/pro_trade/trading_fakes.h"
#include "product/theme/contrast.h"

#include "core/base/clock.h"
#include "core/managers/auth/token_response.h"
#include "core/managers/env/env.h"
#include "core/managers/network/network_manager.h"
#include "core/managers/storage/auth_local_manager.h"
#include "core/managers/storage/box_store.h"
#include "core/providers/provider_list.h"
#include "features/home/store/catalogue_store.h"
#include "features/pro_trade/service/pro_trade_service.h"
#include "features/pro_trade/view_model/pro_trade_view_model.h"
#include "features/quick_trade/quick_trade_registration.h"
#include "features/quick_trade/service/quick_trade_service.h"
#include "features/quick_trade/view/components/quick_trade_mini_chart.h"
#include "features/quick_trade/view_model/quick_trade_view_model.h"
#include "find_item.h"
#include "screen_grabber.h"
#include "sim_test_session.h"
#include "test_base.h"
#include "test_registry.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

using namespace mirvex;
using namespace mirvex::test;
using namespace std::chrono_literals;

namespace {

// A missing key and a value that isn't a string both give an empty QString, so a comparison fails
// with readable text instead of an exception.
QString text(const json::object& o, const char* key)
{
    const auto* v = o.if_contains(key);
    return v && v->is_string() ? QString::fromStdString(std::string(v->as_string())) : QString();
}

} // namespace

// Quick trade against the simulated exchange: quotes that expire, their execution, the charts and the page.
class TestQuickTrade : public TestBase
{
    Q_OBJECT

    SimTestSession m_s;
    // Taken from the session in init and released in cleanup before the session ends.
    std::shared_ptr<NetworkManager> m_network;
    std::shared_ptr<CatalogueStore> m_catalogue;
    std::shared_ptr<FakeOrderScreen> m_screen;
    std::shared_ptr<FakeCues> m_cues;
    // A QPointer, as the provider list holds the view model: it turns null once the object is
    // destroyed, for instance when the list is cleared.
    QPointer<QuickTradeViewModel> m_vm;
    // Read through lambdas when the service or the view model asks, so a test can log out midway
    // by changing it.
    bool m_loggedIn = true;

    static const QString quotePath;

    // Posts a JSON body to the simulator's control path. The simulator outlives a single test, so
    // init calls this too and puts the expiry and delay back.
    void knobs(const QByteArray& body)
    {
        // Starts at 0 so that a request that gets no status fails the comparison below.
        int status = 0;
        (void)m_s.sim.request("POST", QStringLiteral("/__control/quick-trade"), body, &status);
        QCOMPARE(status, 200);
    }
    // The count keeps growing with the requests, so callers take it before an action and compare
    // the difference.
    qint64 quoteCalls() { return m_s.sim.lastCall(quotePath).at("count").as_int64(); }
    QUrlQuery lastQuery()
    {
        return QUrlQuery(QString::fromStdString(std::string(m_s.sim.lastCall(quotePath).at("query").as_string())));
    }
    // Dereferences the pointer unchecked: useVm must have run, and the provider list must not have
    // been cleared since.
    QuickTradeViewModel& vm() { return *m_vm; }
    // The view model on a pair of the catalogue, as the provider list makes it.
    void useVm(const QString& symbol = QStringLiteral("btc-usdt"), bool withWallet = true)
    {
        // A test may call useVm again after init, for another symbol or without a wallet. Clearing
        // first makes get build a new view model from the declaration below.
        ProviderList::instance().clear();
        QuickTradeViewModel::Dependencies deps;
        // Resolved through DI, so init has to register the service before its own call of useVm.
        deps.service = DI::getI<IQuickTradeService>();
        deps.catalogue = m_catalogue;
        // Captures this and not the flag's value, so a later change of m_loggedIn is seen by a
        // view model that already exists.
        deps.isLoggedIn = [this] { return m_loggedIn; };
        ProviderList::instance().declare<QuickTradeViewModel>(
            [deps] { return QuickTradeViewModel::fromCatalogue(deps); });
        m_vm = ProviderList::instance().get<QuickTradeViewModel>();
        QuickTradeItem item;
        item.symbol = symbol;
        item.type = QStringLiteral("pro");
        vm().setPair(item);
        vm().attachForm();
        // The balances cover the amounts these tests spend, at most 250.01 USDT or 0.01 BTC.
        // Without them a positive amount counts as too high and trading stays off, which
        // guestQuote relies on.
        if (withWallet)
            vm().updateWalletData(
                {WalletData{QStringLiteral("usdt"), 12500, 11200}, WalletData{QStringLiteral("btc"), 1, 0.5}});
    }
    // Waits until an edit's debounced action has run (and asked for nothing or for a quote).
    void waitDebounced(const std::function<void()>& edit)
    {
        // Shared and not a plain local, because a failed QTRY_VERIFY returns before the disconnect
        // and the handler could still write to the flag afterwards.
        auto saw = std::make_shared<bool>(false);
        // Connected before the edit, since an edit puts the view model into the fetching state at
        // once and that signal would otherwise be missed.
        auto c = connect(m_vm, &QuickTradeViewModel::changed, this, [this, saw] {
            if (vm().isFetching())
                *saw = true;
        });
        edit();
        // Both halves are needed. Before the debounce has run, "not fetching" alone could be true
        // for the wrong reason, and a check that no request was sent would prove nothing.
        QTRY_VERIFY(*saw && !vm().isFetching());
        disconnect(c);
    }
    // The trading view model the confirmation executes through, as the provider list makes it.
    std::shared_ptr<IProTradeService> declareTrading()
    {
        // Only declares a factory; the view model is built when somebody gets it from the list. It
        // shares m_cues, so tests can read which cues were played.
        ProTradeViewModel::Dependencies deps;
        deps.service = std::make_shared<ProTradeService>(m_network);
        deps.state = std::make_shared<TradingStateStore>();
        deps.cues = m_cues;
        deps.quickTrade = std::make_shared<QuickTradeHook>();
        ProviderList::instance().declare<ProTradeViewModel>([deps] { return new ProTradeViewModel(Tier{}, deps); });
        return deps.service;
    }
    qint64 executeCalls()
    {
        // Before the first execution there is no call to count, so "found" is looked at first and
        // a missing call reads as 0.
        const json::object call = m_s.sim.lastCall(QStringLiteral("/api/v2/order/execute"));
        return call.at("found").as_bool() ? call.at("count").as_int64() : 0;
    }
    // Types a spending amount and waits for its quote.
    void quoteFor(const QString& amount)
    {
        // The edit withdraws an earlier quote immediately, so the wait below can't be satisfied by
        // the quote of a previous amount.
        vm().editConvert(amount);
        QTRY_VERIFY(vm().quote().has_value() && !vm().isFetching());
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestBase::initTestCase();
        // One simulator process serves the whole run; begin and end in init and cleanup separate
        // the tests from each other.
        QVERIFY(m_s.start());
    }
    void init()
    {
        TestBase::init();
        // Has to come before the network manager is read from the session and before the token is
        // stored.
        QVERIFY(m_s.begin(storeDir(), QStringLiteral("APP_NAME=Mirvex\n")));
        // Undoes what an earlier test set, such as the 800 ms delay or the null expiry: quotes
        // last 30 s again and answers come without delay.
        knobs(R"({"expiry_ms":30000,"delay_ms":0})");
        m_network = m_s.network;
        DI::locator().registerInstance<INetworkManager>(m_network);
        // guestQuote leaves the flag false, and the same test object runs the next test.
        m_loggedIn = true;
        DI::locator().registerInstance<IQuickTradeService>(
            std::make_shared<QuickTradeService>(m_network, [this] { return m_loggedIn; }));
        m_screen = std::make_shared<FakeOrderScreen>();
        m_cues = std::make_shared<FakeCues>();
        // The owner asks for the screen through a lambda, so confirmations report to the fake in
        // m_screen, whose dialogs the tests count.
        DI::locator().registerInstance<IQuickTradeConfirmOwner>(
            std::make_shared<QuickTradeConfirmOwner>([this] { return m_screen; }));
        // typingSendsOneRequest expects this very token back in the authorization header.
        QVERIFY(m_s.storeToken(QStringLiteral("t-quick")));
        const json::value constants =
            json::parse(m_s.sim.request("GET", QStringLiteral("/api/v2/constants")).toStdString());
        m_catalogue = std::make_shared<CatalogueStore>();
        // The simulator's constants are extended by an eth-usdt entry with a 45 s quote life,
        // which quoteLifetime needs for its fallback row. btc-usdt gets no such entry here and so
        // falls back to 30 s.
        GetConstantsResponse c = GetConstantsResponse::fromJson(constants.as_object());
        NetworkQuickTradeItem eth;
        eth.symbol = QStringLiteral("eth-usdt");
        eth.quoteExpiryTime = 45;
        c.networkQuickTrades.append(eth);
        m_catalogue->setConstants(std::move(c));
        // Comes last, as it uses the registered service and the finished catalogue.
        useVm();
    }
    void cleanup()
    {
        // The view models go first, while the network and the session they work with still exist.
        ProviderList::instance().clear();
        // Reset here and not only in the tests, because a failed check leaves a test early and
        // would hand its shortened intervals or fixed time to the next one.
        Clock::setIntervalScale(1.0);
        Clock::setNow({});
        m_network.reset();
        m_s.end();
        TestBase::cleanup();
    }

    // Typing within the pause sends one request, for the last text, with the session's authorisation.
    void typingSendsOneRequest()
    {
        const qint64 before = quoteCalls();
        // The three edits follow each other without returning to the event loop, so the debounce
        // timer can't fire between them.
        vm().editConvert(QStringLiteral("1"));
        vm().editConvert(QStringLiteral("12"));
        vm().editConvert(QStringLiteral("123"));
        QTRY_VERIFY(vm().quote().has_value() && !vm().isFetching());
        QCOMPARE(quoteCalls(), before + 1);
        const json::object call = m_s.sim.lastCall(quotePath);
        // Compared as a whole string, so the order of the parameters counts too. It differs by
        // direction: receiving_amount comes last in the second query below, while spending_amount
        // stands in the middle here.
        QCOMPARE(text(call, "query"),
                 QStringLiteral("receiving_currency=btc&spending_amount=123&spending_currency=usdt"));
        QCOMPARE(text(call.at("headers").as_object(), "authorization"), QStringLiteral("Bearer t-quick"));
        QVERIFY(!vm().toText().isEmpty());
        QCOMPARE(vm().convertText(), QStringLiteral("123"));
        QVERIFY(vm().errorMessage() == std::nullopt);

        // By receiving amount: the other amount is asked for and written.
        vm().editTo(QStringLiteral("0.01"));
        // The field may still show 123 or be empty while the request is out. Excluding both makes
        // the wait end only when the answer has been written.
        QTRY_VERIFY(!vm().isFetching() && vm().convertText() != QLatin1String("123") && !vm().convertText().isEmpty());
        QCOMPARE(text(m_s.sim.lastCall(quotePath), "query"),
                 QStringLiteral("receiving_currency=btc&spending_currency=usdt&receiving_amount=0.01"));
    }

    // An edit while a request is out aborts it; only the last answer reaches the fields.
    void editAbortsTheRequestInFlight()
    {
        // Long enough for the second edit to arrive while the simulator is still holding back the
        // first answer.
        knobs(R"({"delay_ms":800})");
        QStringList shown;
        // Records each distinct receiving amount that was shown, so even a brief appearance of the
        // first answer would leave a second entry.
        connect(m_vm, &QuickTradeViewModel::changed, this, [this, &shown] {
            if (!vm().toText().isEmpty() && !shown.contains(vm().toText()))
                shown << vm().toText();
        });
        const qint64 before = quoteCalls();
        vm().editConvert(QStringLiteral("5"));
        // Waits until the simulator holds the request. Without this the second edit would fall
        // into the debounce pause and replace the first before it was sent.
        QTRY_COMPARE(m_s.sim.lastCall(quotePath).at("pending").as_int64(), 1);
        vm().editConvert(QStringLiteral("50"));
        QVERIFY(vm().toText().isEmpty());
        QTRY_VERIFY(vm().quote().has_value() && !vm().isFetching());
        // Two, because the aborted request had already reached the simulator.
        QCOMPARE(quoteCalls(), before + 2);
        QCOMPARE(lastQuery().queryItemValue(QStringLiteral("spending_amount")), QStringLiteral("50"));
        QCOMPARE(shown, QStringList{vm().toText()});
        QVERIFY(vm().errorMessage() == std::nullopt);
    }

    // The countdown's length: a near expiry reads as 30 s, a missing one falls back to the pair's or 30 s.
    void quoteLifetime_data()
    {
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QByteArray>("knob");
        QTest::addColumn<int>("seconds");
        // An expiry 1 s ahead is replaced by 30 s, while 5 s is kept as it is.
        QTest::newRow("expiry 1 s ahead") << "btc-usdt" << QByteArray(R"({"expiry_ms":1000})") << 30;
        QTest::newRow("expiry 5 s ahead kept") << "btc-usdt" << QByteArray(R"({"expiry_ms":5000})") << 5;
        // With a null expiry the entry added in init decides, so 45 s; the btc-usdt row below has
        // none and gets 30 s.
        QTest::newRow("none, pair entry 45") << "eth-usdt" << QByteArray(R"({"expiry_ms":null})") << 45;
        QTest::newRow("none, no pair entry") << "btc-usdt" << QByteArray(R"({"expiry_ms":null})") << 30;
    }
    void quoteLifetime()
    {
        QFETCH(QString, symbol);
        QFETCH(QByteArray, knob);
        QFETCH(int, seconds);
        knobs(knob);
        // Builds the view model anew for the row's symbol, since init made one for btc-usdt.
        useVm(symbol);
        quoteFor(QStringLiteral("100"));
        const auto lifetime = vm().quoteLifetime();
        QVERIFY(lifetime);
        // Leaves 1.5 s for the time the answer takes: the 45 s row accepts more than 43500 and at
        // most 45000 ms, the 5 s row more than 3500 and at most 5000 ms.
        QVERIFY2(lifetime->count() > seconds * 1000 - 1500 && lifetime->count() <= seconds * 1000,
                 qPrintable(QString::number(lifetime->count())));
    }

    // Expiry turns trading off while the amounts stay; a requote brings a fresh quote and trading back.
    void expiryAndRequote()
    {
        Clock::setIntervalScale(0.02); // 30 s of quote life: 600 ms
        quoteFor(QStringLiteral("100"));
        QTRY_VERIFY(vm().isTradeEnabled());
        // Copied, because the requote replaces the quote and the new token must differ from this
        // one.
        const QString token = *vm().quote()->token;
        QTRY_VERIFY(vm().isExpired());
        QVERIFY(!vm().isTradeEnabled());
        QCOMPARE(vm().convertText(), QStringLiteral("100"));
        QVERIFY(!vm().toText().isEmpty());

        // Taken after the expiry, so that it also shows that the quote's end alone sends nothing:
        // the requote accounts for the single extra call.
        const qint64 before = quoteCalls();
        vm().requote();
        QTRY_VERIFY(!vm().requoting());
        QCOMPARE(quoteCalls(), before + 1);
        QVERIFY(!vm().isExpired());
        QVERIFY(*vm().quote()->token != token);
        QTRY_VERIFY(vm().isTradeEnabled());

        // An empty spending field asks for nothing and the expired state stays.
        QTRY_VERIFY(vm().isExpired());
        // Empties the field without going through an edit. editConvert would withdraw the quote,
        // and the expired state under test would be gone.
        vm().updateConvertWithoutNotifying(QString());
        vm().requote();
        QTRY_VERIFY(!vm().requoting());
        QCOMPARE(quoteCalls(), before + 1);
        QVERIFY(vm().isExpired());
    }

    // "0" in a field clears the other and asks for nothing; "0.00" changes nothing.
    void zeroAmounts_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("clearsSpending");
        QTest::newRow("0") << "0" << true;
        QTest::newRow("0.00") << "0.00" << false;
    }
    void zeroAmounts()
    {
        QFETCH(QString, typed);
        QFETCH(bool, clearsSpending);
        quoteFor(QStringLiteral("100"));
        const qint64 before = quoteCalls();
        // The typed text goes into the receiving field. The wait covers the debounce, so the
        // unchanged count afterwards means that the action ran and sent nothing.
        waitDebounced([this, typed, clearsSpending] {
            vm().editTo(typed);
            QCOMPARE(vm().convertText().isEmpty(), clearsSpending);
        });
        QCOMPARE(quoteCalls(), before);
        QCOMPARE(vm().convertText().isEmpty(), clearsSpending);
        QCOMPARE(vm().toText(), typed);
    }

    // A guest's quote carries no authorisation, and every positive amount exceeds the empty balance.
    void guestQuote()
    {
        m_loggedIn = false;
        // No wallet data is passed, so the balance is empty and the limit in the error below is 0.
        useVm(QStringLiteral("btc-usdt"), false);
        quoteFor(QStringLiteral("10"));
        QVERIFY(!m_s.sim.lastCall(quotePath).at("headers").as_object().contains("authorization"));
        QCOMPARE(vm().convertError(),
                 std::optional<QuickConvertError>(QuickConvertError{QStringLiteral("VALIDATIONS_MAX_VALUE"), 0}));
        // Validation is switched on explicitly, and trading must stay off although a quote is
        // there, since 10 exceeds the balance of 0.
        vm().updateValidation(true);
        QVERIFY(!vm().isTradeEnabled());
        QVERIFY(!vm().isLoggedIn());
        // The receiving field is never refused.
        QVERIFY(!vm().validator(QStringLiteral("1000000"), QuickTradeForms::to));
    }

    // Arrow keys step by the coin's increment: down from one step empties the field, up from empty writes one step.
    void arrowStepping_data()
    {
        // "convert" picks the spending field when true and the receiving one when false; "asks"
        // tells whether the step should lead to a quote request.
        QTest::addColumn<bool>("convert");
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("up");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("asks");
        // The spending coin steps by 0.01: 0.01 - 0.01 is 0 and 0.005 - 0.01 is negative, and both
        // empty the field. 1.5 becomes 1.51. The receiving coin steps by 0.00000001.
        QTest::newRow("down at one step") << true << "0.01" << false << "" << false;
        QTest::newRow("down below zero") << true << "0.005" << false << "" << false;
        QTest::newRow("up on empty") << false << "" << true << "0.00000001" << true;
        QTest::newRow("up on a value") << true << "1.5" << true << "1.51" << true;
    }
    void arrowStepping()
    {
        QFETCH(bool, convert);
        QFETCH(QString, start);
        QFETCH(bool, up);
        QFETCH(QString, expected);
        QFETCH(bool, asks);
        // Fills the spending field; the rows with a start value all step that field. The quote for
        // the start is finished before the count is taken, so only the step's own request is
        // measured.
        if (!start.isEmpty())
            quoteFor(start);
        const qint64 before = quoteCalls();
        waitDebounced([this, convert, up, expected] {
            vm().stepField(convert, up);
            QCOMPARE(convert ? vm().convertText() : vm().toText(), expected);
        });
        QTRY_COMPARE(quoteCalls(), before + (asks ? 1 : 0));
        if (!asks)
            QVERIFY(vm().toText().isEmpty());
    }

    // Coins, the swap and the balances' notifications.
    void coinsAndBalances()
    {
        QVERIFY(vm().isBuy());
        quoteFor(QStringLiteral("100"));
        // Turns buying btc with usdt into selling btc for usdt, so the spending coin becomes btc
        // and amounts typed for the other direction are dropped.
        vm().switchCoins();
        QVERIFY(!vm().isBuy());
        QCOMPARE(vm().convertCode(), QStringLiteral("btc"));
        QVERIFY(vm().convertText().isEmpty() && vm().toText().isEmpty());

        // A coin without a quick-trade item keeps the item and the other coin, and still empties the fields.
        vm().editConvert(QStringLiteral("1"));
        // No item pairs xmr with btc, so only the receiving code changes and pairCode still names
        // the old pair.
        vm().updateToCoin(QStringLiteral("xmr"));
        QCOMPARE(vm().toCode(), QStringLiteral("xmr"));
        QCOMPARE(vm().convertCode(), QStringLiteral("btc"));
        QCOMPARE(vm().pairCode(), QStringLiteral("btc-usdt"));
        QVERIFY(vm().convertText().isEmpty());

        // Balances: the first fill is silent, an equal list too, a later change notifies.
        useVm(QStringLiteral("btc-usdt"), false);
        // Attached after useVm, so the signals of building the view model and setting its pair
        // aren't counted.
        QSignalSpy changed(m_vm.data(), &QuickTradeViewModel::changed);
        const QList<WalletData> first{WalletData{QStringLiteral("btc"), 2, 2}};
        vm().updateWalletData(first);
        vm().updateWalletData(first);
        QCOMPARE(changed.count(), 0);
        vm().updateWalletData({WalletData{QStringLiteral("btc"), 3, 2}});
        QCOMPARE(changed.count(), 1);

        // The spending menu lists each coin once; the receiving menu only the partners of the spending coin.
        const QStringList spend = vm().pickerCoins(true);
        // USDT is the counterpart of several coins, so a menu gathered from the pairs without
        // removing duplicates would show it repeatedly.
        QCOMPARE(spend.count(QStringLiteral("USDT")), 1);
        // The spending coin is usdt here. The comparison fixes the order of the partners as well
        // as the set.
        QCOMPARE(vm().pickerCoins(false), (QStringList{"BTC", "ETH", "XRP", "SOL", "TON", "EUR"}));
    }

    // The mini charts: one request per quote coin, an uncached load always asks.
    void chartsAreCachedPerQuoteCoin()
    {
        const QString path = QStringLiteral("/api/v2/minicharts");
        const qint64 before = m_s.sim.lastCall(path).at("count").as_int64();
        MIRVEX_AWAIT(first, vm().fetchTradeChart());
        QVERIFY(*first->value);
        QVERIFY(vm().isChartCached());
        QVERIFY(!vm().coinDetails(QStringLiteral("btc")).value(QStringLiteral("points")).toList().isEmpty());
        const QUrlQuery query(text(m_s.sim.lastCall(path), "query"));
        // The request names the quote coin separately, and the asset list starts with the pair's
        // two coins. It is read fully decoded so that commas sent percent-encoded compare as
        // commas.
        QCOMPARE(query.queryItemValue(QStringLiteral("quote")), QStringLiteral("usdt"));
        QVERIFY(
            query.queryItemValue(QStringLiteral("assets"), QUrl::FullyDecoded).startsWith(QStringLiteral("usdt,btc,")));
        // The charts are asked for without authorisation even though this session is logged in.
        QVERIFY(!m_s.sim.lastCall(path).at("headers").as_object().contains("authorization"));
        // Answered from the cache, so the count has risen by just one since the start. Passing
        // false below skips the cache and makes it two.
        MIRVEX_AWAIT(second, vm().fetchTradeChart());
        QCOMPARE(m_s.sim.lastCall(path).at("count").as_int64(), before + 1);
        MIRVEX_AWAIT(assets, vm().fetchTradeChart(QStringLiteral("usdt"), false));
        QCOMPARE(m_s.sim.lastCall(path).at("count").as_int64(), before + 2);
    }

    // Confirm executes the quote by its token; the filled dialog, the cue, then both fields emptied.
    void confirmExecutesAndClears()
    {
        DialogFixture f;
        QVERIFY2(f.ready(), qPrintable(f.error()));
        ProTradeViewModel::Dependencies deps;
        // Built here and not through declareTrading, because the test later executes orders on
        // this same service object.
        deps.service = std::make_shared<ProTradeService>(m_network);
        deps.state = std::make_shared<TradingStateStore>();
        deps.cues = m_cues;
        deps.quickTrade = std::make_shared<QuickTradeHook>();
        ProviderList::instance().declare<ProTradeViewModel>([deps] { return new ProTradeViewModel(Tier{}, deps); });
        quoteFor(QStringLiteral("100"));
        QTRY_VERIFY(vm().isTradeEnabled());
        // Saved before confirming, as the execution ends with the amounts cleared.
        const QString token = *vm().quote()->token;
        vm().openConfirm();
        QTRY_VERIFY(f.item("confirmAction"));
        QVERIFY(f.item("countdown"));
        // The click must land on the inner button, which the confirmAction item exposes through
        // its actionButton property.
        f.click(f.item("confirmAction")->property("actionButton").value<QQuickItem*>());
        QTRY_COMPARE(f.builder->openDialogs(), 0);
        const json::object call = m_s.sim.lastCall(QStringLiteral("/api/v2/order/execute"));
        const json::object body = json::parse(text(call, "body").toStdString()).as_object();
        // The token is the whole order: no amount, side or symbol is sent along.
        QCOMPARE(body.size(), 1u);
        QCOMPARE(text(body, "token"), token);
        QTRY_COMPARE(m_screen->dialogs.size(), 1);
        QCOMPARE(m_cues->played, QList<AudioCuesItem>{AudioCuesItem::successfulQuickTrade});
        QTRY_VERIFY(vm().convertText().isEmpty() && vm().toText().isEmpty());
        QTRY_VERIFY(!vm().confirming());

        // The same token again is refused as used up; an unknown one as invalid.
        for (const auto& [used, message] : {std::pair{token, QStringLiteral("Quote expired")},
                                            std::pair{QStringLiteral("made-up"), QStringLiteral("Invalid token")}}) {
            // Goes to the service directly, since the dialog has closed and its quote is spent.
            // The first token has just been executed, which is why it counts as used up.
            CreateOrderModel again;
            again.token = used;
            MIRVEX_AWAIT(refused, deps.service->executeOrder(again, true));
            QVERIFY(refused->value->error());
            QCOMPARE(refused->value->error()->message(), message);
        }
    }

    // An edit withdraws the quote at once: the button is off and the other amount pending until the edit's own
    // quote has arrived, so nothing of the old quote can be confirmed meanwhile.
    void editWithdrawsTheQuote()
    {
        quoteFor(QStringLiteral("1"));
        QTRY_VERIFY(vm().isTradeEnabled());
        const QString first = *vm().quote()->token;
        bool staleEnabled = false;
        // Runs on every changed signal and not just at the end, so it also catches a moment in
        // which trading is on with no quote, with the old token or during a fetch.
        connect(m_vm, &QuickTradeViewModel::changed, this, [this, first, &staleEnabled] {
            if (vm().isTradeEnabled() && (!vm().quote() || *vm().quote()->token == first || vm().isFetching()))
                staleEnabled = true;
        });
        vm().editConvert(QStringLiteral("12"));
        // Checked right after the edit without a wait: the withdrawal has to happen synchronously,
        // before the debounce or the request.
        QVERIFY(!vm().isTradeEnabled());
        QVERIFY(!vm().quote().has_value());
        QVERIFY(vm().confirmData().token.isEmpty());
        QVERIFY(vm().isFetching() && vm().fetchingToNew());
        QTRY_VERIFY(vm().quote().has_value() && !vm().isFetching());
        QTRY_VERIFY(vm().isTradeEnabled());
        QVERIFY(*vm().quote()->token != first);
        QCOMPARE(lastQuery().queryItemValue(QStringLiteral("spending_amount")), QStringLiteral("12"));
        QVERIFY(!staleEnabled);
        // The handler refers to staleEnabled, which is local to this test, so it must not outlive
        // it.
        disconnect(m_vm, &QuickTradeViewModel::changed, this, nullptr);
    }

    // The confirmation executes the quote it was opened with and nothing else: once another quote has replaced
    // it, confirm is refused and the dialog shows its quote as expired.
    void confirmationExecutesOnlyItsQuote()
    {
        DialogFixture f;
        QVERIFY2(f.ready(), qPrintable(f.error()));
        declareTrading();
        quoteFor(QStringLiteral("1"));
        QTRY_VERIFY(vm().isTradeEnabled());
        const QString first = *vm().quote()->token;
        // Taken before the dialog opens, so that a request sent by the refused confirmation would
        // show up as a difference.
        const qint64 before = executeCalls();
        vm().openConfirm();
        QTRY_VERIFY(f.item("confirmAction"));
        // The form is edited while the dialog is open, and the wait below makes sure the
        // replacement quote has arrived before the click.
        vm().editConvert(QStringLiteral("12"));
        QTRY_VERIFY(vm().quote().has_value() && *vm().quote()->token != first && !vm().isFetching());
        QQuickItem* confirm = f.item("confirmAction")->property("actionButton").value<QQuickItem*>();
        f.click(confirm);
        QTRY_VERIFY(DialogFixture::viewModel()->isExpired());
        QTRY_VERIFY(DialogFixture::viewModel()->isCompleted());
        QCOMPARE(executeCalls(), before);
        // The dialog stays open with its button off, and the test has to close it; only then does
        // the view model leave the confirming state.
        QCOMPARE(f.builder->openDialogs(), 1);
        QVERIFY(!confirm->isEnabled());
        QVERIFY(m_screen->dialogs.isEmpty());
        f.builder->closeTopDialog();
        QTRY_VERIFY(!vm().confirming());
    }

    // The exchange executes exactly what it quoted: a sale of 0.01 BTC for USDT comes back as that sale.
    void executionIsWhatWasQuoted()
    {
        DialogFixture f;
        QVERIFY2(f.ready(), qPrintable(f.error()));
        declareTrading();
        vm().switchCoins();
        QVERIFY(!vm().isBuy());
        quoteFor(QStringLiteral("0.01"));
        QTRY_VERIFY(vm().isTradeEnabled());
        // Read before confirming, to compare the quoted amount with what was executed.
        const double received = *vm().quote()->receivingAmount;
        vm().openConfirm();
        QTRY_VERIFY(f.item("confirmAction"));
        f.click(f.item("confirmAction")->property("actionButton").value<QQuickItem*>());
        QTRY_COMPARE(m_screen->dialogs.size(), 1);
        const OrderResponseData& order = m_screen->dialogs.first();
        QCOMPARE(order.side, std::optional<QString>(QStringLiteral("sell")));
        QCOMPARE(order.symbol, std::optional<QString>(QStringLiteral("btc-usdt")));
        QCOMPARE(order.size, std::optional<double>(0.01));
        QCOMPARE(order.status, std::optional<QString>(QStringLiteral("filled")));
        // Size times average price should give the quoted amount. A relative tolerance absorbs
        // rounding: for 0.01 at an average of 64000 that is 640, with 0.00000064 allowed.
        QVERIFY(std::abs(*order.size * *order.average - received) <= received * 1e-9);
        QCOMPARE(m_cues->played, QList<AudioCuesItem>{AudioCuesItem::successfulQuickTrade});
        QTRY_COMPARE(f.builder->openDialogs(), 0);
    }

    // An execution that comes back otherwise than confirmed is reported as such, never as a success.
    void differentExecutionIsReported()
    {
        DialogFixture f;
        QVERIFY2(f.ready(), qPrintable(f.error()));
        declareTrading();
        vm().switchCoins();
        quoteFor(QStringLiteral("0.01"));
        QTRY_VERIFY(vm().isTradeEnabled());
        // Set before confirming so that the next execution gets this answer. It has status 200 and
        // reads as filled, but it is a buy of 0.001 instead of the confirmed sale of 0.01, so only
        // a comparison with the quote can tell.
        m_s.sim.failNext(QStringLiteral("/api/v2/order/execute"), 200,
                         R"({"id":"x-1","side":"buy","symbol":"btc-usdt","type":"market","size":0.001,)"
                         R"("filled":0.001,"price":64000,"status":"filled"})");
        vm().openConfirm();
        QTRY_VERIFY(f.item("confirmAction"));
        f.click(f.item("confirmAction")->property("actionButton").value<QQuickItem*>());
        // Checking the count and the route together shows that the confirmation has gone and a
        // text dialog is open in its place.
        QTRY_VERIFY(f.builder->openDialogs() == 1 &&
                    f.builder->topRoute()->kindUrl().fileName() == QLatin1String("TextDialog.qml"));
        QVERIFY(m_screen->dialogs.isEmpty());
        QVERIFY(m_cues->played.isEmpty());
        ProTradeViewModel* pro = ProviderList::instance().get<ProTradeViewModel>();
        QVERIFY(pro->fillDifference().has_value());
        // The message has to name both sides, what was executed and what had been confirmed.
        QVERIFY(pro->fillDifference()->contains(QStringLiteral("buy 0.001 BTC-USDT")));
        QVERIFY(pro->fillDifference()->contains(QStringLiteral("sell 0.01 BTC-USDT")));
        f.builder->closeTopDialog();
        QTRY_COMPARE(f.builder->openDialogs(), 0);
    }

    // The page counts as shown again each time it comes back, so an execution's follow-ups run on every visit.
    void orderScreenFollowsThePage()
    {
        // The screen isn't handed a view model; it follows initView and disposeView of the current
        // one.
        QuickTradeOrderScreen screen;
        QVERIFY(!screen.isShown());
        vm().initView();
        QVERIFY(screen.isShown());
        vm().disposeView();
        QVERIFY(!screen.isShown());
        vm().initView();
        QVERIFY(screen.isShown());
    }

    // Reading the answers: the expiry rule, the chart entries, the period cut and the compression.
    void models()
    {
        const QDateTime now = QDateTime::currentDateTimeUtc();
        // With the time fixed, expiries can be compared exactly. The lambda copies the value, and
        // cleanup removes it.
        Clock::setNow([now] { return now; });
        const auto expiryIn = [&now](int ms) {
            return QuickTradeResponse::fromJson(
                       json::object{{"expiry", now.addMSecs(ms).toString(Qt::ISODateWithMs).toStdString()}})
                .expiry;
        };
        // An expiry 1 s ahead or 5 s past becomes 30 s from now, while 5 s ahead stays. Without
        // the field no expiry is set, which leaves the fallback to the view model.
        QCOMPARE(expiryIn(1000), now.addSecs(30));
        QCOMPARE(expiryIn(-5000), now.addSecs(30));
        QCOMPARE(expiryIn(5000), now.addMSecs(5000));
        QVERIFY(!QuickTradeResponse::fromJson({}).expiry);

        const auto charts = QuickTradeChartResponse::fromJson(
            json::parse(R"({"btc":[{"price":1,"symbol":"btc-usdt"}],"eth":"x"})").as_object());
        // The eth value isn't an array, yet its entry is kept with an empty list. The lookup below
        // finds the lower-case key from upper-case BTC.
        QCOMPARE(charts.data.size(), 2);
        QCOMPARE(charts.data.at(1).second.size(), 0);
        QCOMPARE(charts.getCoinDetails(QStringLiteral("BTC")).size(), 1);

        QList<ChartDataDetails> old;
        for (int d : {10, 9, 8})
            old.append(ChartDataDetails{{}, {}, double(d), now.addDays(-d)});
        // The points are 10, 9 and 8 days old, so none lies within 7 days, and the full list comes
        // back instead of an empty one. Once a point of yesterday is added, only that one is
        // returned.
        QCOMPARE(ChartDataDetailsListExt::quickChangeBased(old, QuicktradeChangeType::d7).size(), 3);
        old.append(ChartDataDetails{{}, {}, 1.0, now.addDays(-1)});
        QCOMPARE(ChartDataDetailsListExt::quickChangeBased(old, QuicktradeChangeType::d7).size(), 1);
    }

    void compressedList_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<double>>("expected");
        QList<double> all24, even48;
        for (int i = 0; i < 24; ++i) {
            all24 << i;
            even48 << 2 * i;
        }
        QTest::newRow("24 points") << 24 << all24;
        QTest::newRow("48 points") << 48 << even48;
        QList<double> of25;
        // The step is 25/24, about 1.042: position 11 gives 11.46 and takes index 11, position 23
        // gives 23.96 and takes index 24. So one index in the middle is skipped and the newest
        // point is kept.
        for (int i = 0; i < 24; ++i)
            of25 << std::round(i * (25.0 / 24.0));
        QVERIFY(of25.last() == 24); // the last index taken
        QTest::newRow("25 points") << 25 << of25;
    }
    void compressedList()
    {
        QFETCH(int, count);
        QFETCH(QList<double>, expected);
        QList<ChartDataDetails> points;
        // The price equals the index, so the returned prices show directly which points were
        // picked.
        for (int i = 0; i < count; ++i)
            points.append(ChartDataDetails{{}, {}, double(i), {}});
        QCOMPARE(ChartDataDetailsListExt::priceList(ChartDataDetailsListExt::compressedList(points)), expected);
    }

    // Each point against the first: rising buy, falling sell, equal inactive; short lists padded at random.
    void gradientColors()
    {
        const QColor buy(Qt::green), sell(Qt::red), inactive(Qt::gray);
        // Against the first value 10: 10 is equal, 12 is higher, 10 is equal again and 8 is lower.
        // Comparing neighbours would have made the third one a falling colour.
        QCOMPARE(QuickTradeMiniChart::gradientColors({10, 12, 10, 8}, buy, sell, inactive),
                 (QList<QColor>{inactive, buy, inactive, sell}));
        // A fixed 0.5 replaces the random source to make the padding colour predictable: half of
        // 16777215 is 8388607.5, cut to 8388607. The mask removes the alpha, which is checked
        // separately.
        const QList<QColor> one = QuickTradeMiniChart::gradientColors({5}, buy, sell, inactive, [] { return 0.5; });
        QCOMPARE(one.size(), 2);
        QCOMPARE(one.first(), inactive);
        QCOMPARE(one.last().rgb() & 0xFFFFFF, static_cast<QRgb>(8388607));
        QCOMPARE(one.last().alphaF(), 0.85f);
        QCOMPARE(QuickTradeMiniChart::gradientColors({}, buy, sell, inactive).size(), 2);
    }

    // The page: desktop with a live quote, the expired state, the mobile trend view, and a guest's button.
    void screens()
    {
        MIRVEX_AWAIT(charts, vm().fetchTradeChart());
        ThemeFixture theme;
        ScreenGrabber grabber;
        setWindowSize(1440, 900);
        QQuickItem* root =
            grabber.loadInline("import QtQuick\nimport Mirvex.QuickTrade\nQuickTradeScreen {}", {1440, 900});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        // Key events need an active window and a focused field, so activation is awaited before
        // typing.
        grabber.window()->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(grabber.window(), 30000));
        QTRY_VERIFY(findItem(root, "convertField"));
        auto* field = findItem(root, "convertField");
        field->forceActiveFocus();
        for (const char key : {'2', '5', '0'})
            QTest::keyClick(grabber.window(), key);
        QTRY_VERIFY(vm().quote().has_value() && !vm().isFetching());
        QTRY_VERIFY(findItem(root, "quickTradeButton")->isEnabled());
        // The label reads on the button's fill in both themes.
        for (const QString& name : {QStringLiteral("white"), QStringLiteral("dark")}) {
            theme.use(name);
            QQuickItem* button = findItem(root, "quickTradeButton");
            const QColor label = button->property("labelColor").value<QColor>();
            const QColor fill = button->property("background").value<QColor>();
            QVERIFY2(Contrast::ratio(label, fill) >= 4.5,
                     qPrintable(name + QLatin1Char(' ') + label.name() + QStringLiteral(" on ") + fill.name()));
        }
        QVERIFY(!findItem(root, "expiredRow")->isVisible());
        QCOMPARE(findItem(root, "toField")->property("text").toString(), vm().toText());
        // Each picker shows its coin.
        QObject* menu = nullptr;
        // The dropdown has no name to search for here, so it is recognised by being the child that
        // has a dropdownState property.
        for (QQuickItem* child : findItem(root, "toPicker")->childItems()) {
            if (child->property("dropdownState").isValid())
                menu = child->property("dropdownState").value<QObject*>();
        }
        QVERIFY(menu);
        QCOMPARE(menu->property("selectedLabel").toString(), QStringLiteral("BTC"));
        QVERIFY(!grabber.grab(QStringLiteral("quick_trade_desktop_quote")).isEmpty());

        // Arrow Up in the focused field steps the amount and asks again.
        const qint64 before = quoteCalls();
        // One step of 0.01 on the 250 typed before.
        QTest::keyClick(grabber.window(), Qt::Key_Up);
        QCOMPARE(vm().convertText(), QStringLiteral("250.01"));
        QTRY_COMPARE(quoteCalls(), before + 1);
        QTRY_VERIFY(!vm().isFetching());

        // Set before the requote so that the new quote's 30 s shrink to 30 ms. Afterwards it goes
        // back to 1.0, so the quote fetched for the guest doesn't expire under the checks.
        Clock::setIntervalScale(0.001);
        vm().requote();
        QTRY_VERIFY(vm().isExpired());
        QTRY_VERIFY(findItem(root, "expiredRow")->isVisible());
        QVERIFY(!findItem(root, "quickTradeButton")->isEnabled());
        QVERIFY(!grabber.grab(QStringLiteral("quick_trade_desktop_expired")).isEmpty());
        Clock::setIntervalScale(1.0);

        m_loggedIn = false;
        vm().requote();
        QTRY_VERIFY(!vm().isExpired() && vm().isTradeEnabled());
        // Changing m_loggedIn sends no signal, so changed is raised by hand to make the page read
        // it again. The view model still allows trading at this point; the button is off because
        // of the login.
        Q_EMIT vm().changed();
        QTRY_VERIFY(!findItem(root, "quickTradeButton")->isEnabled());
        m_loggedIn = true;
    }

    void mobileTrend()
    {
        MIRVEX_AWAIT(charts, vm().fetchTradeChart());
        ThemeFixture theme;
        ScreenGrabber grabber;
        // The narrow window selects the mobile layout, where the form and the price trend replace
        // each other instead of standing side by side.
        setWindowSize(420, 860);
        QQuickItem* root =
            grabber.loadInline("import QtQuick\nimport Mirvex.QuickTrade\nQuickTradeScreen {}", {420, 860});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QTRY_VERIFY(findItem(root, "viewTrendLink"));
        quoteFor(QStringLiteral("100"));
        vm().setIsPriceTrend(true);
        QTRY_VERIFY(findItem(root, "priceTrend")->isVisible());
        QVERIFY(!findItem(root, "mobileForm")->isVisible());
        QTRY_VERIFY(findItem(root, "miniChart") && findItem(root, "miniChart")->isVisible());
        QVERIFY(!grabber.grab(QStringLiteral("quick_trade_mobile_trend")).isEmpty());
        // Closing the trend view brings the form back anew: empty amounts, the quote kept.
        vm().setIsPriceTrend(false);
        QTRY_VERIFY(findItem(root, "mobileForm")->isVisible());
        // The amounts disappear without the quote being withdrawn, unlike after an edit.
        QTRY_VERIFY(vm().convertText().isEmpty() && vm().toText().isEmpty());
        QVERIFY(vm().quote().has_value());
        QVERIFY(!grabber.grab(QStringLiteral("quick_trade_mobile_form")).isEmpty());
    }
};

// Defined outside the class, since a static QString member that isn't inline can't be initialised
// there.
const QString TestQuickTrade::quotePath = QStringLiteral("/api/v2/quick-trade");

// The moc include has to follow the class, because Q_OBJECT is used in a source file and the
// generated code needs the full definition.
MIRVEX_TEST(TestQuickTrade)
#include "tst_quick_trade.moc"
