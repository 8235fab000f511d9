/*
 * Feeds hand-built catalogues, orders, trades and balances to the models behind the trading page
 * and checks what they hand to a view: row counts, role values, signals and flags. The small
 * builders at the top produce the input data, and a fake set of order actions records the calls it
 * gets and holds each cancel open until its gate signals. Test slots build their own model, so
 * they share no model state, and the slots ending in _data supply table rows to the slot of the
 * same name. Many rows mix upper and lower case on purpose, since matching by code has to ignore
 * it.
 */
#include "memory_settings.h"
#include "test_registry.h"

#include "features/home/store/catalogue_store.h"
#include "features/pro_trade/view/open_orders_model.h"
#include "features/pro_trade/view/pair_search_model.h"
#include "features/pro_trade/view/panel_layout.h"
#include "features/pro_trade/view/recent_trades_model.h"
#include "features/pro_trade/view/wallet_panel_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <QCoro/QCoroSignal>

using namespace mirvex;
using namespace mirvex::test;

namespace {

// Joins the code from base and quote in the case given, so "btc" and "usdt" give "btc-usdt".
// Callers pass lower case, which lets a test see where a model shows upper case.
ConstantPair pair(qint64 id, const QString& base, const QString& quote, double incrementPrice = 0.01)
{
    ConstantPair p;
    p.id = id;
    p.pairBase = base;
    p.pair2 = quote;
    p.code = base + QLatin1Char('-') + quote;
    p.name = p.code;
    p.incrementPrice = incrementPrice;
    p.incrementSize = 0.0001;
    return p;
}

// The logo address is built from the code as passed, so a test can work out the expected icon of a
// row from its coin code alone.
ConstantCoin coin(const QString& code, const QString& fullname, double increment = 0.0001)
{
    ConstantCoin c;
    c.code = code;
    c.symbol = code;
    c.fullnameField = fullname;
    c.incrementUnit = increment;
    c.logo = QStringLiteral("https://exchange.example/logos/") + code + QStringLiteral(".svg");
    return c;
}

// A larger minutesAgo makes an older order: 0 is created at 12:00 and 5 at 11:55. The open orders
// list newest first, so this argument decides the expected row order. updatedAt stays unset unless
// the test fills it in.
OrderResponseData order(const QString& id, const QString& symbol, const QString& status = QStringLiteral("new"),
                        int minutesAgo = 0)
{
    OrderResponseData o;
    o.id = id;
    o.symbol = symbol;
    o.side = QStringLiteral("buy");
    o.type = QStringLiteral("limit");
    o.size = 3;
    o.filled = 0;
    o.price = 100;
    o.status = status;
    o.createdAt = QDateTime(QDate(2026, 12, 1), QTime(12, 0)).addSecs(-60 * minutesAgo);
    return o;
}

// Opens once per release().
class Gate : public QObject
{
    Q_OBJECT
public:
    // The signal is queued, so it goes out from the event loop after the caller has moved on.
    // Emitted directly, it could finish the cancel before the test reaches finished.wait(), which
    // only counts signals that arrive while it waits, and the wait would time out.
    void release() { QMetaObject::invokeMethod(this, &Gate::opened, Qt::QueuedConnection); }
Q_SIGNALS:
    void opened();
};

// Cancels wait until the test releases them, so a second press lands while the first is in flight.
class HeldActions : public IOpenOrdersActions
{
public:
    // Order ids in the order they were asked for, including those still waiting at the gate.
    QStringList cancels;
    QStringList cancelAlls;
    int cues = 0;
    // The result a held cancel returns. It is read after the gate opens, so a test may set it at
    // any time before the release.
    bool answer = true;

    QCoro::Task<bool> cancelOrder(QString orderId) override
    {
        // Recorded before the wait, because the test compares this list while the first request is
        // still in flight.
        cancels << orderId;
        // A release only wakes cancels already waiting here; the signal is not remembered for a
        // later one, so the cancel must be started before release() is called.
        co_await qCoro(&gate, &Gate::opened);
        co_return answer;
    }
    // Unlike cancelOrder, this never waits at the gate, so the call is recorded and answered at
    // once.
    QCoro::Task<bool> cancelAllOrders(QString pairCode) override
    {
        cancelAlls << pairCode;
        co_return true;
    }
    void playCanceledCue() override { ++cues; }

