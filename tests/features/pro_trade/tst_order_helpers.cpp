/*
 * Pins down the arithmetic and text handling behind order entry: decimal places of an increment,
 * number parsing and formatting, the cost of filling an order from the book, depth percentages,
 * lookups, and the JSON form of orders and prices. The fill tests share one small ask side, so
 * their expected costs all follow from the same two levels. Money values are compared as Decimal
 * where the result has to be exact.
 */
#include "features/pro_trade/model/order_models.h"
#include "features/pro_trade/utils/order_helpers.h"
#include "test_registry.h"

#include <QTest>

#include <limits>

using namespace mirvex;

namespace {

// One unit at 100 and two at 110: the whole side holds 3 units and costs 320. Changing a level
// shifts the expected costs in both fill tests and the last ask in the lookups.
QList<SingleOrderData> asks()
{
    return {SingleOrderData{100.0, 1.0, OrderDataTypes::ask, {}, {}, {}, {}},
            SingleOrderData{110.0, 2.0, OrderDataTypes::ask, {}, {}, {}, {}}};
}

// Dereferences the parse result unchecked, so the text has to be a valid decimal. Going through
// text keeps the value clear of double rounding.
Decimal dec(const char* text)
{
    return *Decimal::parse(QString::fromLatin1(text));
}

} // namespace

