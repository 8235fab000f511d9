/*
 * Sends the home records through their binary store adapters and back, and checks that what comes
 * out equals what went in. Records are built from JSON texts by their own fromJson, then written
 * and read by roundTrip. Bytes cut short or written by hand cover incomplete records. The last
 * test takes the longer way through StoreConfigs, the shared adapter registry and StoreCodec.
 */
#include "core/managers/storage/store_codec.h"
#include "core/managers/storage/store_configs.h"
#include "features/home/model/record_adapters.h"
#include "test_registry.h"

#include <QTest>

using namespace mirvex;

namespace {

// The object is returned by value, so it outlives the temporary that json::parse yields.
json::object parse(const char* text)
{
    return json::parse(text).as_object();
}

// The tests take element 0 of the bank accounts, balances and wallets and dereference settings,
// audio and address, so these must stay filled. The second bank account leaves out its name to
// cover an absent field inside a list.
const char* kUser = R"({"id": 7, "email": "a@b.c", "full_name": "Dana", "gender": true, "nationality": "DE",
    "dob": {"y": 1990}, "phone_number": "+49", "address": {"city": "Berlin", "postal_code": "10115"},
    "id_data": {"status": 3, "basic_status": 1, "idenfy": {"scanRef": "s"}},
    "bank_account": [{"id": 1, "status": 3, "bank_name": "B"}, {"id": 2, "status": 1}],
    "verification_level": 3, "email_verified": true, "otp_enabled": false, "username": "dana",
    "settings": {"audio": {"all": false}, "risk": {"order_portfolio_percentage": 12.5, "popup_warning": true},
                 "chat": {"set_username": true}, "language": "de", "interface": {"theme": "dark"},
                 "notification": {"popup_order_completed": false}, "requiresLocalAuth": true},
    "affiliation_rate": 5, "created_at": "2024-01-02T03:04:05.678Z",
    "balance": {"btc_balance": 1.5, "btc_available": 0.5, "eth_balance": 2},
    "wallet": [{"currency": "xrp", "address": "r:1", "network": "xrp", "is_valid": true,
                "created_at": "2024-01-02T03:04:05Z"}],
    "meta": {"k": 1}})";

// The coin btc must stay first, since the test expects "Bitcoin" at index 0. The coin eth carries
// little more than its code, and the pair's estimated price is a text where the coin's is a
// number.
const char* kConstants = R"({
    "coins": {"btc": {"id": 1, "code": "btc", "fullname": "Bitcoin", "active": true, "min": 0.0001,
                      "meta": {"color": "#f7931a", "decimal_points": 8}, "withdrawal_fees": {"btc": {"value": 1}},
                      "created_at": "2024-01-01T00:00:00Z", "market_cap": 1e12, "estimated_price": 64000},
              "eth": {"code": "eth"}},
    "pairs": {"btc-usdt": {"id": 3, "code": "btc-usdt", "estimated_price": "soon", "increment_price": 0.01}},
    "quicktrade": [{"type": "pro", "symbol": "btc-usdt", "active": true}],
    "transactionLimits": [{"id": 1, "tier": 2, "amount": 5}],
    "networkQuickTrades": [{"symbol": "btc-eur", "quote_expiry_time": 30}]})";

// Failure is thrown because QVERIFY returns without a value and so cannot be used in a function
// that returns T.
template <class T> T roundTrip(const T& value)
{
    BinaryWriter writer;
    homeAdapter<T>()->write(writer, value);
    BinaryReader reader(writer.bytes());
    T back = homeAdapter<T>()->read(reader);
    // A reader that stops early can still give an equal record, but inside a larger record the
    // bytes it left would be taken for the next field.
    if (reader.available() != 0)
        throw std::runtime_error("bytes left over");
    return back;
}

} // namespace

