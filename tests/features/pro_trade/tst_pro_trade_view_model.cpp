/*
 * Runs the pro-trade view model against fake services, settings, cues and an order screen, and
 * checks the form, the order book rows, the requests sent and what follows an order. init builds a
 * new view model for each test, holds the clock at a time the test can move, and clears the price
 * cache that outlives a view model. Many tests then call makeTrading for a known pair, wallet and
 * book, change a few inputs and read the result. Table tests take inputs and expected results from
 * the matching _data method. Asynchronous calls are awaited before their effects on the fakes are
 * checked.
 */
#include "../../core/network/async_result.h"
#include "memory_settings.h"
#include "test_registry.h"
#include "trading_fakes.h"

#include "core/base/clock.h"
#include "features/pro_trade/view_model/pro_trade_view_model.h"

#include <QSignalSpy>
#include <QTest>

using namespace mirvex;
using namespace mirvex::test;

namespace {

// The steps of 0.01 for the price and 0.1 for the size decide where later results are cut, such as
// 2.37 becoming a size of 2.3. No size limits are set here; the price has an upper bound of
// 1000000.
ConstantPair btcUsdt()
{
    ConstantPair p;
    p.id = 1;
    p.code = QStringLiteral("btc-usdt");
    p.pairBase = QStringLiteral("btc");
    p.pair2 = QStringLiteral("usdt");
    p.incrementPrice = 0.01;
    p.incrementSize = 0.1;
    p.maxPrice = 1000000;
    return p;
}

// Sets just the pair and the close, the figure that stop prices are checked against and that fills
// the price field when the pair changes.
TickerPair ticker(double close, const QString& pair = QStringLiteral("btc-usdt"))
{
    TickerPair t;
    t.pair = pair;
    t.close = close;
    return t;
}

// Builds a snapshot from price and amount pairs. The symbol stays unset, and such a book is
// accepted for whatever pair is selected; a test that needs a book of a certain pair sets the
// symbol itself.
OrderbookResponse book(QList<std::pair<double, double>> asks, QList<std::pair<double, double>> bids = {})
{
    OrderbookResponse r;
    r.action = QStringLiteral("partial");
    for (const auto& [p, a] : asks)
        r.data.asks.append(SingleOrderData{p, a, OrderDataTypes::ask, {}, {}, {}, {}});
    for (const auto& [p, a] : bids)
        r.data.bids.append(SingleOrderData{p, a, OrderDataTypes::bid, {}, {}, {}, {}});
    return r;
}

// A price of 0, the default here, makes the order dialog fall back on the last close, as
// popupFollowUps checks.
OrderResponseData orderWithStatus(const QString& status, std::optional<double> price = 0.0)
{
    OrderResponseData o;
    o.id = QStringLiteral("o-1");
    o.status = status;
    o.price = price;
    return o;
}

} // namespace

class TestProTradeViewModel : public QObject
{
    Q_OBJECT

    std::shared_ptr<FakeProTradeService> m_service;
    std::shared_ptr<TradingStateStore> m_state;
    std::shared_ptr<FakeCues> m_cues;
    std::shared_ptr<FakeQuickTradeHook> m_quick;
    std::shared_ptr<MemorySettings> m_settings;
    std::shared_ptr<FakeOrderScreen> m_screen;
    std::unique_ptr<ProTradeViewModel> m_vm;
    // The time that Clock reports during a test. The clock's function reads this member at each
    // call, so adding seconds to it moves the time for the view model too.
    QDateTime m_now;

    ProTradeViewModel& vm() { return *m_vm; }