// Qt Test finds the private slots through the meta object and runs a slot that has a `_data`
// partner once for each row.
class TestOrderHelpers : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void digitNum_data()
    {
        QTest::addColumn<double>("increment");
        QTest::addColumn<int>("digits");
        QTest::newRow("0.01") << 0.01 << 2;
        QTest::newRow("0.5") << 0.5 << 1;
        // Whole increments have no decimal places, whatever their size, so trailing zeros as in 10
        // must not count.
        QTest::newRow("1") << 1.0 << 0;
        QTest::newRow("10") << 10.0 << 0;
        QTest::newRow("25") << 25.0 << 0;
        QTest::newRow("2.5") << 2.5 << 1;
        // Default formatting writes doubles this small with an exponent, so the digits can't
        // simply be counted behind a decimal point.
        QTest::newRow("1e-8") << 0.00000001 << 8;
        QTest::newRow("1e-7") << 1e-7 << 7;
        QTest::newRow("0") << 0.0 << 0;
    }
    void digitNum()
    {
        QFETCH(double, increment);
        QFETCH(int, digits);
        QCOMPARE(OrderHelpers::digitNum(increment), digits);
        // A missing increment counts as no decimal places, the same as 0.
        QCOMPARE(OrderHelpers::digitNum(std::nullopt), 0);
    }

    void readingAndFormatting()
    {
        // Grouping commas are accepted. Empty text, words and "inf" all read as 0, so an infinite
        // number can't enter later sums from typed text.
        QCOMPARE(OrderHelpers::valueOfString(QStringLiteral("1,234.5")), 1234.5);
        QCOMPARE(OrderHelpers::valueOfString(QString()), 0.0);
        QCOMPARE(OrderHelpers::valueOfString(QStringLiteral("abc")), 0.0);
        QCOMPARE(OrderHelpers::valueOfString(QStringLiteral("inf")), 0.0);
        // The increment sets the number of decimals: at 0.01, 1234.5678 is cut to 1,234.56 but
        // rounded to 1,234.57. At 1.0 the fraction goes altogether.
        QCOMPARE(OrderHelpers::flooredValue(1234.5678, 0.01), QStringLiteral("1,234.56"));
        QCOMPARE(OrderHelpers::roundedValue(1234.5678, 0.01), QStringLiteral("1,234.57"));
        QCOMPARE(OrderHelpers::flooredValueWithoutComma(1234.5678, 0.01), QStringLiteral("1234.56"));
        QCOMPARE(OrderHelpers::flooredValue(1234.5678, 1.0), QStringLiteral("1,234"));
    }

    void fillEstimates()
    {
        // Fills from the first level on: 1 at 100 plus 0.5 at 110 makes 155.
        const FillEstimate part = OrderHelpers::calculateMarketPrice(asks(), dec("1.5"));
        QCOMPARE(part.cost, Decimal(155));
        QCOMPARE(part.amount, dec("1.5"));
        // An order of 5 exceeds the 3 units on offer. calculateMarketPrice reports what the book
        // can fill, 3 units for 320, while estimatedMarketPrice gives cost 0 with the full amount
        // asked for.
        const FillEstimate all = OrderHelpers::calculateMarketPrice(asks(), Decimal(5));
        QCOMPARE(all.cost, Decimal(320));
        QCOMPARE(all.amount, Decimal(3));
        const FillEstimate tooBig = OrderHelpers::estimatedMarketPrice(asks(), Decimal(5));
        QCOMPARE(tooBig.cost, Decimal(0));
        QCOMPARE(tooBig.amount, Decimal(5));
    }

    void checkMarketPrice_data()
    {
        QTest::addColumn<bool>("isMarket");
        QTest::addColumn<bool>("isBuy");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("expected");
        // The first unit costs 100. The next level, 110, is above the limit of 105, so the
        // remaining unit is counted at the limit itself: 100 + 105 = 205.
        QTest::newRow("limit stops at its price") << false << true << "2"
                                                  << "105"
                                                  << "205";
        // A negative result marks a market order larger than the book; its magnitude is the cost
        // of everything the book holds.
        QTest::newRow("market beyond the book") << true << true << "5"
                                                << "0"
                                                << "-320";
        QTest::newRow("market within the book") << true << true << "1.5"
                                                << "0"
                                                << "155";
        QTest::newRow("exact decimals") << true << true << "0.3"
                                        << "0"
                                        << "30";
        // Here the size is 0 against the usual two levels; the book without levels is checked in
        // the test body.
        QTest::newRow("empty side") << true << true << "0"
                                    << "0"
                                    << "0";
    }
    void checkMarketPrice()
    {
        QFETCH(bool, isMarket);
        QFETCH(bool, isBuy);
        QFETCH(QString, size);
        QFETCH(QString, price);
        QFETCH(QString, expected);
        // The numbers travel as text columns and are parsed here, so no row passes through a
        // double.
        QCOMPARE(OrderHelpers::checkMarketPrice(asks(), isMarket, isBuy, *Decimal::parse(size), *Decimal::parse(price)),
                 *Decimal::parse(expected));
        QCOMPARE(OrderHelpers::checkMarketPrice({}, true, true, Decimal(1), Decimal(0)), Decimal(0));
    }

    // Depth-bar shares: the whole part of the percentage rounded half up to hundredths, also where doubles land a hair
    // off the decimal value (29.995 % must give 30, 29.9949 % 29).
    void percentageShares_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("total");
        QTest::addColumn<int>("share");
        QTest::newRow("a quarter") << 2.5 << 10.0 << 25;
        QTest::newRow("a third") << 1.0 << 3.0 << 33;
        // 66.666… rounds to 66.67, and its whole part is 66: the result is not rounded to the
        // nearest percent.
        QTest::newRow("two thirds") << 2.0 << 3.0 << 66;
        QTest::newRow("0.1 of 0.3") << 0.1 << 0.3 << 33;
        // In doubles 0.57 * 100 comes out just below 57, so plain truncation would give 56.
        QTest::newRow("0.57 of 1") << 0.57 << 1.0 << 57;
        QTest::newRow("29.995 rounds up") << 2.9995 << 10.0 << 30;
        QTest::newRow("0.29995 of 1 rounds up") << 0.29995 << 1.0 << 30;
        QTest::newRow("29.9949 stays") << 2.99949 << 10.0 << 29;
        QTest::newRow("99.995 rounds to all") << 0.99995 << 1.0 << 100;
        QTest::newRow("0.005 rounds to 0.01") << 0.00005 << 1.0 << 0;
        // Results are held within 0 to 100: 120 % gives 100 and -10 % gives 0.
        QTest::newRow("over the total") << 12.0 << 10.0 << 100;
        QTest::newRow("negative") << -1.0 << 10.0 << 0;
        QTest::newRow("a hair below zero") << -0.00004 << 1.0 << 0;
        // A zero or infinite total and a NaN value give 0, so a depth bar is simply empty.
        QTest::newRow("no total") << 5.0 << 0.0 << 0;
        QTest::newRow("infinite total") << 1.0 << std::numeric_limits<double>::infinity() << 0;
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 10.0 << 0;
    }
    void percentageShares()
    {
        QFETCH(double, value);
        QFETCH(double, total);
        QFETCH(int, share);
        QCOMPARE(OrderHelpers::calcPercentage(value, total), share);
    }

    void percentagesAndLookups()
    {
        QCOMPARE(OrderHelpers::calcPercentage(2.5, 10), 25);
        QCOMPARE(OrderHelpers::calcPercentage(12, 10), 100);
        QCOMPARE(OrderHelpers::calcPercentage(5, 0), 0);
        QCOMPARE(OrderHelpers::calcPercentage(std::nullopt, 10), 0);
        QCOMPARE(OrderHelpers::calcPercentage(-1, 10), 0);

        OrderbookResponse snapshot;
        // No snapshot and a snapshot without asks both give an empty result. Otherwise it is the
        // last entry of the list, which is the highest ask, 110, and not the best one.
        QVERIFY(!OrderHelpers::findLastAsk(std::nullopt));
        QVERIFY(!OrderHelpers::findLastAsk(snapshot));
        snapshot.data.asks = asks();
        QCOMPARE(OrderHelpers::findLastAsk(snapshot)->price, std::optional<double>(110));

        ConstantPair pair;
        pair.code = QStringLiteral("BTC-USDT");
        TickerPair ticker;
        ticker.pair = QStringLiteral("btc-usdt");
        // Pair codes match regardless of case; a ticker without a matching pair gives an empty
        // result.
        QCOMPARE(OrderHelpers::findConstantFromTicker(ticker, {pair}), std::optional<ConstantPair>(pair));
        ticker.pair = QStringLiteral("eth-usdt");
        QVERIFY(!OrderHelpers::findConstantFromTicker(ticker, {pair}));
    }

    void orderModels()
    {
        CreateOrderModel token;
        token.token = QStringLiteral("q-1");
        // Fields that are not set are left out of the JSON, so an order made from a token alone
        // carries a single key.
        QCOMPARE(json::serialize(token.toJson()), std::string(R"({"token":"q-1"})"));
        CreateOrderModel order;
        order.symbol = QStringLiteral("btc-usdt");
        order.type = QStringLiteral("market");
        order.side = QStringLiteral("buy");
        order.size = Decimal::parse(QStringLiteral("1.5"));
        order.meta = json::object{{"post_only", true}};
        QStringList keys;
        for (const auto& kv : order.toJson())
            keys << QString::fromStdString(std::string(kv.key()));
        // Checks the order of the keys too, and that the unset price adds none.
        QCOMPARE(keys, (QStringList{"symbol", "type", "side", "size", "meta"}));
        QCOMPARE(order.toJson().at("size").as_double(), 1.5);

        // An empty list and a missing key both give no orders; an entry that is not an object,
        // like the 3, is skipped.
        QVERIFY(DeleteOrderResponse::fromJson(json::parse(R"({"orders":[]})").as_object()).orders.isEmpty());
        QVERIFY(DeleteOrderResponse::fromJson(json::object{}).orders.isEmpty());
        QCOMPARE(DeleteOrderResponse::fromJson(json::parse(R"({"orders":[{"id":"a"},3]})").as_object()).orders.size(),
                 1);

        const GetPricesResponse prices =
            GetPricesResponse::fromJson(json::parse(R"({"usdt":1,"BTC":"64000.5","x":"n/a","y":null})").as_object());
        // Entries keep their order and the case of their code. Numbers may come as text, and a
        // price that can't be read stays in the list as 0 instead of being dropped.
        QCOMPARE(prices.prices.size(), 4);
        QCOMPARE(prices.prices.at(1), (SinglePriceResponse{QStringLiteral("BTC"), 64000.5}));
        QCOMPARE(prices.prices.at(2).price, 0.0);
        QCOMPARE(PriceListHelpers::findByCoin(prices.prices, QStringLiteral("btc")).price, 64000.5);
        // A coin that isn't listed gives a default-constructed entry, so callers get no separate
        // signal for "not found".
        QCOMPARE(PriceListHelpers::findByCoin(prices.prices, QStringLiteral("eth")), SinglePriceResponse{});
        QCOMPARE(PriceListHelpers::total({}), 0.0);
        QCOMPARE(PriceListHelpers::total({{"a", 0.1}, {"b", 0.2}}), 0.3);
    }
};

// The .moc include has to follow the class: with Q_OBJECT in a .cpp, the generated code needs the
// full class definition in the same translation unit.
MIRVEX_TEST(TestOrderHelpers)
#include "tst_order_helpers.moc"