    Gate gate;
};

} // namespace

// The trading page's panel models: the pair search, the open orders, the own trades, the wallet and the layout.
class TestTradingPanels : public QObject
{
    Q_OBJECT
private:
    // Gives at least four pairs, even for a smaller argument, and fills up to the requested number
    // with made-up ones. The fixed part is chosen for the search: "wbt" does not contain "btc",
    // but its full name "Wrapped btc token" does.
    std::shared_ptr<CatalogueStore> catalogueOf(int pairs)
    {
        auto store = std::make_shared<CatalogueStore>();
        GetConstantsResponse constants;
        constants.coins = {coin(QStringLiteral("btc"), QStringLiteral("Bitcoin")),
                           coin(QStringLiteral("eth"), QStringLiteral("Ethereum")),
                           coin(QStringLiteral("usdt"), QStringLiteral("Tether")),
                           coin(QStringLiteral("wbt"), QStringLiteral("Wrapped btc token"))};
        constants.pairs = {pair(1, QStringLiteral("btc"), QStringLiteral("usdt")),
                           pair(2, QStringLiteral("eth"), QStringLiteral("btc")),
                           pair(3, QStringLiteral("wbt"), QStringLiteral("usdt")),
                           pair(4, QStringLiteral("eth"), QStringLiteral("usdt"))};
        // Counts by the list's size, not by i: for 25 pairs it adds 21, from x0 with id 100 to x20
        // with id 120. These bases have no coin in the catalogue.
        for (int i = 0; constants.pairs.size() < pairs; ++i)
            constants.pairs << pair(100 + i, QStringLiteral("x%1").arg(i), QStringLiteral("usdt"));
        store->setConstants(constants);
        return store;
    }

private Q_SLOTS:
    // --- pair search