    // A view model trading BTC-USDT at close 100 with its form shown.
    void makeTrading()
    {
        // The order of these calls matters. The form must exist before setPairs can fill its price
        // field, and the book must come after the pair, because a change of pair drops the book.
        m_vm->initView();
        m_vm->setPairs(btcUsdt(), ticker(100));
        m_vm->updateWalletData({WalletData{QStringLiteral("usdt"), 200, 155}, WalletData{QStringLiteral("btc"), 3, 3}});
        // Three coins are on offer, 1 at 100 and 2 at 110. Market estimates and market slider
        // sizes work through these asks from the cheapest up.
        m_vm->setOrderbookResponse(book({{100, 1}, {110, 2}}, {{90, 1}}));
    }

private Q_SLOTS:
    void init()
    {
        m_service = std::make_shared<FakeProTradeService>();
        m_state = std::make_shared<TradingStateStore>();
        m_state->setTickers({ticker(100)});
        m_cues = std::make_shared<FakeCues>();
        m_quick = std::make_shared<FakeQuickTradeHook>();
        m_settings = std::make_shared<MemorySettings>();
        m_screen = std::make_shared<FakeOrderScreen>();
        // The cache is static, so without this reset the prices and the time of the last fetch
        // would carry over from one test into the next.
        ProTradeViewModel::priceCache().reset();
        m_now = QDateTime(QDate(2026, 1, 5), QTime(12, 0), Qt::UTC);
        Clock::setNow([this] { return m_now; });
        m_vm = std::make_unique<ProTradeViewModel>(
            Tier{}, ProTradeViewModel::Dependencies{m_service, m_state, m_cues, m_quick, m_settings, "USDT"});
    }
    void cleanup()
    {
        m_vm.reset();
        // The clock's function is global and holds a pointer to this test object, so it is unset
        // here and does not outlast the test.
        Clock::setNow({});
    }

    // Another pair starts with no book (the panel shows its loading state) and grouping 1; a snapshot of another
    // pair never reaches the new pair's book.
    void pairChangeStartsTheBookAfresh()
    {
        makeTrading();
        // Position 2 gives a multiplier of 100, so the return to 1 after the change of pair can be
        // seen.
        vm().sliderCallback(2);
        QCOMPARE(vm().groupingMultiplier(), 100);
        QVERIFY(!vm().askRows()->rows().isEmpty());
        ConstantPair eth = btcUsdt();
        eth.id = 2;
        eth.code = QStringLiteral("eth-usdt");
        eth.pairBase = QStringLiteral("eth");
        vm().setPairs(eth, ticker(10, QStringLiteral("eth-usdt")));
        QVERIFY(!vm().orderbookResponse());
        QVERIFY(vm().askRows()->rows().isEmpty() && vm().bidRows()->rows().isEmpty());
        QCOMPARE(vm().groupingMultiplier(), 1);

        // Plays a late snapshot: it names btc-usdt while eth-usdt is selected, so it is dropped
        // and the view model still has no book.
        OrderbookResponse previous = book({{100, 1}}, {{90, 1}});
        previous.symbol = QStringLiteral("btc-usdt");
        vm().setOrderbookResponse(previous);
        QVERIFY(!vm().orderbookResponse());
        QVERIFY(vm().askRows()->rows().isEmpty());

        OrderbookResponse own = book({{10.5, 1}}, {{9.5, 1}});
        // The symbol is compared without case, so ETH-USDT is accepted for the pair eth-usdt.
        own.symbol = QStringLiteral("ETH-USDT");
        vm().setOrderbookResponse(own);
        QVERIFY(vm().orderbookResponse());
        QCOMPARE(vm().askRows()->rows().first().price, 10.5);
        // A new ticker of the same pair keeps its book.
        vm().setPairs(eth, ticker(11, QStringLiteral("eth-usdt")));
        QVERIFY(vm().orderbookResponse());
    }

