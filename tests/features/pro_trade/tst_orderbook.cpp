/*
 * Follows an order book from JSON text to the cells of a list: parsing and sorting the levels,
 * grouping them to a price step with running sums, and a list model that compares each new set of
 * rows with the one before. Grouping is checked twice, against hand-made rows and against a second
 * implementation in exact decimals. The model tests that count signals fill the model first and
 * attach their spies afterwards, so only the later changes are counted. Model contents are also
 * compared with a freshly filled model.
 */
#include "features/pro_trade/model/orderbook_list_model.h"
#include "features/pro_trade/model/orderbook_response.h"
#include "features/pro_trade/utils/pro_trade_helpers.h"
#include "test_registry.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace mirvex;

namespace {

// The text must be valid JSON with an object at the top, as as_object accepts nothing else.
OrderbookResponse parse(const char* text)
{
    return OrderbookResponse::fromJson(json::parse(text).as_object());
}

// Sets only price, amount and side. The running sums stay empty, so a test that looks at total
// shares has to add them itself.
QList<SingleOrderData> levels(std::initializer_list<std::pair<double, double>> list, OrderDataTypes type)
{
    QList<SingleOrderData> out;
    for (const auto& [p, a] : list)
        out.append(SingleOrderData{p, a, type, {}, {}, {}, {}});
    return out;
}

// A level without a price shows up as -1, so it stays visible in the compared list.
QList<double> prices(const QList<SingleOrderData>& rows)
{
    QList<double> out;
    for (const auto& r : rows)
        out << r.price.value_or(-1);
    return out;
}

} // namespace

