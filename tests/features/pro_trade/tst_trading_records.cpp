/*
 * Stores order book and price records in their binary form, reads them back and compares the
 * result with the original. Most tests fetch an adapter through recordAdapter and move bytes
 * between a BinaryWriter and a BinaryReader, while the last one goes through the type registry and
 * StoreCodec. The registry is a process-wide instance, so it is reset after every test function to
 * keep one test's registrations out of the next.
 */
#include "core/managers/storage/store_codec.h"
#include "core/managers/storage/store_configs.h"
#include "features/pro_trade/model/trading_record_adapters.h"
#include "test_registry.h"

#include <QTest>

using namespace mirvex;

namespace {

// Equality alone would not notice an adapter that writes more than it reads, so leftover bytes are
// an error too. It throws because QVERIFY returns without a value and cannot be used in a function
// that has a result.
template <class T> T roundTrip(const T& value)
{
    BinaryWriter writer;
    recordAdapter<T>()->write(writer, value);
    BinaryReader reader(writer.bytes());
    T back = recordAdapter<T>()->read(reader);
    if (reader.available() != 0)
        throw std::runtime_error("bytes left over");
    return back;
}

// The bids come in both accepted shapes, a pair and an object with a text price, and with the
// lower price first. Parsing has to turn 100, 101 into 101, 100.
OrderbookResponse sampleBook()
{
    return OrderbookResponse::fromJson(json::parse(R"({"topic": "orderbook", "action": "partial",
        "symbol": "btc-usdt", "time": 1700000000,
        "data": {"bids": [[100, 1.5], {"price": "101", "amount": 2}], "asks": [[102, 0.25]],
                 "timestamp": "2024-05-01T10:00:00Z"}})")
                                           .as_object());
}

} // namespace

class TestTradingRecords : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { TypeAdapterRegistry::instance().reset(); }

    void recordsRoundTrip()
    {
        const OrderbookResponse book = sampleBook();
        QCOMPARE(book.data.bids.size(), 2);
        QCOMPARE(*book.data.bids.first().price, 101.0); // best bid first
        QVERIFY(roundTrip(book) == book);
        QVERIFY(roundTrip(book.data) == book.data);
        QVERIFY(roundTrip(book.data.asks.first()) == book.data.asks.first());
        const SingleCoinOrderbookResponse single{QStringLiteral("btc-usdt"), book.data};
        QVERIFY(roundTrip(single) == single);
        const auto prices = GetPricesResponse::fromJson(json::parse(R"({"btc": 64000.5, "eth": "3100"})").as_object());
        QCOMPARE(prices.prices.size(), 2);
        QVERIFY(roundTrip(prices) == prices);
    }

    // Stored fields are written in index order, whatever the JSON order.
    void levelBytes()
    {
        SingleOrderData level;
        level.price = 2.0;
        level.type = OrderDataTypes::ask;
        BinaryWriter writer;
        recordAdapter<SingleOrderData>()->write(writer, level);
        const QByteArray bytes = writer.bytes();
        // The first byte is the field count. It is 7 although just price and type were set here,
        // so fields left alone still count.
        QCOMPARE(static_cast<int>(bytes.at(0)), 7);
        QCOMPARE(static_cast<int>(bytes.at(1)), 0); // price first
        BinaryReader reader(bytes);
        QVERIFY(recordAdapter<SingleOrderData>()->read(reader) == level);
    }

    void absentFieldsReadAsDefaults()
    {
        // A lone zero byte is a record with no fields at all, so whatever comes out must be the
        // reader's own defaults.
        BinaryWriter empty;
        empty.writeByte(0);
        BinaryReader single(empty.bytes());
        const auto coinBook = recordAdapter<SingleCoinOrderbookResponse>()->read(single);
        QCOMPARE(coinBook.symbol, QString());
        QVERIFY(coinBook.data == OrderbookData{});
        BinaryReader prices(empty.bytes());
        QVERIFY(recordAdapter<GetPricesResponse>()->read(prices).prices.isEmpty());
        BinaryReader price(empty.bytes());
        // The extra parentheses keep the macro from splitting the braced value at its comma.
        QCOMPARE(recordAdapter<SinglePriceResponse>()->read(price), (SinglePriceResponse{QString(), 0}));
        BinaryReader response(empty.bytes());
        QVERIFY(recordAdapter<OrderbookResponse>()->read(response) == OrderbookResponse{});
    }

    void sideByte_data()
    {
        QTest::addColumn<int>("byte");
        QTest::addColumn<bool>("isAsk");
        QTest::newRow("0 bid") << 0 << false;
        QTest::newRow("1 ask") << 1 << true;
        // A byte that is neither 0 nor 1 reads as a bid instead of failing.
        QTest::newRow("7 bid") << 7 << false;
    }

    void sideByte()
    {
        QFETCH(int, byte);
        QFETCH(bool, isAsk);
        BinaryWriter writer;
        writer.writeByte(static_cast<std::uint8_t>(byte));
        BinaryReader reader(writer.bytes());
        QCOMPARE(OrderDataTypesAdapter().read(reader) == OrderDataTypes::ask, isAsk);
    }

    void registeredThroughStoreConfigs()
    {
        provideTradingStoreAdapters();
        StoreConfigs::registerAdapter(StoredModel::OrderbookResponse);
        StoreConfigs::registerAdapter(StoredModel::SingleCoinOrderbookResponse);
        StoreConfigs::registerAdapter(StoredModel::GetPricesResponse);
        // Three calls give seven ids, since nested types are registered too. Id 40, the side's
        // adapter, comes before 31, the book response that contains it. No id repeats, though the
        // first two models share the same book data.
        QCOMPARE(TypeAdapterRegistry::instance().registrationOrder(), (QList<int>{32, 33, 40, 31, 39, 35, 34}));
        QVERIFY(std::dynamic_pointer_cast<OrderDataTypesAdapter>(TypeAdapterRegistry::instance().adapter(40)));
        QVERIFY(
            std::dynamic_pointer_cast<RecordAdapter<OrderbookResponse>>(TypeAdapterRegistry::instance().adapter(31)));

        const OrderbookResponse book = sampleBook();
        const auto back = StoreCodec<OrderbookResponse>::decode(StoreCodec<OrderbookResponse>::encode(book));
        QVERIFY(back);
        QVERIFY(*back == book);
    }
};

MIRVEX_TEST(TestTradingRecords)
#include "tst_trading_records.moc"