class TestRecordAdapters : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this after each test function. The registry is one shared instance, and the
    // exact order checked in registeredThroughStoreConfigs holds only if nothing was registered
    // earlier.
    void cleanup() { TypeAdapterRegistry::instance().reset(); }

    void everyAdapterRoundTrips()
    {
        const auto user = GetUserResponse::fromJson(parse(kUser));
        const auto userBack = roundTrip(user);
        QVERIFY(userBack == user);
        QCOMPARE(userBack.meta, user.meta); // not part of equality, stored all the same
        QCOMPARE(userBack.idData, user.idData);
        // Nested records also go through their own adapters alone, so a failure points at the
        // record that broke.
        QCOMPARE(roundTrip(*user.settings), *user.settings);
        QCOMPARE(roundTrip(*user.settings->audio), *user.settings->audio);
        QCOMPARE(roundTrip(*user.address), *user.address);
        QCOMPARE(roundTrip(user.bankAccount[0]), user.bankAccount[0]);
        QCOMPARE(roundTrip(user.balance[0]), user.balance[0]);
        QCOMPARE(roundTrip(user.wallet[0]), user.wallet[0]);
        // With no values set, the three lists are still written as empty ones, as reading a user
        // without them fails.
        QCOMPARE(roundTrip(GetUserResponse{}), GetUserResponse{});
        // Nested records the answer left out read back as they were read.
        const auto sparse = GetUserResponse::fromJson(parse(R"({"id_data": {"status": 3}, "settings": {}})"));
        QCOMPARE(roundTrip(sparse).idData, sparse.idData);
        QCOMPARE(roundTrip(sparse).settings, sparse.settings);

        const auto constants = GetConstantsResponse::fromJson(parse(kConstants));
        const auto constantsBack = roundTrip(constants);
        QCOMPARE(constantsBack, constants);
        QCOMPARE(*constantsBack.coins[0].fullnameField, QStringLiteral("Bitcoin"));
        // The price "soon" must come back as a text, so the stored value keeps its JSON kind.
        QVERIFY(constantsBack.pairs[0].estimatedPrice.is_string());

        const auto tickers = GetTickersResponse::fromJson(parse(R"({"a-b": {"open": 1, "volume": 2}, "c-d": 5})"));
        QCOMPARE(roundTrip(tickers), tickers);

        const auto tiers = GetTiersResponse::fromJson(parse(
            R"({"1": {"id": 1, "name": "One", "fees": {"maker": {"a-b": 0.1}}, "created_at": "2024-01-01T00:00:00Z"},
                "storedDate": "2024-01-01T00:00:00Z"})"));
        QCOMPARE(roundTrip(tiers), tiers);

        const auto wallet = WalletResponse::fromJson(
            parse(R"({"topic": "wallet", "user_id": 4, "data": {"btc_balance": 1, "eth_available": 2}, "time": 9})"));
        const auto walletBack = roundTrip(wallet);
        QCOMPARE(walletBack, wallet);
        // Compared separately, so the check does not depend on what the response's own equality
        // covers.
        QCOMPARE(walletBack.entries, wallet.entries);

        const auto trades = TradeResponse::fromJson(parse(R"({"topic": "trade", "symbol": "btc-usdt",
            "data": [{"size": 1, "price": 2, "side": "buy", "timestamp": "2024-01-01T00:00:00Z"}, {"size": 3}]})"));
        QCOMPARE(roundTrip(trades), trades);

        // The count of 2 beside a single order is deliberate input: the count is stored as given,
        // not derived from the list.
        const auto orders = OrderStreamResponse::fromJson(parse(R"({"topic": "order", "user_id": 3, "count": 2,
            "list": "csv", "data": [{"id": 1, "size": 2, "fee_structure": {"maker": 0.1}}]})"));
        QCOMPARE(roundTrip(orders), orders);
    }

    void absentFieldsAndShortRecords()
    {
        // A record that announces fields it does not hold fails with the store's error.
        BinaryWriter writer;
        homeAdapter<TickerPair>()->write(writer, TickerPair{});
        QByteArray bytes = writer.bytes();
        // The announced number of fields stays intact at the front while the last field loses its
        // end.
        bytes.chop(1);
        BinaryReader shortReader(bytes);
        QVERIFY_THROWS_EXCEPTION(StoreFormatError, (void)homeAdapter<TickerPair>()->read(shortReader));

        // A tier without name and description reads them as empty texts; the verification level defaults to 1.
        BinaryWriter emptyTier;
        // The bytes read as one field to follow, field number 0, value 4, which the reader takes
        // as the tier's id.
        emptyTier.writeByte(1);
        emptyTier.writeByte(0);
        emptyTier.writeInteger(4);
        BinaryReader tierReader(emptyTier.bytes());
        const Tier tier = homeAdapter<Tier>()->read(tierReader);
        QCOMPARE(tier.id, std::optional<qint64>(4));
        QCOMPARE(tier.name, std::optional<QString>(QString()));
        // Unlike the name, an absent icon stays empty instead of turning into an empty text.
        QVERIFY(!tier.icon);

        // The user's three lists are required.
        BinaryWriter noLists;
        // Zero fields announced: a tier would fill in defaults, but a user is refused.
        noLists.writeByte(0);
        BinaryReader userReader(noLists.bytes());
        QVERIFY_THROWS_EXCEPTION(StoreFormatError, (void)homeAdapter<GetUserResponse>()->read(userReader));
    }

    void registeredThroughStoreConfigs()
    {
        provideHomeStoreAdapters();
        StoreConfigs::registerAdapter(StoredModel::GetUserResponse);
        StoreConfigs::registerAdapter(StoredModel::WalletResponse); // 19 is already there
        // The order is part of the check: the user's nested types come before its own id 1, and
        // the wallet call then adds just 18. Swapping the two calls would change this list.
        QCOMPARE(TypeAdapterRegistry::instance().registrationOrder(),
                 (QList<int>{2, 4, 19, 5, 6, 41, 42, 43, 44, 45, 1, 18}));
        QCOMPARE(TypeAdapterRegistry::instance().adapter(1)->typeId(), 1);

        const auto user = GetUserResponse::fromJson(parse(kUser));
        const StoredRecord record = StoreCodec<GetUserResponse>::encode(user);
        QCOMPARE(record.typeId, 1);
        const auto back = StoreCodec<GetUserResponse>::decode(record);
        // Must come before the dereference below, as a failed QVERIFY leaves the function.
        QVERIFY(back);
        QVERIFY(*back == user);
    }
};

MIRVEX_TEST(TestRecordAdapters)
#include "tst_record_adapters.moc"