class TestOrderbook : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void readsEveryLevelFormAndSorts()
    {
        // Mixes the accepted forms: a [price, amount] array, an object, a bare number, and numbers
        // given as text. The action is matched regardless of case, and the time may be text as
        // well.
        const OrderbookResponse r = parse(R"({"topic":"orderbook","action":"Partial","symbol":"btc-usdt","time":"17",
            "data":{"asks":[[110,2],{"price":"100","amount":"1"},5],"bids":[[90,1],[95,"2"]]}})");
        QVERIFY(r.isPartial());
        QCOMPARE(r.time, std::optional<qint64>(17));
        // Asks end up ascending and bids descending, whatever order they arrive in. The bare 5
        // becomes a level with price 5 and amount 5.
        QCOMPARE(prices(r.data.asks), (QList<double>{5, 100, 110}));
        QCOMPARE(r.data.asks.first().amount, std::optional<double>(5));
        QCOMPARE(r.data.asks.at(1).amount, std::optional<double>(1));
        QCOMPARE(prices(r.data.bids), (QList<double>{95, 90}));
        // The side comes from the list a level was found in; the level itself doesn't name it.
        QCOMPARE(r.data.bids.first().type, std::optional<OrderDataTypes>(OrderDataTypes::bid));
    }

    void malformedLevelsAndSidesAreDroppedNotIndexed()
    {
        // A short level, a side that is not a list, a missing side and a NaN price.
        const OrderbookResponse r = parse(R"({"data":{"asks":[[100],[],[101,1],["NaN",2]],"bids":{"0":[1,1]}}})");
        // Two of the four asks remain: 101 and one without a usable price, which prices() shows as
        // -1 and which sorts in front of the priced level.
        QCOMPARE(prices(r.data.asks), (QList<double>{-1, 101}));
        QVERIFY(r.data.bids.isEmpty());
        // Missing data and data of the wrong kind both read as empty sides instead of failing.
        QVERIFY(parse(R"({"topic":"orderbook"})").data.asks.isEmpty());
        QVERIFY(parse(R"({"data":"x"})").data.bids.isEmpty());
    }

    void grouping_data()
    {
        QTest::addColumn<double>("increment");
        QTest::addColumn<int>("multiplier");
        QTest::addColumn<QList<double>>("askPrices");
        QTest::addColumn<QList<double>>("rowPrices");
        QTest::addColumn<QList<double>>("rowAmounts");
        // Prices go to the nearest multiple of the step, here 10: 1234 goes to 1230, while 1236
        // and 1244.9 meet at 1240 and their amounts add up to 2.
        QTest::newRow("step 10") << 10.0 << 1 << QList<double>{1234, 1236, 1244.9} << QList<double>{1230, 1240}
                                 << QList<double>{1, 2};
        // The nearest multiple of 10 to 3 is 0, which is no usable price, so the level moves up to
        // one full step.
        QTest::newRow("never to 0") << 10.0 << 1 << QList<double>{3} << QList<double>{10} << QList<double>{1};
        // The step is 0.01 * 10 = 0.1. The halfway price 0.15 goes up to 0.2, although the double
        // nearest to 0.15 lies slightly below it, so prices have to be read as decimals.
        QTest::newRow("decimal step") << 0.01 << 10 << QList<double>{0.1, 0.14, 0.15, 0.26}
                                      << QList<double>{0.1, 0.2, 0.3} << QList<double>{2, 1, 1};
        QTest::newRow("zero step leaves prices")
            << 0.0 << 1 << QList<double>{1.5, 2.5} << QList<double>{1.5, 2.5} << QList<double>{1, 1};
    }
    void grouping()
    {
        QFETCH(double, increment);
        QFETCH(int, multiplier);
        QFETCH(QList<double>, askPrices);
        QFETCH(QList<double>, rowPrices);
        QFETCH(QList<double>, rowAmounts);
        QList<SingleOrderData> asks;
        for (double p : askPrices)
            asks.append(SingleOrderData{p, 1.0, OrderDataTypes::ask, {}, {}, {}, {}});
        // groupingStep multiplies the increment by the multiplier. The missing depth selects the
        // default number of rows, which is more than any case here needs.
        const OrderbookRows rows =
            ProTradeHelpers::filteredList(asks, {}, std::nullopt, ProTradeHelpers::groupingStep(multiplier, increment));
        QCOMPARE(prices(rows.asks), rowPrices);
        QList<double> amounts;
        for (const auto& r : rows.asks) {
            amounts << *r.amount;
            // After grouping, id and fixedPrice carry the grouped price, not the price of one of
            // the merged levels.
            QCOMPARE(r.id, r.price);
            QCOMPARE(r.fixedPrice, r.price);
        }
        QCOMPARE(amounts, rowAmounts);
        QVERIFY(rows.bids.isEmpty());
        // Each ask has amount 1 and there are no bids, so the larger side total equals the number
        // of asks put in.
        QCOMPARE(rows.largerTotal, static_cast<double>(askPrices.size()));
    }

    void depthAndRunningSums()
    {
        QList<SingleOrderData> asks;
        QList<SingleOrderData> bids;
        for (int i = 0; i < 30; ++i) {
            asks.append(SingleOrderData{100.0 + i, 0.1, OrderDataTypes::ask, {}, {}, {}, {}});
            bids.append(SingleOrderData{99.0 - i, 0.2, OrderDataTypes::bid, {}, {}, {}, {}});
        }
        // The whole-number prices stay separate at a step of 1. Without a depth, 10 of the 30
        // levels on each side are kept.
        const OrderbookRows ten = ProTradeHelpers::filteredList(asks, bids, std::nullopt, Decimal(1));
        QCOMPARE(ten.asks.size(), 10);
        QCOMPARE(ten.bids.size(), 10);
        // Exact sums: ten times 0.1 is 1, not 0.9999999999999999.
        QCOMPARE(*ten.asks.last().cumulative, 1.0);
        // cumulativePrice sums price times amount: 100 * 0.1 + 101 * 0.1 = 20.1.
        QCOMPARE(*ten.asks.at(1).cumulativePrice, 20.1);
        QCOMPARE(*ten.bids.first().cumulative, 0.2);
        // The larger total covers only the rows kept: ten bids of 0.2 make 2, against 1 for the
        // asks. All 30 bids would make 6.
        QCOMPARE(ten.largerTotal, 2.0);
        QCOMPARE(ProTradeHelpers::filteredList(asks, bids, 5, Decimal(1)).asks.size(), 5);
        // A depth of 0 means no rows and must not be taken for a missing depth.
        QCOMPARE(ProTradeHelpers::filteredList(asks, bids, 0, Decimal(1)).asks.size(), 0);
        QCOMPARE(ProTradeHelpers::totalBidAskSize({}), 0.0);
        // Only the first dash becomes a slash; later ones stay part of the second code.
        QCOMPARE(ProTradeHelpers::pairCodeFormatter(QStringLiteral("btc-usdt-x")), QStringLiteral("BTC/USDT-X"));
    }

    // Grouping in integer units must give exactly what exact decimals give, and hand over to them for values
    // that do not fit.
    void integerGroupingMatchesExactDecimals_data()
    {
        QTest::addColumn<double>("increment");
        QTest::addColumn<int>("multiplier");
        QTest::addColumn<double>("priceBase");
        QTest::addColumn<double>("amountBase");
        QTest::newRow("cent tick") << 0.01 << 1 << 64250.51 << 0.00137;
        QTest::newRow("cent tick x1000") << 0.01 << 1000 << 64250.51 << 0.00137;
        QTest::newRow("satoshi tick") << 1e-8 << 10 << 0.00002731 << 12345.6789;
        // The bids start at 3 and fall by 1.85 a level, so most of them lie below zero. Both ways
        // of grouping have to agree there too.
        QTest::newRow("tick 5") << 5.0 << 100 << 3.0 << 0.1;
        QTest::newRow("odd tick") << 0.0003 << 1 << 1.2345 << 7.0;
        // 1e300 is far beyond any built-in integer. The small offsets vanish next to it, so all
        // 400 levels of a side share one price.
        QTest::newRow("huge prices") << 0.01 << 1 << 1e300 << 1.0;
        // Amounts near 1e-25 need more decimal places than a 64-bit count of units can hold.
        QTest::newRow("tiny amounts") << 0.01 << 1 << 100.0 << 1e-25;
        QTest::newRow("huge amounts") << 1.0 << 1 << 100.0 << 1e20;
    }
    void integerGroupingMatchesExactDecimals()
    {
        QFETCH(double, increment);
        QFETCH(int, multiplier);
        QFETCH(double, priceBase);
        QFETCH(double, amountBase);
        const Decimal step = ProTradeHelpers::groupingStep(multiplier, increment);
        QList<SingleOrderData> asks;
        QList<SingleOrderData> bids;
        for (int i = 0; i < 400; ++i) {
            // 7919 and 97 share no factor, so the multiplier runs through all values from 1 to 97
            // before it repeats. Dividing by 7 gives most amounts long fractions: level 0 gets a
            // seventh of the base, level 1 gets 63 / 7 = 9 times the base.
            const double amount = amountBase * (1 + (i * 7919) % 97) / 7.0;
            // Steps of 0.37 increments put most prices between ticks, so two or three neighbouring
            // levels merge even at a multiplier of 1.
            asks.append(SingleOrderData{priceBase + increment * 0.37 * i, amount, OrderDataTypes::ask, {}, {}, {}, {}});
            bids.append(SingleOrderData{priceBase - increment * 0.37 * i, amount, OrderDataTypes::bid, {}, {}, {}, {}});
        }
        // A level with neither price nor amount, which both ways of grouping have to treat alike.
        bids.append(SingleOrderData{std::nullopt, std::nullopt, OrderDataTypes::bid, {}, {}, {}, {}});
        // 3 and 50 can cut the list in the middle of the book, while 1000 exceeds the 401 levels
        // put in, so there every group counts.
        for (int depth : {3, 50, 1000}) {
            const OrderbookRows fast = ProTradeHelpers::filteredList(asks, bids, depth, step);
            const OrderbookRows exact = ProTradeHelpers::filteredListExact(asks, bids, depth, step);
            QCOMPARE(fast.asks, exact.asks);
            QCOMPARE(fast.bids, exact.bids);
            QCOMPARE(fast.largerTotal, exact.largerTotal);
        }
    }

    void listModelChangesOnlyChangedRows()
    {
        OrderbookListModel model;
        // Watches the model's signals from here on and fails the test when they break the item
        // model contract, for example when rows change without the matching begin and end calls.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        const auto first = levels({{1, 1}, {2, 1}, {3, 1}, {4, 1}}, OrderDataTypes::ask);
        model.setRows(first);
        QCOMPARE(model.rowCount(), 4);

        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        // Row 1 gets a new amount and the last row goes. That has to give one dataChanged for row
        // 1 alone and one removal; a reset would make views rebuild every delegate.
        model.setRows(levels({{1, 1}, {2, 5}, {3, 1}}, OrderDataTypes::ask));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().at(0).toModelIndex().row(), 1);
        QCOMPARE(changed.first().at(1).toModelIndex().row(), 1);
        QCOMPARE(removed.size(), 1);
        QCOMPARE(reset.size(), 0);
        QCOMPARE(model.data(model.index(1), OrderbookListModel::AmountRole).toDouble(), 5.0);
        QCOMPARE(model.data(model.index(0), OrderbookListModel::IsBidRole).toBool(), false);

        changed.clear();
        // Setting equal rows again must stay silent, as snapshots often repeat levels.
        model.setRows(levels({{1, 1}, {2, 5}, {3, 1}}, OrderDataTypes::ask));
        QCOMPARE(changed.size(), 0);
        // Growing and emptying the list are checked through the row count, with the model tester
        // still watching the signals.
        model.setRows(levels({{1, 1}, {2, 5}, {3, 1}, {9, 9}, {10, 1}}, OrderDataTypes::ask));
        QCOMPARE(model.rowCount(), 5);
        model.setRows({});
        QCOMPARE(model.rowCount(), 0);
    }

    // Depth shares are whole percent of the larger side total; a new total changes only the rows whose share
    // moved, and names just the roles that changed.
    void listModelSharesChangeOnlyWhereTheyMove()
    {
        OrderbookListModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Adds the running sums that setRows expects to find in its rows: amounts 1, 1 and 98 give
        // 1, 2 and 100.
        auto withTotals = [](QList<SingleOrderData> rows) {
            double running = 0;
            for (SingleOrderData& row : rows)
                row.cumulative = running += row.amount.value_or(0);
            return rows;
        };
        const auto rows = withTotals(levels({{1, 1}, {2, 1}, {3, 98}}, OrderDataTypes::ask));
        model.setRows(rows, 100);
        auto share = [&model](int row, int role) { return model.data(model.index(row), role).toInt(); };
        // The amount share uses the level's own amount and the total share its running sum, so
        // with a total of 100 row 2 has shares 98 and 100.
        QCOMPARE(share(0, OrderbookListModel::AmountShareRole), 1);
        QCOMPARE(share(1, OrderbookListModel::TotalShareRole), 2);
        QCOMPARE(share(2, OrderbookListModel::TotalShareRole), 100);

        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        // The running sum of 100 is now 99.999 % of the total, which rounds to 100.00 at
        // hundredths and so still gives a share of 100.
        model.setRows(rows, 100.001); // every share rounds to what it was
        QCOMPARE(changed.size(), 0);
        // Doubling the total moves a share in every row: the amount shares go from 1, 1, 98 to 0,
        // 0, 49 and the total shares from 1, 2, 100 to 0, 1, 50. Neighbouring rows are reported in
        // one signal.
        model.setRows(rows, 200);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().at(0).toModelIndex().row(), 0);
        QCOMPARE(changed.first().at(1).toModelIndex().row(), 2);
        const auto roles = changed.first().at(2).value<QList<int>>();
        QCOMPARE(roles, (QList<int>{OrderbookListModel::AmountShareRole, OrderbookListModel::TotalShareRole}));
        QCOMPARE(share(2, OrderbookListModel::AmountShareRole), 49);
        // A total of 0 gives empty bars instead of a division by zero.
        model.setRows(rows, 0);
        QCOMPARE(share(2, OrderbookListModel::TotalShareRole), 0);
    }

    // Cells read to the pair's increments; a number that moves without moving its text, or a format that reads a
    // row the same, signals no text role.
    void listModelCellTextsChangeOnlyWhereTheyRead()
    {
        OrderbookListModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The format holds the price increment, the size increment and whether totals are shown in
        // the base coin. It is set before the rows, so the first texts are already made with it.
        model.setFormat({0.01, 0.001, true});
        auto level = [](double price, double amount, double cumulative) {
            SingleOrderData row;
            row.price = price;
            row.amount = amount;
            row.cumulative = cumulative;
            row.cumulativePrice = price * cumulative;
            row.type = OrderDataTypes::ask;
            return row;
        };
        model.setRows({level(100.5, 0.0504, 0.0504), level(101, 2, 2.0504)}, 3);
        auto text = [&model](int row, int role) { return model.data(model.index(row), role).toString(); };
        QCOMPARE(text(0, OrderbookListModel::PriceTextRole), QStringLiteral("100.5"));
        // An amount is split in two texts: the leading zeros with the point, and the digits from
        // the first significant one on. 0.0504 reads 0.05 at an increment of 0.001, so it splits
        // into "0.0" and "5"; 2 has no lead.
        QCOMPARE(text(0, OrderbookListModel::AmountLeadRole), QStringLiteral("0.0"));
        QCOMPARE(text(0, OrderbookListModel::AmountRestRole), QStringLiteral("5"));
        QCOMPARE(text(1, OrderbookListModel::AmountLeadRole), QString());
        QCOMPARE(text(1, OrderbookListModel::AmountRestRole), QStringLiteral("2"));

        // Delegates bind to the row's cells object: it stays for the row and signals only the cells whose text moves.
        auto* cells = model.data(model.index(0), OrderbookListModel::CellsRole).value<OrderbookRowCells*>();
        QVERIFY(cells);
        QCOMPARE(cells->amountLead() + cells->amountRest(), QStringLiteral("0.05"));
        QSignalSpy priceTexts(cells, &OrderbookRowCells::priceChanged);
        QSignalSpy amountTexts(cells, &OrderbookRowCells::amountChanged);
        QSignalSpy totalTexts(cells, &OrderbookRowCells::totalChanged);

        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        // The third argument of dataChanged is the list of roles.
        auto rolesOf = [&changed](int at) { return changed.at(at).at(2).value<QList<int>>(); };
        // 0.0501 still reads 0.05 and 2.0501 still reads 2.05, so only the roles that carry plain
        // numbers may be named. The shares of the total 3 don't move either.
        model.setRows({level(100.5, 0.0501, 0.0501), level(101, 2, 2.0501)}, 3);
        QCOMPARE(model.data(model.index(0), OrderbookListModel::CellsRole).value<OrderbookRowCells*>(), cells);
        QCOMPARE(priceTexts.size() + amountTexts.size() + totalTexts.size(), 0);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(rolesOf(0), (QList<int>{OrderbookListModel::AmountRole, OrderbookListModel::CumulativeRole,
                                         OrderbookListModel::CumulativePriceRole}));

        changed.clear();
        // With the flag off, totals are shown in the quote coin. Prices and amounts read as
        // before, so only the total texts may signal.
        model.setFormat({0.01, 0.001, false});
        QCOMPARE(changed.size(), 1);
        QCOMPARE(rolesOf(0), (QList<int>{OrderbookListModel::TotalLeadRole, OrderbookListModel::TotalRestRole}));
        QCOMPARE(totalTexts.size(), 1);
        QCOMPARE(priceTexts.size() + amountTexts.size(), 0);
        // The total is cut to the price increment, not rounded: 100.5 * 0.0501 = 5.03505 reads
        // 5.03. In row 1, 101 * 2.0501 = 207.0601 reads 207.06.
        QCOMPARE(cells->totalLead() + cells->totalRest(), QStringLiteral("5.03"));
        QCOMPARE(text(1, OrderbookListModel::TotalLeadRole) + text(1, OrderbookListModel::TotalRestRole),
                 QStringLiteral("207.06"));
        changed.clear();
        // Setting the same format again must not signal anything.
        model.setFormat({0.01, 0.001, false});
        QCOMPARE(changed.size(), 0);
    }

    // Levels that stand take their texts over from before, wherever they moved to: after any run of snapshots the
    // side reads exactly as a side given only the last one.
    void listModelReadsAsFreshAfterSnapshots_data()
    {
        QTest::addColumn<bool>("totalInBase");
        QTest::newRow("totals in base") << true;
        QTest::newRow("totals in quote") << false;
    }
    void listModelReadsAsFreshAfterSnapshots()
    {
        QFETCH(bool, totalInBase);
        using Levels = QList<std::pair<double, double>>;
        // Builds bid rows with both running sums, one for each way of showing totals.
        auto side = [](const Levels& levels) {
            QList<SingleOrderData> rows;
            double cumulative = 0;
            double cumulativePrice = 0;
            for (const auto& [price, amount] : levels) {
                SingleOrderData row;
                row.price = price;
                row.amount = amount;
                cumulative += amount;
                cumulativePrice += price * amount;
                row.cumulative = cumulative;
                row.cumulativePrice = cumulativePrice;
                row.type = OrderDataTypes::bid;
                rows.append(row);
            }
            return rows;
        };
        // A level that stands can still need a new total. When 100.5 arrives in front, the level
        // at 100 keeps its price and amount texts, but its total in base goes from 1 to 1.001.
        const QList<Levels> snapshots{
            {{100, 1}, {99.5, 0.25}, {99, 3}},
            {{100.5, 0.001}, {100, 1}, {99.5, 0.25}, {99, 3}}, // a level in front: the others move down
            {{100.5, 0.001}, {99.5, 0.5}, {99, 3}},            // one gone, one changed
            {{99, 3}, {98, 0.0004}},                           // the best ones gone
            {{99, 3.5}, {98, 0.0004}, {97.25, 12}},            // same price, new amount
        };
        OrderbookListModel model;
        model.setFormat({0.25, 0.0001, totalInBase});
        const QList<int> roles{OrderbookListModel::PriceTextRole, OrderbookListModel::AmountLeadRole,
                               OrderbookListModel::AmountRestRole, OrderbookListModel::TotalLeadRole,
                               OrderbookListModel::TotalRestRole};
        // `model` lives through all snapshots and may reuse texts, while `fresh` is built anew for
        // each one and has nothing to reuse. Any difference between them is a text left over from
        // an earlier snapshot.
        for (const Levels& levels : snapshots) {
            model.setRows(side(levels), 20);
            OrderbookListModel fresh;
            fresh.setFormat(model.format());
            fresh.setRows(side(levels), 20);
            // Compared first, because a failed QCOMPARE leaves the test; the loop below can then
            // use the same row numbers in both models.
            QCOMPARE(model.rowCount(), fresh.rowCount());
            for (int row = 0; row < fresh.rowCount(); ++row) {
                for (int role : roles)
                    QCOMPARE(model.data(model.index(row), role), fresh.data(fresh.index(row), role));
                // The cells objects are a second way to read a row besides the roles, so they are
                // checked for stale text separately.
                auto* cells = model.data(model.index(row), OrderbookListModel::CellsRole).value<OrderbookRowCells*>();
                QCOMPARE(cells->readText(), fresh.data(fresh.index(row), OrderbookListModel::CellsRole)
                                                .value<OrderbookRowCells*>()
                                                ->readText());
            }
        }
    }
};

MIRVEX_TEST(TestOrderbook)
#include "tst_orderbook.moc"