    void cardChoiceIsReadExactlyAndStored_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("isCard");
        // An invalid QVariant stands for a setting that was never saved, which is different from a
        // saved "false" although both give the list view.
        QTest::newRow("missing") << QVariant() << false;
        QTest::newRow("true") << QVariant(QStringLiteral("true")) << true;
        // Only the exact lower-case text counts as true, so "TRUE" reads as false.
        QTest::newRow("capitals") << QVariant(QStringLiteral("TRUE")) << false;
        QTest::newRow("false") << QVariant(QStringLiteral("false")) << false;
    }
    void cardChoiceIsReadExactlyAndStored()
    {
        QFETCH(QVariant, stored);
        QFETCH(bool, isCard);
        auto settings = std::make_shared<MemorySettings>();
        if (stored.isValid())
            settings->values.insert(QStringLiteral("isCardView"), stored.toString());
        PairSearchModel model(catalogueOf(4), settings);
        QCOMPARE(model.isCard(), isCard);

        // Flips away from the loaded value first and then back, so both calls are real changes and
        // both texts get written whatever the row started with.
        model.setIsCard(!isCard);
        // QTRY_COMPARE keeps the event loop running until the value matches, so the write may land
        // after the setter has returned.
        QTRY_COMPARE(settings->values.value(QStringLiteral("isCardView")),
                     isCard ? QStringLiteral("false") : QStringLiteral("true"));
        model.setIsCard(isCard);
        QTRY_COMPARE(settings->values.value(QStringLiteral("isCardView")),
                     isCard ? QStringLiteral("true") : QStringLiteral("false"));
    }

    void searchMatchesBaseQuoteOrName_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("codes");
        // Each hit comes from a different field: BTC-USDT by its base, ETH-BTC by its quote and
        // WBT-USDT by the full name of its base coin. ETH-USDT has no "btc" anywhere and must stay
        // out.
        QTest::newRow("btc: base, quote and full name")
            << QStringLiteral("btc")
            << QStringList{QStringLiteral("BTC-USDT"), QStringLiteral("ETH-BTC"), QStringLiteral("WBT-USDT")};
        // No pair code contains "ethereum", so both hits can only come from the coin's full name
        // "Ethereum", matched without regard to case.
        QTest::newRow("name in any case")
            << QStringLiteral("ethereum") << QStringList{QStringLiteral("ETH-BTC"), QStringLiteral("ETH-USDT")};
        QTest::newRow("nothing") << QStringLiteral("doge") << QStringList{};
    }
    void searchMatchesBaseQuoteOrName()
    {
        QFETCH(QString, search);
        QFETCH(QStringList, codes);
        PairSearchModel model(catalogueOf(4), std::make_shared<MemorySettings>());
        // The tester follows the model's signals and fails the test when they disagree with its
        // rows, for example when rows change without the matching begin and end calls.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setSearchText(search);
        QStringList shown;
        for (int i = 0; i < model.rowCount(); ++i)
            shown << model.data(model.index(i), PairSearchModel::CodeRole).toString();
        // Compares order as well as content: matches keep the catalogue's order, and the
        // lower-case codes come out in upper case.
        QCOMPARE(shown, codes);
        QCOMPARE(model.matchCount(), codes.size());
        // Each row's icon is the catalogue's logo of its base coin, unless a kit has its own (an earlier test's kit
        // has one for BTC).
        for (int i = 0; i < model.rowCount(); ++i)
            if (!shown.at(i).startsWith(QLatin1String("BTC")))
                QCOMPARE(model.data(model.index(i), PairSearchModel::CoinIconRole).toString(),
                         QStringLiteral("https://exchange.example/logos/") + shown.at(i).section(u'-', 0, 0).toLower() +
                             QStringLiteral(".svg"));
    }

    void viewMoreAddsTenUntilAllShown()
    {
        // With 25 pairs the last step is a short one: 10 rows, then 20, then 25 and not 30.
        PairSearchModel model(catalogueOf(25), std::make_shared<MemorySettings>());
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(model.rowCount(), 10);
        QCOMPARE(model.data(model.index(0), PairSearchModel::CodeRole).toString(), QStringLiteral("BTC-USDT"));
        QVERIFY(model.hasMore());
        model.viewMore();
        QCOMPARE(model.rowCount(), 20);
        model.viewMore();
        QCOMPARE(model.rowCount(), 25);
        QVERIFY(!model.hasMore());
    }

    // --- open orders

    void rowsAreExactlyTheFilteredOrders()
    {
        HeldActions* actions = nullptr;
        auto owned = std::make_shared<HeldActions>();
        // The plain pointer is for reading the records later; it stays valid because the local
        // shared pointer lives to the end of the test.
        actions = owned.get();
        OpenOrdersModel model(owned, {pair(1, QStringLiteral("btc"), QStringLiteral("usdt"))});
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // An empty model that has not been given a list yet is not loaded, which lets a view tell
        // "still waiting" from "no orders".
        QVERIFY(!model.loaded());
        model.setFilter(QStringLiteral("btc-usdt"));
        model.setTradedPair(QStringLiteral("btc-usdt"));

        // The spies start after the filter is set, so they count only what the order lists cause.
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsAboutToBeRemoved);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        // Order a is five minutes old, which leaves room for a newer one in front. Order x belongs
        // to another pair, so it counts neither as a row nor for the traded pair.
        QList<OrderResponseData> held{order(QStringLiteral("a"), QStringLiteral("btc-usdt"), QStringLiteral("new"), 5),
                                      order(QStringLiteral("x"), QStringLiteral("eth-usdt"))};
        model.setHeldOrders(held);
        QVERIFY(model.loaded());
        QCOMPARE(model.count(), 1);
        QCOMPARE(model.tradedPairCount(), 1);

        // A newer order comes in front; the filtered-out pair's order and a duplicate change nothing.
        held.prepend(order(QStringLiteral("b"), QStringLiteral("BTC-USDT"), QStringLiteral("pfilled")));
        // The list is now b, a, x, b, with the same order at both ends.
        held.append(held.first());
        model.setHeldOrders(held);
        QCOMPARE(model.count(), 2);
        QCOMPARE(model.rows().first().id, QStringLiteral("b"));
        // Two insertions in total over both lists, one for a and one for b. With no reset, a view
        // can keep its state for the rows that stay.
        QCOMPARE(inserted.size(), 2);
        QCOMPARE(reset.size(), 0);

        // Cancelled orders go one row at a time.
        held[0].status = QStringLiteral("canceled");
        // Index 3 is the second copy of b. It gets the same status, otherwise a live copy of a
        // cancelled order would remain in the list.
        held[3] = held[0];
        model.setHeldOrders(held);
        QCOMPARE(model.count(), 1);
        QCOMPARE(model.rows().first().id, QStringLiteral("a"));
        QCOMPARE(removed.size(), 1);
        QCOMPARE(model.tradedPairCount(), 1);

        // All pairs: both live orders, and cancel-all does nothing.
        model.setFilter(std::nullopt);
        // The two live orders are a and x; b is still in the held list but cancelled, so it stays
        // out here too.
        QCOMPARE(model.count(), 2);
        QVERIFY(!model.cancelAllActive());
        model.cancelAll();
        QVERIFY(actions->cancelAlls.isEmpty());
        model.setFilter(QStringLiteral("btc-usdt"));
        QVERIFY(model.cancelAllActive());
        model.cancelAll();
        // Still a single entry, holding the filter's pair code: the call made without a filter
        // sent nothing, and this one did.
        QCOMPARE(actions->cancelAlls, QStringList{QStringLiteral("btc-usdt")});
    }

    void doubleCancelSendsOneRequest()
    {
        auto actions = std::make_shared<HeldActions>();
        OpenOrdersModel model(actions, {});
        model.setHeldOrders(QList<OrderResponseData>{order(QStringLiteral("a"), QStringLiteral("btc-usdt"))});
        QSignalSpy finished(&model, &OpenOrdersModel::cancelFinished);

        // QCoro tasks start running at once, so the first call reaches the gate before the second
        // begins. The second finds the order already being cancelled and must not send another
        // request.
        model.cancel(QStringLiteral("a"));
        model.cancel(QStringLiteral("a"));
        QCOMPARE(actions->cancels, QStringList{QStringLiteral("a")});
        QVERIFY(model.data(model.index(0), OpenOrdersModel::CancellingRole).toBool());

        actions->gate.release();
        // The 30 seconds are only an upper limit; the wait returns as soon as the signal arrives.
        QVERIFY(finished.wait(30000));
        QCOMPARE(actions->cues, 1);
        QVERIFY(!model.isCancelling(QStringLiteral("a")));

        // A failed cancel leaves the row active again, without a cue.
        actions->answer = false;
        // The held list has not changed, so the row for a is still there. That this press sends a
        // second request shows the first one's cancelling mark was cleared.
        model.cancel(QStringLiteral("a"));
        actions->gate.release();
        QVERIFY(finished.wait(30000));
        QCOMPARE(actions->cancels.size(), 2);
        QCOMPARE(actions->cues, 1);
        QVERIFY(!model.isCancelling(QStringLiteral("a")));
    }

    void fillBar_data()
    {
        QTest::addColumn<QVariant>("filled");
        QTest::addColumn<QVariant>("size");
        // A whole-number percentage, while the next column holds the text form, which keeps
        // decimals.
        QTest::addColumn<int>("parts");
        QTest::addColumn<QString>("percent");
        QTest::newRow("1 of 3") << QVariant(1.0) << QVariant(3.0) << 33 << QStringLiteral("33.33");
        // Two thirds is 66.666…, which rounds to 67 for the bar, while the text is cut off and
        // starts with 66.66, not 66.67.
        QTest::newRow("2 of 3: parts rounded, text not")
            << QVariant(2.0) << QVariant(3.0) << 67 << QStringLiteral("66.66");
        // A size of zero or none must give an empty bar instead of a division by zero.
        QTest::newRow("size 0") << QVariant(1.0) << QVariant(0.0) << 0 << QStringLiteral("0");
        QTest::newRow("no size") << QVariant(1.0) << QVariant() << 0 << QStringLiteral("0");
        QTest::newRow("0.1 of 0.3 exactly") << QVariant(0.1) << QVariant(0.3) << 33 << QStringLiteral("33.33");
    }
    void fillBar()
    {
        QFETCH(QVariant, filled);
        QFETCH(QVariant, size);
        QFETCH(int, parts);
        QFETCH(QString, percent);
        OrderResponseData o;
        o.filled = filled.toDouble();
        // For the "no size" row the field is left unset, which is a different input from a size of
        // 0.
        if (size.isValid())
            o.size = size.toDouble();
        const OrderFill fill = OrderFill::of(o);
        QCOMPARE(fill.parts, parts);
        // Only the start of the text is compared, so the number of further decimals is left open;
        // the message shows the full text on failure.
        QVERIFY2(fill.percent.startsWith(percent), qPrintable(fill.percent));
    }

    // One row per order id, whatever the held list repeats (an insert crossing a snapshot): the newer state of
    // the order shows, and the next list leaves no stale row behind.
    void rowsAreTheOrdersById()
    {
        OpenOrdersModel model(std::make_shared<HeldActions>(),
                              {pair(1, QStringLiteral("btc"), QStringLiteral("usdt"))});
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        const OrderResponseData placed = order(QStringLiteral("a"), QStringLiteral("btc-usdt"));
        OrderResponseData partly = placed;
        partly.filled = 1;
        partly.status = QStringLiteral("pfilled");
        // The later update time marks this as the newer state of the same order; createdAt is
        // copied from the first state, so its place by age does not change.
        partly.updatedAt = QDateTime(QDate(2026, 12, 1), QTime(12, 5));
        const OrderResponseData other =
            order(QStringLiteral("b"), QStringLiteral("btc-usdt"), QStringLiteral("new"), 5);
        // The same id stands on both sides of another order, so dropping only neighbouring repeats
        // would still leave three rows.
        model.setHeldOrders(QList<OrderResponseData>{placed, other, partly});
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.rows().first().id, std::optional<QString>(QStringLiteral("a")));
        // A filled amount of 1 shows that the later state won; the first state has 0.
        QCOMPARE(model.rows().first().filled, std::optional<double>(1));

        model.setHeldOrders(QList<OrderResponseData>{other});
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(model.rows().first().id, std::optional<QString>(QStringLiteral("b")));

        // Rows already repeating an id are put right by the next list.
        model.setHeldOrders(QList<OrderResponseData>{placed, other});
        QCOMPARE(model.rowCount(), 2);
        // The repeat comes in the reverse order this time, newer state first, and must still add
        // no row. The single-order list that follows then has to remove a completely.
        model.setHeldOrders(QList<OrderResponseData>{partly, other, placed});
        QCOMPARE(model.rowCount(), 2);
        model.setHeldOrders(QList<OrderResponseData>{other});
        QCOMPARE(model.rowCount(), 1);
    }

    void stopOrderCells()
    {
        OpenOrdersModel model(std::make_shared<HeldActions>(),
                              {pair(1, QStringLiteral("btc"), QStringLiteral("usdt"))});
        OrderResponseData o = order(QStringLiteral("s"), QStringLiteral("btc-usdt"));
        // The type field stays "limit"; the stop price alone turns the label into "Stop limit" and
        // fills the trigger cell.
        o.stop = 95;
        model.setHeldOrders(QList<OrderResponseData>{
            o, order(QStringLiteral("p"), QStringLiteral("btc-usdt"), QStringLiteral("new"), 1)});
        QCOMPARE(model.data(model.index(0), OpenOrdersModel::TypeRole).toString(), QStringLiteral("Stop limit"));
        QCOMPARE(model.data(model.index(0), OpenOrdersModel::TriggerRole).toString(), QStringLiteral("95"));
        QCOMPARE(model.data(model.index(1), OpenOrdersModel::TypeRole).toString(), QStringLiteral("Limit"));
        // Without a stop price the cell holds one space, not an empty string, so the comparison is
        // exact on purpose.
        QCOMPARE(model.data(model.index(1), OpenOrdersModel::TriggerRole).toString(), QStringLiteral(" "));
    }

    // The PAIR cell's logo is the catalogue logo of the symbol's base coin; none without a "-" or a known coin.
    void orderRowsShowTheBaseCoinLogo()
    {
        OpenOrdersModel model(std::make_shared<HeldActions>(), {});
        ConstantCoin zzz;
        zzz.code = QStringLiteral("zzz");
        zzz.logo = QStringLiteral("https://exchange.test/static/coin-icons/zzz.svg");
        model.setCatalogue({pair(1, QStringLiteral("zzz"), QStringLiteral("usdt"))}, {zzz});
        // Three cases: "ZZZ-usdt" finds the coin zzz despite its case, "qqq-usdt" names a coin the
        // catalogue lacks, and "zzzusdt" has no dash to split at.
        model.setHeldOrders(
            QList<OrderResponseData>{order(QStringLiteral("a"), QStringLiteral("ZZZ-usdt")),
                                     order(QStringLiteral("b"), QStringLiteral("qqq-usdt"), QStringLiteral("new"), 1),
                                     order(QStringLiteral("c"), QStringLiteral("zzzusdt"), QStringLiteral("new"), 2)});
        QCOMPARE(model.rowCount(), 3);
        QStringList icons;
        for (int i = 0; i < model.rowCount(); ++i)
            icons << model.data(model.index(i), OpenOrdersModel::CoinIconRole).toString();
        QVERIFY(icons.contains(*zzz.logo));
        // The other two rows give an empty string, so a symbol without a dash is not matched by
        // its first letters.
        QCOMPARE(icons.count(QString()), 2);
    }

    // --- recent trades

    void recentTradesFilterAndAmount()
    {
        // The two price increments differ widely, 0.1 against 0.000001, so using the wrong pair's
        // increment would change the amounts checked below.
        const QList<ConstantPair> pairs{pair(1, QStringLiteral("btc"), QStringLiteral("usdt"), 0.1),
                                        pair(2, QStringLiteral("eth"), QStringLiteral("btc"), 0.000001)};
        RecentTradesModel model(pairs, {});
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        UsertradeData a;
        a.symbol = QStringLiteral("BTC-USDT");
        a.size = 0.5;
        a.price = 20000.37;
        a.side = QStringLiteral("buy");
        a.timestamp = QDateTime(QDate(2026, 12, 1), QTime(10, 0));
        UsertradeData b = a;
        b.symbol = QStringLiteral("eth-btc");
        b.size = 2;
        b.price = 0.0512345;
        b.timestamp = a.timestamp->addSecs(60);
        UsertradeData noSymbol = a;
        noSymbol.symbol.reset();
        // Holds one trade twice and a copy of it without a symbol; the copies share a timestamp,
        // so time alone cannot tell them apart.
        model.setHeldTrades(QList<UsertradeData>{a, b, noSymbol, a});

        // All pairs: newest first, each row floored to its own pair's price increment.
        QCOMPARE(model.count(), 3);
        // 2 × 0.0512345 is 0.102469, which six decimals hold in full. This trade is a minute later
        // than the others, so it comes first.
        QCOMPARE(model.data(model.index(0), RecentTradesModel::AmountRole).toString(), QStringLiteral("0.102469 BTC"));
        QCOMPARE(model.data(model.index(1), RecentTradesModel::SizeRole).toString(), QStringLiteral("0.5 BTC"));
        QCOMPARE(model.data(model.index(1), RecentTradesModel::PriceRole).toString(), QStringLiteral("20000.37 USDT"));
        // 0.5 × 20000.37 is 10000.185, floored to steps of 0.1 as 10,000.1; rounding would show
        // 10,000.2. The price cell above is neither floored nor grouped with a comma.
        QCOMPARE(model.data(model.index(1), RecentTradesModel::AmountRole).toString(), QStringLiteral("10,000.1 USDT"));

        // A lower-case filter keeps the upper-case symbol and drops the trade without one.
        model.setFilter(pair(1, QStringLiteral("btc"), QStringLiteral("usdt"), 0.1));
        QCOMPARE(model.count(), 1);
        QCOMPARE(model.data(model.index(0), RecentTradesModel::SymbolRole).toString(), QStringLiteral("BTC-USDT"));
    }

    // --- wallet

    void calculatePricesKeepsValuedBalances()
    {
        // One balance can be valued, one is zero, and one is held but has no price; the last two
        // must be left out.
        const QList<WalletData> balances{
            {QStringLiteral("BTC"), 0.5, 0.5}, {QStringLiteral("ETH"), 0, 0}, {QStringLiteral("XRP"), 10, 10}};
        const QList<SinglePriceResponse> prices{{QStringLiteral("btc"), 60000}};
        const auto values = ProTradeWalletHelpers::calculatePrices(balances, prices);
        QCOMPARE(values.size(), 1);
        QCOMPARE(values.first().coin, QStringLiteral("BTC"));
        // 0.5 × 60000, found although the balance says "BTC" and the price "btc"; the result keeps
        // the balance's spelling.
        QCOMPARE(values.first().price, 30000.0);
        // Missing prices give an empty result, the same as having nothing to value.
        QVERIFY(ProTradeWalletHelpers::calculatePrices(balances, std::nullopt).isEmpty());
    }

    void walletRowsAndEquivalents()
    {
        WalletPanelModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        int held = 0;
        WalletPanelModel::Inputs in;
        // There is no eth coin here although a pair uses it, which the eth-usdt step below depends
        // on.
        in.coins = {coin(QStringLiteral("btc"), QStringLiteral("Bitcoin")),
                    coin(QStringLiteral("usdt"), QStringLiteral("Tether"), 0.01)};
        in.pairs = {pair(1, QStringLiteral("btc"), QStringLiteral("usdt")),
                    pair(2, QStringLiteral("eth"), QStringLiteral("usdt"))};
        in.balances = {{QStringLiteral("btc"), 0.5, 0.25}, {QStringLiteral("usdt"), 100, 100}};
        in.prices = QList<SinglePriceResponse>{{QStringLiteral("BTC"), 60000}, {QStringLiteral("usdt"), 1}};
        in.nativeCurrency = QStringLiteral("usdt");
        // Captures the counter by reference, so a later change to it shows without new inputs
        // being set.
        in.openOrdersOf = [&held](const QString& c) { return c == QStringLiteral("btc") ? held : 0; };
        model.setInputs(in);
        model.setPairCode(QStringLiteral("btc-usdt"));

        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.data(model.index(0), WalletPanelModel::CodeRole).toString(), QStringLiteral("BTC"));
        // 0.5 × 60000 is 30,000 for the total, and the available 0.25 gives 15,000. The leading
        // line break is part of the text and puts the equivalent under the amount.
        QCOMPARE(model.data(model.index(0), WalletPanelModel::TotalEquivalentRole).toString(),
                 QStringLiteral("\n(≈ USDT 30,000)"));
        QCOMPARE(model.data(model.index(0), WalletPanelModel::AvailableEquivalentRole).toString(),
                 QStringLiteral("\n(≈ USDT 15,000)"));
        // The native coin itself has no equivalent.
        QCOMPARE(model.data(model.index(1), WalletPanelModel::TotalEquivalentRole).toString(), QString());
        QCOMPARE(model.data(model.index(0), WalletPanelModel::OpenOrdersRole).toInt(), 0);
        // No inputs are set after this change, so the next check proves that the role asks the
        // function on every read and keeps no stored count.
        held = 1;
        QCOMPARE(model.data(model.index(0), WalletPanelModel::OpenOrdersRole).toInt(), 1);

        // No balance record, and no price: no lines, no equivalent; a coin missing from the catalogue has no row.
        model.setPairCode(QStringLiteral("eth-usdt"));
        // The one row left is usdt, the quote coin.
        QCOMPARE(model.rowCount(), 1);
        in.balances.clear();
        model.setInputs(in);
        // With the balances gone the row itself stays, and this role tells a missing record from a
        // balance of zero.
        QVERIFY(!model.data(model.index(0), WalletPanelModel::HasRecordRole).toBool());
        QCOMPARE(model.equivalent(QStringLiteral("xrp"), 10), QString());
    }

    // --- layout

    void layoutPlan_data()
    {
        QTest::addColumn<QStringList>("open");
        QTest::addColumn<QList<bool>>("expected"); // left, right, order-book row, entry column, public row, h24
        QTest::newRow("all eight") << ProTradeComponentsHelpers::names(ProTradeComponentsHelpers::defaults())
                                   << QList<bool>{true, true, true, true, true, true};
        QTest::newRow("left closed") << QStringList{QStringLiteral("orderEntry"), QStringLiteral("publicSales"),
                                                    QStringLiteral("orderBook"), QStringLiteral("wallet"),
                                                    QStringLiteral("h24Change")}
                                     << QList<bool>{false, true, true, true, true, true};
        // On its own the 24-hour panel opens nothing, not even its own flag; the next row shows it
        // does appear once the order book is open.
        QTest::newRow("only h24") << QStringList{QStringLiteral("h24Change")}
                                  << QList<bool>{false, false, false, false, false, false};
        // The order book also brings up the entry column, although orderEntry is not in the list;
        // the public row stays closed.
        QTest::newRow("h24 with the book") << QStringList{QStringLiteral("h24Change"), QStringLiteral("orderBook")}
                                           << QList<bool>{false, true, true, true, false, true};
        // The wallet opens the right column and the public row without needing the order book row.
        QTest::newRow("wallet only") << QStringList{QStringLiteral("wallet")}
                                     << QList<bool>{false, true, false, false, true, false};
    }
    void layoutPlan()
    {
        QFETCH(QStringList, open);
        QFETCH(QList<bool>, expected);
        PanelLayout layout;
        layout.setOpenComponents(open);
        // The order here must match the column comment in the data slot, as the two lists are
        // compared by position; a swap would test the wrong flag against each expectation.
        const QList<bool> got{layout.leftColumn(),  layout.rightColumn(), layout.orderBookRow(),
                              layout.entryColumn(), layout.publicRow(),   layout.h24()};
        QCOMPARE(got, expected);
    }

    void panelSlotsAndGuests()
    {
        // Takes the names from the defaults, so a panel added there without a title fails here,
        // and the message names it.
        for (const QString& name : ProTradeComponentsHelpers::names(ProTradeComponentsHelpers::defaults()))
            QVERIFY2(!PanelLayoutActions::panelTitle(name).isEmpty(), qPrintable(name));
        QVERIFY(PanelLayoutActions::panelNeedsSignIn(QStringLiteral("activeOrders")));
        QVERIFY(PanelLayoutActions::panelNeedsSignIn(QStringLiteral("recentTrades")));
        QVERIFY(PanelLayoutActions::panelNeedsSignIn(QStringLiteral("wallet")));
        QVERIFY(!PanelLayoutActions::panelNeedsSignIn(QStringLiteral("tradingChart")));
        // Setting the flag gives the row a quarter more units, 125 instead of 100.
        QCOMPARE(PanelLayoutActions::publicRowUnits(false), 100);
        QCOMPARE(PanelLayoutActions::publicRowUnits(true), 125);
    }
};

// The .moc include below has to stay after the classes: they use Q_OBJECT inside a .cpp file, so
// moc's generated code for them needs their full definitions and would otherwise be missing at
// link time.
MIRVEX_TEST(TestTradingPanels)
#include "tst_trading_panels.moc"