    // An order with a size or a limit price of 0 is never sent, whatever the form's state says.
    void zeroOrdersAreNotSent_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("size");
        QTest::newRow("cleared limit") << 1 << ""
                                       << "";
        QTest::newRow("limit, price 0") << 1 << "0"
                                        << "1";
        QTest::newRow("limit, size 0") << 1 << "100"
                                       << "0.0";
        QTest::newRow("market, no size") << 0 << "100"
                                         << "";
    }
    void zeroOrdersAreNotSent()
    {
        QFETCH(int, tab);
        QFETCH(QString, price);
        QFETCH(QString, size);
        makeTrading();
        vm().setTabIndex(tab);
        vm().setPriceText(price);
        vm().setSizeText(size);
        // Marks the form valid by hand, so the refusal has to come from the check of the numbers
        // when the order is created and not from the form's state.
        vm().updateValidation(true);
        // The macro waits for the call to finish and names its outcome r. The result is then in
        // r->value, here a bool that is false when no order was placed.
        MIRVEX_AWAIT(r, vm().createOrderAndPopup(m_screen, OrderPopupOptions{}));
        QVERIFY(!*r->value);
        QVERIFY(m_service->created.isEmpty());
        QVERIFY(vm().orderError().has_value());
    }

    void storedPanelList_data()
    {
        QTest::addColumn<std::optional<QString>>("stored");
        QTest::addColumn<QStringList>("open");
        // All eight panels in their default order, expected when nothing is stored or the stored
        // text is not a list. A stored empty list is different: it is a valid list and leaves no
        // panel open.
        const QStringList all{"tradingChart", "activeOrders", "recentTrades", "orderEntry",
                              "publicSales",  "orderBook",    "wallet",       "h24Change"};
        QTest::newRow("none") << std::optional<QString>() << all;
        QTest::newRow("names in any case, unknown skipped")
            << std::optional<QString>(R"(["wallet","ORDERBOOK","x"])") << QStringList{"wallet", "orderBook"};
        QTest::newRow("empty list") << std::optional<QString>("[]") << QStringList{};
        QTest::newRow("not a list") << std::optional<QString>("{\"a\":1}") << all;
        QTest::newRow("mixed elements") << std::optional<QString>(R"([1,"wallet",null])") << QStringList{"wallet"};
    }
    void storedPanelList()
    {
        QFETCH(std::optional<QString>, stored);
        QFETCH(QStringList, open);
        // The row without a value writes no key, so the view model meets a missing setting and not
        // an empty text.
        if (stored)
            m_settings->values.insert(QStringLiteral("openProTradeComponents"), *stored);
        vm().start();
        // Loading may finish after start returns, so the panel list is read only once
        // isInitialized turns true.
        QTRY_VERIFY(vm().isInitialized());
        QCOMPARE(vm().openComponentNames(), open);
    }

    void panelOperationsWriteOnlyOnChange()
    {
        m_settings->values.insert(QStringLiteral("openProTradeComponents"), R"(["wallet"])");
        vm().start();
        QTRY_VERIFY(vm().isInitialized());
        // wallet is already open and orderBook is already closed, so neither call changes the list
        // and nothing is written.
        vm().addOpenComponent(ProTradeComponents::wallet);
        vm().removeOpenComponent(ProTradeComponents::orderBook);
        QVERIFY(m_settings->writes.isEmpty());
        vm().addOpenComponent(ProTradeComponents::orderBook);
        // The write may land after the call returns, so the comparison is retried. A newly opened
        // panel goes to the end of the list.
        QTRY_COMPARE(m_settings->values.value("openProTradeComponents"), QStringLiteral(R"(["wallet","orderBook"])"));
        vm().removeOpenComponent(ProTradeComponents::wallet);
        QTRY_COMPARE(m_settings->values.value("openProTradeComponents"), QStringLiteral(R"(["orderBook"])"));
        vm().resetLayout();
        QCOMPARE(vm().openComponents().size(), 8);
    }

    // Leads one view model through wallet, pair and form updates in turn. The steps build on the
    // state left by earlier ones, so they can't be reordered freely.
    void feeds()
    {
        QSignalSpy spy(&vm(), &BaseViewModel::changed);
        const QList<WalletData> first{WalletData{QStringLiteral("usdt"), 1, 1}};
        vm().updateWalletData(first);
        QCOMPARE(spy.size(), 0); // the first list after an empty one is stored silently
        QCOMPARE(vm().walletData(), first);
        // An equal list causes no signal. The second call changes a usdt figure from 1 to 2 and
        // accounts for the single signal counted.
        vm().updateWalletData(first);
        vm().updateWalletData({WalletData{QStringLiteral("usdt"), 2, 1}});
        QCOMPARE(spy.size(), 1);

        // Before the form exists a new pair touches no field.
        vm().setPairs(btcUsdt(), ticker(100));
        QVERIFY(vm().priceText().isEmpty());
        vm().initView();
        vm().setSizeText(QStringLiteral("2"));
        vm().setTriggerPriceText(QStringLiteral("7"));
        spy.clear();
        // A trade moves the ticker alone: it says so on its own signal, not as a change of the whole page.
        QSignalSpy moved(&vm(), &ProTradeViewModel::tickerChanged);
        vm().setPairs(btcUsdt(), ticker(101));
        QCOMPARE(moved.size(), 1);
        QCOMPARE(spy.size(), 0);
        QCOMPARE(vm().sizeText(), QStringLiteral("2"));
        QCOMPARE(vm().selectedTicker().close, std::optional<double>(101));

        ConstantPair filter = btcUsdt();
        // The id stays 1, so the later switch to this pair can't be recognised by the id; the code
        // is what tells the two apart.
        filter.code = QStringLiteral("eth-usdt");
        vm().setOpenOrdersPair(filter);
        QCOMPARE(vm().selectedOpenOrderPair()->code, filter.code);
        ConstantPair eth = filter;
        eth.incrementPrice = 0.1;
        vm().setTotal(false);
        // A change of pair empties the size and the trigger price, leaves the form invalid and
        // takes the price from the new close. With a step of 0.1 the close 2345.678 is cut to
        // 2345.6, where rounding would give 2345.7.
        vm().setPairs(eth, ticker(2345.678, QStringLiteral("eth-usdt")));
        QVERIFY(vm().sizeText().isEmpty());
        QVERIFY(vm().triggerPriceText().isEmpty());
        QCOMPARE(vm().priceText(), QStringLiteral("2345.6"));
        QVERIFY(vm().isTotalInBase());
        QVERIFY(!vm().isFormValid());
        // The open orders filter follows the selected pair: it now equals eth with its step of
        // 0.1, not the filter set above, which had a step of 0.01.
        QCOMPARE(vm().selectedOpenOrderPair(), std::optional<ConstantPair>(eth));

        vm().sliderCallback(2);
        QCOMPARE(vm().groupingMultiplier(), 100);
        // A call without a position leaves the grouping as it was.
        vm().sliderCallback(std::nullopt);
        QCOMPARE(vm().groupingMultiplier(), 100);
        vm().setIsAdvanced(true);
        vm().setOrderType(QStringLiteral("STOPS"));
        // LIMIT is not accepted as an order type, so STOPS stays. Whether an order is limit or
        // market is decided by the tab, as orderBodies shows.
        vm().setOrderType(QStringLiteral("LIMIT"));
        QCOMPARE(vm().orderType(), QStringLiteral("STOPS"));
        // The defaults bring the order type back to REGULAR, but the grouping and the advanced
        // switch keep their values.
        vm().setDefault();
        QCOMPARE(vm().orderType(), QStringLiteral("REGULAR"));
        QCOMPARE(vm().groupingMultiplier(), 100);
        QVERIFY(vm().isAdvanced());
        QVERIFY(!vm().orderbookResponse());
    }

    void orderbookRowsFollowSnapshotAndGrouping()
    {
        makeTrading();
        // At a step of 0.01 the three prices stay apart and give a row each.
        vm().setOrderbookResponse(book({{1234, 1}, {1236, 1}, {1244.9, 1}}));
        QCOMPARE(vm().askRows()->rowCount(), 3);
        ConstantPair tens = btcUsdt();
        tens.incrementPrice = 10;
        // The code is unchanged, so the book is kept and setPairs regroups the stored snapshot
        // without a new one. At a step of 10 two of the prices share a row, whose amounts add up
        // to 1 + 1 = 2.
        vm().setPairs(tens, ticker(100));
        QCOMPARE(vm().askRows()->rowCount(), 2);
        QCOMPARE(vm().askRows()->data(vm().askRows()->index(1), OrderbookListModel::AmountRole).toDouble(), 2.0);
        // The next slider position widens the grouping until 1234, 1236 and 1244.9 all fall into
        // one row.
        vm().sliderCallback(1);
        QCOMPARE(vm().askRows()->rowCount(), 1);
    }

    void estimate_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("price");
        QTest::addColumn<bool>("emptyBook");
        QTest::addColumn<std::optional<double>>("orderPrice");
        QTest::addColumn<bool>("unfillable");
        // A limit estimate is size times price, here 0.5 * 20 = 10.
        QTest::newRow("limit") << 1 << "0.5"
                               << "20" << false << std::optional<double>(10) << false;
        // 0.333 * 1.1 = 0.3663, which is cut to the price step of 0.01 and gives 0.36, not 0.37.
        QTest::newRow("limit floors") << 1 << "0.333"
                                      << "1.1" << false << std::optional<double>(0.36) << false;
        // The first coin costs 100 and the other half is taken at 110, so 100 + 55 = 155.
        QTest::newRow("market within book") << 0 << "1.5"
                                            << "" << false << std::optional<double>(155) << false;
        // A size of 5 is more than the 3 coins on offer, so there is no estimate. The order still
        // does not count as unfillable, since the book has asks.
        QTest::newRow("market beyond book") << 0 << "5"
                                            << "" << false << std::optional<double>() << false;
        QTest::newRow("market, empty book") << 0 << "1"
                                            << "" << true << std::optional<double>() << true;
        // Unfillable follows from the empty book and not from the size, so it already holds before
        // a size is typed.
        QTest::newRow("market, empty size") << 0 << ""
                                            << "" << true << std::optional<double>() << true;
    }
    void estimate()
    {
        QFETCH(int, tab);
        QFETCH(QString, size);
        QFETCH(QString, price);
        QFETCH(bool, emptyBook);
        QFETCH(std::optional<double>, orderPrice);
        QFETCH(bool, unfillable);
        makeTrading();
        if (emptyBook)
            vm().setOrderbookResponse(book({}));
        vm().setTabIndex(tab);
        vm().setPriceText(price);
        vm().setSizeText(size);
        vm().assignOrderPrice();
        QCOMPARE(vm().orderPrice(), orderPrice);
        QCOMPARE(vm().isUnfillable(), unfillable);
    }

    // The balance must cover the exact cost: the estimate shown is cut to the price's digits, the order is not.
    void balanceCoversExactCost_data()
    {
        QTest::addColumn<bool>("buy");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("price");
        QTest::addColumn<bool>("enough");
        // The cost is 1000.00901 against a balance of 1000. Cut to the price step it would read
        // 1000.00 and seem covered.
        QTest::newRow("limit buy a fraction above") << true << 1 << "1"
                                                    << "1000.00901" << false;
        // 0.5 * 2000 = 1000 uses up the whole balance, which is allowed.
        QTest::newRow("limit buy exactly") << true << 1 << "0.5"
                                           << "2000" << true;
        // A market order is priced from the book: 1 * 1000.004 is above 1000, while 0.9 * 1000.004
        // = 900.0036 in the next row fits.
        QTest::newRow("market buy a fraction above") << true << 0 << "1"
                                                     << "" << false;
        QTest::newRow("market buy within") << true << 0 << "0.9"
                                           << "" << true;
        // A sale is measured by its size against the btc balance, so 1000.1 is too much and 1000
        // is just enough, whatever the price.
        QTest::newRow("sell above") << false << 1 << "1000.1"
                                    << "1" << false;
        QTest::newRow("sell all") << false << 1 << "1000"
                                  << "1" << true;
    }
    void balanceCoversExactCost()
    {
        QFETCH(bool, buy);
        QFETCH(int, tab);
        QFETCH(QString, size);
        QFETCH(QString, price);
        QFETCH(bool, enough);
        makeTrading();
        vm().updateWalletData(
            {WalletData{QStringLiteral("usdt"), 1000, 1000}, WalletData{QStringLiteral("btc"), 1000, 1000}});
        // One ask whose cost for a whole coin is 1,000.004: the estimate shown rounds it to 1,000.
        vm().setOrderbookResponse(book({{1000.004, 5}}));
        vm().setIsBuy(buy);
        vm().setTabIndex(tab);
        vm().setPriceText(price);
        vm().setSizeText(size);
        vm().assignOrderPrice();
        QCOMPARE(vm().balanceEnough(), enough);
    }

    void slider_data()
    {
        QTest::addColumn<bool>("buy");
        QTest::addColumn<int>("tab");
        QTest::addColumn<double>("available");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("size");
        // Position 4 stands for the whole balance, so position 2 is half of it: 3.0 / 2 = 1.5.
        QTest::newRow("sell 50 %") << false << 1 << 3.0 << 2 << "100"
                                   << "1.5";
        // 2.37 is cut down to the size step of 0.1. Rounding up to 2.4 would sell more than is
        // held.
        QTest::newRow("sell 100 % floors") << false << 1 << 2.37 << 4 << "100"
                                           << "2.3";
        // Of the 155, the first coin takes 100 and the remaining 55 buy half a coin at 110, so the
        // size is 1.5.
        QTest::newRow("market buy 100 %") << true << 0 << 155.0 << 4 << "100"
                                          << "1.5";
        // 155 / 100 = 1.55, cut to the size step, is 1.5. The result matches the market row but
        // comes from the price field, not from the book.
        QTest::newRow("limit buy 100 %") << true << 1 << 155.0 << 4 << "100"
                                         << "1.5";
        // An empty price field counts as 0, and the slider must then give a size of 0 instead of
        // dividing by it.
        QTest::newRow("limit buy at price 0") << true << 1 << 155.0 << 4 << ""
                                              << "0";
    }
    void slider()
    {
        QFETCH(bool, buy);
        QFETCH(int, tab);
        QFETCH(double, available);
        QFETCH(int, position);
        QFETCH(QString, price);
        QFETCH(QString, size);
        makeTrading();
        vm().setPriceText(price);
        vm().updateWalletData({WalletData{QStringLiteral("usdt"), available, available},
                               WalletData{QStringLiteral("btc"), available, available}});
        // Side and tab are set before the slider moves, because they decide which balance and
        // which price turn the position into a size.
        vm().setIsBuy(buy);
        vm().setTabIndex(tab);
        vm().orderEntrySliderCallback(position);
        QCOMPARE(vm().sizeText(), size);
        QCOMPARE(vm().orderEntrySliderIndex(), position);
        QSignalSpy spy(&vm(), &BaseViewModel::changed);
        // Choosing the position that is already set must not signal another change.
        vm().orderEntrySliderCallback(position);
        QCOMPARE(spy.size(), 0);
    }

    void validator_data()
    {
        QTest::addColumn<bool>("buy");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");
        QTest::addColumn<double>("value");
        const int trigger = static_cast<int>(OrderTypeForms::triggerPrice);
        const int price = static_cast<int>(OrderTypeForms::price);
        const int size = static_cast<int>(OrderTypeForms::size);
        QTest::newRow("empty") << true << size << ""
                               << "VALIDATIONS_REQUIRED" << 0.0;
        QTest::newRow("zero") << true << size << "0"
                              << "VALIDATIONS_REQUIRED" << 0.0;
        // A grouping comma is not read as part of a number, so 1,000 is reported like a missing
        // value and not taken as 1000.
        QTest::newRow("grouping comma") << true << price << "1,000"
                                        << "VALIDATIONS_REQUIRED" << 0.0;
        QTest::newRow("letters") << true << price << "abc"
                                 << "VALIDATIONS_REQUIRED" << 0.0;
        // A buy stop must lie strictly above the close of 100, so 100 fails and 100.01 passes. For
        // a sale the rule is mirrored: 101 fails and 99 passes. The value in the error is the
        // bound that was broken.
        QTest::newRow("buy stop at close") << true << trigger << "100"
                                           << "VALIDATIONS_MIN_VALUE_NE" << 100.0;
        QTest::newRow("buy stop above close") << true << trigger << "100.01"
                                              << "" << 0.0;
        QTest::newRow("sell stop above close") << false << trigger << "101"
                                               << "VALIDATIONS_MAX_VALUE_NE" << 100.0;
        QTest::newRow("sell stop below close") << false << trigger << "99"
                                               << "" << 0.0;
        // The bound in the error is the pair's maxPrice, as set in btcUsdt.
        QTest::newRow("price above max") << true << price << "2000000"
                                         << "VALIDATIONS_MAX_VALUE" << 1000000.0;
        QTest::newRow("size without bounds") << true << size << "0.5"
                                             << "" << 0.0;
    }
    void validator()
    {
        QFETCH(bool, buy);
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(QString, key);
        QFETCH(double, value);
        makeTrading();
        vm().setIsBuy(buy);
        const auto result = vm().validator(text, static_cast<OrderTypeForms>(field));
        // An empty key stands for accepted text. There is no error to look into then, so the value
        // column is not compared in those rows.
        if (key.isEmpty()) {
            QVERIFY(!result);
        } else {
            QVERIFY(result);
            QCOMPARE(result->key, key);
            QCOMPARE(result->value, value);
        }
    }

    void orderBodies()
    {
        makeTrading();
        // Market tab with post-only ticked: no "meta", the hidden price field's number as "price".
        vm().setTabIndex(0);
        vm().setIsAdvanced(true);
        vm().setPriceText(QStringLiteral("99"));
        vm().setSizeText(QStringLiteral("1.5"));
        // With no side, symbol, size or token given, the body is filled from the form and the
        // selected pair.
        MIRVEX_AWAIT(market, vm().createOrder(std::nullopt, std::nullopt, false, std::nullopt, std::nullopt));
        CreateOrderModel expected;
        expected.symbol = QStringLiteral("btc-usdt");
        expected.type = QStringLiteral("market");
        expected.side = QStringLiteral("buy");
        expected.size = Decimal::parse(QStringLiteral("1.5"));
        expected.price = Decimal(99);
        QCOMPARE(m_service->created.last(), expected);

        vm().setTabIndex(1);
        vm().setOrderType(QStringLiteral("STOPS"));
        vm().setTriggerPriceText(QStringLiteral("120"));
        // On the limit tab the same form also sends the trigger price as stop and, with the
        // advanced switch still on, post_only in meta.
        MIRVEX_AWAIT(limit, vm().createOrder(std::nullopt, std::nullopt, false, std::nullopt, std::nullopt));
        QCOMPARE(m_service->created.last().type, std::optional<QString>(QStringLiteral("limit")));
        QCOMPARE(m_service->created.last().stop, std::optional<Decimal>(120));
        QCOMPARE(m_service->created.last().meta, std::optional<json::object>(json::object{{"post_only", true}}));

        // When the caller gives a size of its own, the order goes out as a market order without a
        // price, although the limit tab is selected and the price field still holds 99.
        MIRVEX_AWAIT(sized,
                     vm().createOrder(QStringLiteral("sell"), QStringLiteral("eth-usdt"), false, 2.0, std::nullopt));
        QCOMPARE(m_service->created.last().price, std::nullopt);
        QCOMPARE(m_service->created.last().type, std::optional<QString>(QStringLiteral("market")));
        QCOMPARE(m_service->created.last().symbol, std::optional<QString>(QStringLiteral("eth-usdt")));

        // With a token the body carries the token alone and the size of 1.0 is left out. The
        // service records it under executed and not under created.
        MIRVEX_AWAIT(quote, vm().createOrder(std::nullopt, std::nullopt, false, 1.0, QStringLiteral("q-7")));
        CreateOrderModel tokenOnly;
        tokenOnly.token = QStringLiteral("q-7");
        QCOMPARE(m_service->executed, QList<CreateOrderModel>{tokenOnly});

        m_service->orderAnswer =
            ResponseModel<OrderResponseData>::failure(ErrorModel(nullptr, QStringLiteral("Insufficient balance")));
        MIRVEX_AWAIT(failed, vm().createOrder(std::nullopt, std::nullopt, false, std::nullopt, std::nullopt));
        QCOMPARE(vm().orderErrorText(), QStringLiteral("Insufficient balance"));
        // Editing the size clears the error left by the failed order.
        vm().setSizeText(QStringLiteral("1"));
        QVERIFY(!vm().orderError());
    }

    void popupFollowUps_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("quick");
        QTest::addColumn<int>("dialogs");
        QTest::addColumn<AudioCuesItem>("cue");
        // A resting order opens no dialog, yet it plays the same cue as a filled one.
        QTest::newRow("resting") << "new" << false << 0 << AudioCuesItem::fullyFilledOrder;
        // The status is compared without case, so FILLED counts as filled.
        QTest::newRow("filled") << "FILLED" << false << 1 << AudioCuesItem::fullyFilledOrder;
        QTest::newRow("partly filled") << "pfilled" << false << 1 << AudioCuesItem::partialOrder;
        QTest::newRow("quote filled") << "filled" << true << 1 << AudioCuesItem::successfulQuickTrade;
    }
    void popupFollowUps()
    {
        QFETCH(QString, status);
        QFETCH(bool, quick);
        QFETCH(int, dialogs);
        QFETCH(AudioCuesItem, cue);
        makeTrading();
        vm().setPriceText(QStringLiteral("100"));
        vm().setSizeText(QStringLiteral("1"));
        m_service->orderAnswer = ResponseModel<OrderResponseData>::success(orderWithStatus(status));
        OrderPopupOptions options;
        if (quick) {
            options.token = QStringLiteral("q-1");
            options.isQuick = options.pop = options.showQuickTrade = true;
            options.showDialog = true;
            // The price given with a quote trade is the one its dialog shows, in place of the last
            // close of 100.
            options.price = 64000;
        }
        MIRVEX_AWAIT(r, vm().createOrderAndPopup(m_screen, options));
        QVERIFY(*r->value);
        QCOMPARE(m_screen->dialogs.size(), dialogs);
        QCOMPARE(m_cues->played, QList<AudioCuesItem>{cue});
        // A quote trade closes its screen and runs the quick trade hook, once each; a plain order
        // does neither.
        QCOMPARE(m_screen->closes, quick ? 1 : 0);
        QCOMPARE(m_quick->runs, quick ? 1 : 0);
        if (dialogs) // a returned price of 0 shows the last close instead
            QCOMPARE(m_screen->dialogs.first().price, std::optional<double>(quick ? 64000 : 100));
    }

    void orderOutcomeWithoutItsScreen()
    {
        makeTrading();
        vm().setPriceText(QStringLiteral("100"));
        vm().setSizeText(QStringLiteral("1"));
        // If the screen is already gone at the start, the order is not sent and the result is
        // false.
        m_screen->shown = false;
        MIRVEX_AWAIT(notSent, vm().createOrderAndPopup(m_screen, {}));
        QVERIFY(!*notSent->value);
        QVERIFY(m_service->created.isEmpty());

        // The screen goes while the order is on its way: the order stands and says so; no dialog opens.
        m_screen->shown = true;
        m_service->orderAnswer = ResponseModel<OrderResponseData>::success(orderWithStatus("filled"));
        m_service->onCreate = [this] { m_screen->shown = false; };
        MIRVEX_AWAIT(placed, vm().createOrderAndPopup(m_screen, {}));
        QVERIFY(*placed->value);
        QVERIFY(m_screen->dialogs.isEmpty());
        // The cue does not depend on the screen, so it is played even though the dialog is left
        // out.
        QCOMPARE(m_cues->played.size(), 1);

        m_service->orderAnswer = ResponseModel<OrderResponseData>::failure(ErrorModel(nullptr, "no"));
        m_screen->shown = true;
        MIRVEX_AWAIT(rejected, vm().createOrderAndPopup(m_screen, {}));
        QVERIFY(!*rejected->value);
        // The count is still 1 from the order before: a rejected order plays no cue.
        QCOMPARE(m_cues->played.size(), 1);
    }

    void cancels()
    {
        // An empty symbol ends in an error before a request is made, so the service sees no cancel
        // at all.
        MIRVEX_AWAIT(none, vm().cancelAllOrders(QString()));
        QVERIFY(none->value->error());
        QVERIFY(m_service->cancelAlls.isEmpty());
        MIRVEX_AWAIT(all, vm().cancelAllOrders(QStringLiteral("btc-usdt")));
        QCOMPARE(m_service->cancelAlls, (QList<IProTradeService::Query>{{{"symbol", "btc-usdt"}}}));
        MIRVEX_AWAIT(one, vm().cancelOrder(QStringLiteral("o-9")));
        QCOMPARE(m_service->cancels, (QList<IProTradeService::Query>{{{"order_id", "o-9"}}}));
    }

    // A fetched list is reused until 180 seconds have passed. The time is counted from the last
    // attempt, failed or not, and a failed attempt keeps the previous list.
    void priceCacheTimesItsFetches()
    {
        m_service->pricesAnswer =
            ResponseModel<GetPricesResponse>::success(GetPricesResponse{{{QStringLiteral("btc"), 64000}}});
        // An empty catalogue: nothing sent, nothing stamped.
        MIRVEX_AWAIT(empty, vm().getPrices());
        QVERIFY(!*empty->value);
        QVERIFY(m_service->priceQueries.isEmpty());
        QVERIFY(!ProTradeViewModel::priceCache().lastPricesFetch());

        m_state->setCoinCodes({"btc", "usdt"});
        MIRVEX_AWAIT(first, vm().getPrices());
        QCOMPARE(first->value->value().size(), 1);
        // The coin codes are joined with commas, and the quote goes out as usdt although the view
        // model was built with USDT.
        QCOMPARE(m_service->priceQueries,
                 (QList<IProTradeService::Query>{{{"assets", "btc,usdt"}, {"quote", "usdt"}, {"amount", "1"}}}));
        m_now = m_now.addSecs(179);
        MIRVEX_AWAIT(cached, vm().getPrices());
        QCOMPARE(m_service->priceQueries.size(), 1);
        QCOMPARE(*cached->value, *first->value);
        // 179 + 1 = 180 seconds after the first fetch the list is too old, so a second request
        // goes out, and this one fails.
        m_now = m_now.addSecs(1);
        m_service->pricesAnswer = ResponseModel<GetPricesResponse>::failure(ErrorModel(nullptr, "down"));
        MIRVEX_AWAIT(failed, vm().getPrices());
        QCOMPARE(m_service->priceQueries.size(), 2);
        QCOMPARE(*failed->value, *first->value); // the previous list stays
        QCOMPARE(ProTradeViewModel::priceCache().lastPricesFetch(), std::optional<QDateTime>(m_now));
        // This is 240 seconds after the last good answer but only 60 after the failed attempt, so
        // no third request is made.
        m_now = m_now.addSecs(60);
        MIRVEX_AWAIT(quiet, vm().getPrices());
        QCOMPARE(m_service->priceQueries.size(), 2);
    }
};

MIRVEX_TEST(TestProTradeViewModel)
#include "tst_pro_trade_view_model.moc"
