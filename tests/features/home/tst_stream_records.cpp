/*
 * Pins down how stream messages and ticker answers turn from JSON into records, and how the
 * helpers on those records behave. Each test feeds small JSON texts to a record's fromJson and
 * checks the fields, mostly for input that is absent, of another type, duplicated or in another
 * letter case. Further checks cover merging, filtering, equality and lookups on the results. Only
 * the open-orders test depends on the time, so it sets the shared clock itself.
 */
#include "core/base/clock.h"
#include "features/home/model/stream_records.h"
#include "features/home/model/ticker_records.h"
#include "test_registry.h"

#include <QTest>

using namespace mirvex;

namespace {

json::object parse(const char* text)
{
    return json::parse(text).as_object();
}

} // namespace

class TestStreamRecords : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void orderMessageShapes()
    {
        // A single object under "data" is taken as a list of one. The numeric id 5 becomes the
        // text "5", and the missing fee structure becomes a default OrderFees, not an empty
        // optional.
        const auto one = OrderStreamResponse::fromJson(parse(R"({"topic": "order", "data": {"id": 5, "size": 1}})"));
        QCOMPARE(one.orders.size(), 1);
        QCOMPARE(*one.orders[0].id, QStringLiteral("5"));
        QCOMPARE(one.orders[0].feeStructure, std::optional<OrderFees>(OrderFees{}));

        // Without "data" there is still one order, so callers do not get an empty list. A "list"
        // that is not a text is dropped.
        const auto none = OrderStreamResponse::fromJson(parse(R"({"topic": "order", "list": 3})"));
        QCOMPARE(none.orders.size(), 1);
        QVERIFY(!none.orders[0].side); // the empty prototype order
        QVERIFY(!none.orders[0].size);
        QVERIFY(!none.list);

        const auto two = OrderStreamResponse::fromJson(parse(R"({"topic": "order", "list": "a,b", "count": 2,
            "data": [{"id": "1", "size": 2}, {"id": "1", "size": 2}]})"));
        QCOMPARE(two.orders.size(), 2);
        QCOMPARE(two.data().size(), 1); // equal orders count once
        // The output differs in shape from the input: "list" goes out as "csv_string" and the
        // number 2 as the text "2".
        const auto out = two.toJson();
        QCOMPARE(out.at("csv_string").as_string(), "a,b");
        QCOMPARE(out.at("count").as_string(), "2");
    }

    // Numbers merge field by field: the update wins where it has a value, otherwise the old one
    // stays. Here size goes from 2 to 3, while filled keeps 0.5.
    void orderMerge()
    {
        const auto old = OrderResponseData::fromJson(parse(R"({"id": "1", "side": "buy", "filled": 0.5, "size": 2,
            "fee_structure": {"maker": 0.1, "taker": 0.2}})"));
        const auto update = OrderResponseData::fromJson(parse(R"({"id": "1", "size": 3})"));
        const auto merged = old.mergeWith(update);
        QCOMPARE(merged.filled, std::optional<double>(0.5));
        QCOMPARE(merged.size, std::optional<double>(3));
        // The update has no side, but reading it yields the text "null", which counts as a value
        // and replaces "buy".
        QCOMPARE(*merged.side, QStringLiteral("null"));     // texts always come from the update
        QCOMPARE(merged.feeStructure, update.feeStructure); // always read, so always the update's
    }

    void openOrdersFilter()
    {
        const QDateTime base(QDate(2024, 1, 1), QTime(12, 0), Qt::UTC);
        // Now is fixed at noon on 2 January, a day after the base and later than both creation
        // times below, so the sort has one possible result.
        Clock::setNow([base] { return base.addDays(1); });
        const auto order = [](const char* json) { return OrderResponseData::fromJson(json::parse(json).as_object()); };
        const QList<OrderResponseData> orders{
            order(R"({"id": "a", "status": "new", "symbol": "BTC-USDT", "created_at": "2024-01-01T10:00:00Z"})"),
            order(R"({"id": "b", "status": "pfilled", "symbol": "BTC-USDT", "created_at": "2024-01-01T11:00:00Z"})"),
            order(R"({"id": "c", "status": "filled", "symbol": "BTC-USDT"})"),
            order(R"({"id": "d", "status": "NEW", "symbol": "ETH-USDT"})"),
        };
        // The symbol matches in any letter case. Order c drops out as filled and d for its symbol;
        // b (11:00) comes before a (10:00), newest first.
        const auto mine = OrderResponseExt::filtered(orders, QStringLiteral("btc-usdt"));
        QCOMPARE(mine.size(), 2);
        QCOMPARE(*mine[0].id, QStringLiteral("b"));
        // No symbol means all symbols, which lets d in; its upper-case status "NEW" counts as open
        // too.
        const auto all = OrderResponseExt::filtered(orders, std::nullopt);
        QCOMPARE(all.size(), 3);
        QCOMPARE(*all[0].id, QStringLiteral("d")); // no creation time counts as now
        // The clock is shared, so the fixed time is taken out again before other tests run.
        Clock::setNow({});
    }

    void tradesCompareByValue()
    {
        // Different trades stay different, so a set of them never collapses into one.
        const auto a = TradeData::fromJson(parse(R"({"size": 1, "price": 10, "side": "buy"})"));
        const auto b = TradeData::fromJson(parse(R"({"size": 2, "price": 10, "side": "buy"})"));
        QVERIFY(!(a == b));
        QVERIFY(a == TradeData::fromJson(parse(R"({"size": 1, "price": 10, "side": "buy"})")));
        const auto r1 = TradeResponse::fromJson(parse(R"({"topic": "trade", "data": [{"size": 1}]})"));
        const auto r2 = TradeResponse::fromJson(parse(R"({"topic": "trade", "data": [{"size": 2}]})"));
        QVERIFY(!(r1 == r2));

        // The two records differ on letter case: a trade's side must be exactly "buy", while an
        // order accepts "BUY" as well.
        QVERIFY(!TradeData::fromJson(parse(R"({"side": "BUY"})")).isBuy());
        QVERIFY(OrderResponseData::fromJson(parse(R"({"side": "BUY"})")).isBuy());
        QCOMPARE(TradeListExtension::maxSize({}), 0.0);
        // The trade without a size is passed over, leaving 1 and 3 to compare.
        QCOMPARE(TradeListExtension::maxSize({a, TradeData{}, TradeData::fromJson(parse(R"({"size": 3})"))}), 3.0);
    }

    void userTradesAndDeposits()
    {
        const auto a = UserTradeResponse::fromJson(
            parse(R"({"topic": "usertrade", "data": [{"order_id": "1"}, {"order_id": "2"}, {"order_id": "1"}]})"));
        const auto b = UserTradeResponse::fromJson(
            parse(R"({"topic": "usertrade", "data": [{"order_id": "2"}, {"order_id": "1"}]})"));
        // The ids 1, 2, 1 count as two trades. Equality ignores repeats and order too, so this
        // answer equals the one holding 2, 1.
        QCOMPARE(a.data().size(), 2);
        QVERIFY(a == b);

        const auto top = DepositNotification::fromJson(parse(R"({"amount": 2, "currency": "btc", "status": "x"})"));
        QCOMPARE(top.amount, std::optional<double>(2));
        // A "data" object takes precedence over the top level: the amount is 1.5, parsed from a
        // text, and not 2.
        const auto nested = DepositNotification::fromJson(
            parse(R"({"amount": 2, "data": {"amount": "1.5", "currency": "eth", "status": "COMPLETED"}})"));
        QCOMPARE(nested.amount, std::optional<double>(1.5));
        QCOMPARE(*nested.status, QStringLiteral("COMPLETED"));
        // Once "data" is present but not an object, the outer amount of 2 is not used as a
        // fallback.
        const auto bad = DepositNotification::fromJson(parse(R"({"amount": 2, "data": 7})"));
        QVERIFY(!bad.amount);
        QCOMPARE(*bad.currency, QStringLiteral("null"));
    }

    void tickerAnswer()
    {
        const auto r = GetTickersResponse::fromJson(
            parse(R"({"eth-usdt": {"pair": "other", "open": 1, "close": 2}, "btc-usdt": null})"));
        QCOMPARE(r.tickers.size(), 2);
        // The key names the pair and overrides the "pair" field inside. Rows keep the order of the
        // answer, and a null ticker still gets a row with just its pair.
        QCOMPARE(*r.tickers[0].pair, QStringLiteral("eth-usdt"));
        QCOMPARE(*r.tickers[1].pair, QStringLiteral("btc-usdt"));
        QVERIFY(!r.tickers[1].open);
        QVERIFY(GetTickersResponse::fromJson({}).tickers.isEmpty());
        // From 1 to 2 is (2 - 1) / 1 * 100 = 100. With no open price the change is 0, not an
        // error.
        QCOMPARE(r.tickers[0].changePercent(), 100.0);
        QCOMPARE(r.tickers[1].changePercent(), 0.0);
    }

    void tickerLookups()
    {
        const QList<TickerPair> list{TickerPair{QStringLiteral("BTC-USDT"), 1, 1, 1, 1, 1, 1},
                                     TickerPair{QStringLiteral("btc-usdt"), 2, 2, 2, 2, 2, 2},
                                     TickerPair{QStringLiteral("ETH"), 3, 3, 3, 3, 3, 3}};
        // The result points into the list, so it is valid only while the list lives unchanged. Of
        // two codes equal but for case, the first wins.
        QCOMPARE(TickerPairListExts::findByCode(list, QStringLiteral("Btc-Usdt")), &list[0]);
        QVERIFY(!TickerPairListExts::findByCode(list, std::nullopt));
        const TickerIndex index(list);
        // The index agrees with findByCode on duplicates: row 0, not row 1.
        QCOMPARE(index.rowOf(QStringLiteral("btc-USDT")), 0);
        QCOMPARE(index.rowOf(QStringLiteral("eth")), 2);
        QCOMPARE(index.rowOf(QStringLiteral("xrp")), -1);
        QCOMPARE(*TickerPairExts::firstCoin(list[0]), QStringLiteral("BTC"));
        // A code without a dash is returned whole.
        QCOMPARE(*TickerPairExts::firstCoin(list[2]), QStringLiteral("ETH"));

        // The first argument is the new close and the last the new volume; open and pair cannot be
        // passed and carry over.
        const auto moved = list[0].copyWith(5, 6, 5, 0.5, 10);
        QCOMPARE(moved.open, list[0].open);
        QCOMPARE(moved.pair, list[0].pair);
        QCOMPARE(moved.close, std::optional<double>(5));
        QCOMPARE(moved.volume, std::optional<double>(10));
    }
};

MIRVEX_TEST(TestStreamRecords)
#include "tst_stream_records.moc"
