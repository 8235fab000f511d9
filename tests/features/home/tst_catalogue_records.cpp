/*
 * Feeds small JSON texts and hand-made records through the catalogue's readers, writers and
 * lookups, with no app services set up. The helper functions build coins, pairs and tickers
 * through the records' own fromJson(), so the conversion rules apply to the test data too. The
 * first tests cover reading and writing; the later ones cover search, sorting, limits and colours
 * on plain lists.
 */
#include "features/home/model/balance_records.h"
#include "features/home/model/catalogue_lookups.h"
#include "features/home/model/constant_records.h"
#include "features/home/model/tier_records.h"
#include "test_registry.h"

#include <QTest>

#include <map>
#include <stdexcept>

using namespace mirvex;

namespace {

json::object parse(const char* text)
{
    return json::parse(text).as_object();
}

// A null symbol leaves the key out of the object, so the record is read as one that came without a
// symbol.
ConstantCoin coin(const char* code, const char* name = "x", const char* symbol = nullptr)
{
    json::object o{{"code", code}, {"fullname", name}};
    if (symbol)
        o["symbol"] = symbol;
    return ConstantCoin::fromJson(o);
}

ConstantPair pair(const char* base, const char* quote)
{
    const std::string code = std::string(base) + "-" + quote;
    return ConstantPair::fromJson(json::object{{"code", code}, {"pair_base", base}, {"pair_2", quote}});
}

TickerPair ticker(const char* code, double open, double close)
{
    return TickerPair::fromJson(json::object{{"pair", code}, {"open", open}, {"close", close}});
}

// A colour cache in memory that lets a test plant entries before a lookup. Values come out in key
// order, since std::map is sorted, and a second put() under a key replaces the first.
class MapCache : public IColorCache
{
public:
    std::map<QString, QString> values;
    [[nodiscard]] std::optional<QString> get(const QString& key) const override
    {
        const auto it = values.find(key);
        return it == values.end() ? std::nullopt : std::optional<QString>(it->second);
    }
    [[nodiscard]] QStringList allValues() const override
    {
        QStringList out;
        for (const auto& [k, v] : values)
            out << v;
        return out;
    }
    void put(const QString& key, const QString& value) override { values[key] = value; }
};

} // namespace

class TestCatalogueRecords : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void coinOrderFollowsKeyOrder()
    {
        const auto r = GetConstantsResponse::fromJson(parse(R"({
            "coins": {"zrx": {"code": "zrx"}, "btc": {"code": "btc"}, "ada": {"code": "ada"}},
            "pairs": {"zrx-btc": {"code": "zrx-btc"}, "ada-btc": {"code": "ada-btc"}},
            "quicktrade": [{"type": "broker", "symbol": "btc-usdt", "active": true}]})"));
        QCOMPARE(r.coins.size(), 3);
        // The list keeps the order of the text, so zrx comes first; a container sorted by key
        // would put ada here.
        QCOMPARE(*r.coins[0].code, QStringLiteral("zrx"));
        QCOMPARE(*r.coins[1].code, QStringLiteral("btc"));
        QCOMPARE(*r.coins[2].code, QStringLiteral("ada"));
        QCOMPARE(*r.pairs[1].code, QStringLiteral("ada-btc"));
        QCOMPARE(r.quicktrade.size(), 1);
        QVERIFY(r.quicktrade[0].isBroker());
        QVERIFY(!r.storedDate);
    }

    void wrongShapes()
    {
        // "coins" as a list gives no coins, the rest still reads.
        const auto r = GetConstantsResponse::fromJson(
            parse(R"({"coins": [{"code": "btc"}], "pairs": {"a-b": {"code": "a-b"}}, "quicktrade": {"x": 1}})"));
        QVERIFY(r.coins.isEmpty());
        QCOMPARE(r.pairs.size(), 1);
        QVERIFY(r.quicktrade.isEmpty());
        // A coin value that is not an object fails the whole answer.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 GetConstantsResponse::fromJson(parse(R"({"coins": {"btc": {}, "eth": null}})")));
    }

    void fieldConversions()
    {
        const auto c = ConstantCoin::fromJson(
            parse(R"({"estimated_price": 12.9, "min": "0.5", "max": "abc", "active": "true", "id": "7"})"));
        // Whole-number fields drop the fraction, so 12.9 becomes 12. Numbers in quotes are read, a
        // text that is no number gives none, and the text "true" does not count as a boolean.
        QCOMPARE(c.estimatedPrice, std::optional<qint64>(12));
        QCOMPARE(c.min, std::optional<double>(0.5));
        QVERIFY(!c.max);
        QVERIFY(!c.active);
        QCOMPARE(c.id, std::optional<qint64>(7));
        // Missing texts read as "null", not none; a missing meta is the empty meta.
        QCOMPARE(c.code, std::optional<QString>(QStringLiteral("null")));
        QCOMPARE(c.fullnameField, std::optional<QString>(QStringLiteral("null")));
        QCOMPARE(c.meta, std::optional<ConstantCoinMeta>(ConstantCoinMeta{}));

        // Unlike a coin, a pair keeps its estimated price as the raw JSON value, so callers have
        // to check its kind before reading it.
        const auto p1 = ConstantPair::fromJson(parse(R"({"estimated_price": 12.9})"));
        QVERIFY(p1.estimatedPrice.is_double());
        QCOMPARE(p1.estimatedPrice.as_double(), 12.9);
        const auto p2 = ConstantPair::fromJson(parse(R"({"estimated_price": "soon"})"));
        QVERIFY(p2.estimatedPrice.is_string());
    }

    void toJsonShapes()
    {
        GetConstantsResponse r;
        // Coins are written as an object keyed by code. Two with the same code share one key, and
        // the later one overwrites the earlier.
        r.coins = {coin("btc", "first"), coin("btc", "second")};
        const auto coins = r.toJson().at("coins").as_object();
        QCOMPARE(coins.size(), size_t(1));
        QCOMPARE(coins.at("btc").at("fullname").as_string(), "second");

        ConstantTransactionLimit l;
        l.id = 1;
        l.tier = 2;
        const auto o = l.toJson();
        // Fields without a value are left out instead of being written as null, so two set fields
        // give two keys.
        QCOMPARE(o.size(), size_t(2));
        QVERIFY(o.contains("id") && o.contains("tier"));
    }

    void pairsCompareByValue()
    {
        // Two different pairs never collapse into one, and equal ones stay equal.
        QVERIFY(pair("btc", "usdt") == pair("btc", "usdt"));
        QVERIFY(!(pair("btc", "usdt") == pair("eth", "usdt")));
        QVERIFY(!(QuickTradeItem{QStringLiteral("pro"), QStringLiteral("a-b"), true} ==
                  QuickTradeItem{QStringLiteral("pro"), QStringLiteral("a-c"), true}));
    }

    void digits_data()
    {
        QTest::addColumn<QVariant>("step");
        QTest::addColumn<int>("digits");
        QTest::newRow("0.0001") << QVariant(0.0001) << 4;
        QTest::newRow("1") << QVariant(1.0) << 0;
        // A number this small prints as 1e-08 by default, with no decimal point to count from, so
        // it needs its own row.
        QTest::newRow("1e-8") << QVariant(0.00000001) << 8;
        QTest::newRow("0.25") << QVariant(0.25) << 2;
        QTest::newRow("none") << QVariant() << -1;
    }
    void digits()
    {
        QFETCH(QVariant, step);
        QFETCH(int, digits);
        ConstantCoin c;
        ConstantPair p;
        if (step.isValid()) {
            c.incrementUnit = step.toDouble();
            p.incrementPrice = step.toDouble();
        }
        const auto d = ConstantCoinExtension::digit(c);
        QCOMPARE(d.has_value(), digits >= 0);
        if (d)
            QCOMPARE(*d, digits);
        // Without a step the coin getter gives none, while the price getter falls back to 8
        // digits.
        QCOMPARE(PairHelper::priceDigit(p), digits >= 0 ? digits : 8);
    }

    void coinGetters()
    {
        auto c = coin("btc");
        // The empty entry between the two commas and the word "null" are dropped, which leaves two
        // networks.
        c.network = QStringLiteral("eth,,trx,null");
        QCOMPARE(ConstantCoinExtension::networkList(c), QStringList({"eth", "trx"}));
        QVERIFY(ConstantCoinExtension::networkList(ConstantCoin{}).isEmpty());

        const auto xrp = coin("XRP");
        // XRP is special whatever network is named. For btc it depends on the network: special on
        // TON, not on eth.
        QVERIFY(ConstantCoinExtension::isSpecial(&xrp, QStringLiteral("anything")));
        QVERIFY(ConstantCoinExtension::isSpecial(&c, QStringLiteral("TON")));
        QVERIFY(!ConstantCoinExtension::isSpecial(&c, QStringLiteral("eth")));
        // Being special is not enough for a warning: with an empty address list there is none, and
        // an xrp address in the list turns it on.
        QVERIFY(!ConstantCoinExtension::showTagWarning(&xrp, QStringLiteral("xrp"), {}));
        WalletCurrencyData address;
        address.currency = QStringLiteral("xrp");
        address.network = QStringLiteral("XRP");
        QVERIFY(ConstantCoinExtension::showTagWarning(&xrp, QStringLiteral("xrp"), {address}));

        LookupContext kit;
        kit.language = QStringLiteral("en");
        // The language key and the text key are in upper case, the context's language and the
        // coin's code are not, so the lookup has to bridge the case. Without a kit text, or
        // without a context, the coin's own name is used.
        kit.kitTexts = {{QStringLiteral("EN"), {{QStringLiteral("BTC_FULLNAME"), QStringLiteral("Bitcoin (kit)")}}}};
        QCOMPARE(*ConstantCoinExtension::fullname(coin("btc", "Bitcoin"), kit), QStringLiteral("Bitcoin (kit)"));
        QCOMPARE(*ConstantCoinExtension::fullname(coin("eth", "Ethereum"), kit), QStringLiteral("Ethereum"));
        QCOMPARE(*ConstantCoinExtension::fullname(coin("btc", "Bitcoin")), QStringLiteral("Bitcoin"));
    }

    void coinAndPairLookups()
    {
        const QList<ConstantCoin> coins{coin("ETH"), coin("BTC")};
        QCOMPARE(*CoinListHelper::findCoin(coins, QStringLiteral("btc"))->code, QStringLiteral("BTC"));
        QVERIFY(!CoinListHelper::findCoin(coins, std::nullopt));

        const QList<ConstantPair> pairs{pair("BTC", "USDT"), pair("ETH", "USDT")};
        QCOMPARE(*ConstantPairListExtensions::findPair(pairs, QStringLiteral("btc-usdt"))->code,
                 QStringLiteral("BTC-USDT"));
        // The two coins may come in either order: both calls give a pointer to the same list
        // element, which is valid only while the list is unchanged.
        const auto* fromCoins = ConstantPairListExtensions::findFromCoins(pairs, coin("usdt"), coin("eth"));
        QVERIFY(fromCoins);
        QCOMPARE(*fromCoins->code, QStringLiteral("ETH-USDT"));
        QCOMPARE(ConstantPairListExtensions::findFromCoins(pairs, coin("eth"), coin("usdt")), fromCoins);
        QVERIFY(!ConstantPairListExtensions::findFromCoins(pairs, coin("eth"), coin("btc")));
    }

    void searchCascade()
    {
        // The code pass comes before the name pass; with needPair a coin without any pair is never found.
        const QList<ConstantCoin> coins{coin("xyz", "btname"), coin("bta", "Other"), coin("btc", "Bitcoin")};
        // bta has no pair here. With needPair it is skipped, so "bt" moves on to btc, and "Other",
        // which only bta's name contains, finds nothing.
        const QList<ConstantPair> pairs{pair("xyz", "usdt"), pair("btc", "usdt")};
        // xyz is first in the list and its name holds "bt", but its code does not, so bta wins on
        // the code pass.
        QCOMPARE(*CoinListHelper::findAnyContainsCoin(coins, QStringLiteral("bt"), false, pairs)->code,
                 QStringLiteral("bta"));
        QCOMPARE(*CoinListHelper::findAnyContainsCoin(coins, QStringLiteral("bt"), true, pairs)->code,
                 QStringLiteral("btc"));
        QVERIFY(!CoinListHelper::findAnyContainsCoin(coins, QStringLiteral("Other"), true, pairs));
        QCOMPARE(*CoinListHelper::findAnyContainsCoin(coins, QStringLiteral("Other"), false, pairs)->code,
                 QStringLiteral("bta"));
        // Contains compares without case.
        QCOMPARE(*CoinListHelper::findAnyContainsCoin(coins, QStringLiteral("COIN"), false, pairs)->code,
                 QStringLiteral("btc"));
        QVERIFY(!CoinListHelper::findAnyContainsCoin(coins, QStringLiteral("nothing"), false, pairs));
    }

    void marketsOrder_data()
    {
        QTest::addColumn<bool>("descending");
        QTest::addColumn<QStringList>("expected");
        // U rose by 10 and D fell by 10. N has no ticker and lands between them in both
        // directions, as a pair without change would.
        QTest::newRow("descending") << true << QStringList{"B-X", "A-X", "U-X", "N-X", "D-X"};
        QTest::newRow("ascending") << false << QStringList{"B-X", "A-X", "D-X", "N-X", "U-X"};
    }
    void marketsOrder()
    {
        QFETCH(bool, descending);
        QFETCH(QStringList, expected);
        const QList<ConstantPair> pairs{pair("D", "X"), pair("A", "X"), pair("N", "X"), pair("U", "X"), pair("B", "X")};
        // Tickers in another case and order; A's ticker would sort it last were it not pinned. N has no ticker.
        const QList<TickerPair> tickers{ticker("u-x", 100, 110), ticker("d-x", 100, 90), ticker("a-x", 100, 50),
                                        ticker("b-x", 0, 5)};
        // The pinned codes lead in the order given here, B before A, whichever direction is asked
        // for. Fewer than three pins are accepted.
        const auto sorted = ConstantPairListExtensions::sortPairsTop3(
            pairs, {QStringLiteral("B-X"), QStringLiteral("A-X")}, tickers, descending);
        QStringList codes;
        for (const auto& p : sorted)
            codes << *p.code;
        QCOMPARE(codes, expected);
        QCOMPARE(*pairs[0].code, QStringLiteral("D-X")); // the shared list stays as it was
    }

    void quickTradeAndLimits()
    {
        const QList<QuickTradeItem> items{{QStringLiteral("pro"), QStringLiteral("eth-btc"), true},
                                          {QStringLiteral("network"), QStringLiteral("btc-eur"), true},
                                          {QStringLiteral("pro"), std::nullopt, true}};
        // eth-btc stands earlier and names BTC too, but the expected item is btc-eur, where BTC is
        // the first half. findAllMatch() below counts both.
        QCOMPARE(*QuickTradeItemExtension::findFirstMatch(items, QStringLiteral("BTC"))->symbol,
                 QStringLiteral("btc-eur"));
        QCOMPARE(*QuickTradeItemExtension::findPair(items, QStringLiteral("BTC"), QStringLiteral("eth"))->symbol,
                 QStringLiteral("eth-btc"));
        QCOMPARE(QuickTradeItemExtension::findAllMatch(items, QStringLiteral("btc")).size(), 2);
        QCOMPARE(QuickItemExtensions::findType(&items[1], nullptr), AssetInfoType::NetworkBrokerOtc);
        QCOMPARE(QuickItemExtensions::findType(nullptr, nullptr), AssetInfoType::Orderbook);

        Tier tier;
        tier.id = 2;
        const auto limits = GetConstantsResponse::fromJson(parse(R"({"transactionLimits": [
            {"id": 1, "tier": 2, "type": "withdrawal", "limit_currency": "default"},
            {"id": 2, "tier": 2, "type": "deposit", "limit_currency": "default"},
            {"id": 3, "tier": 2, "type": "deposit", "limit_currency": "btc"},
            {"id": 4, "tier": 1, "type": "withdrawal", "limit_currency": "btc"},
            {"id": 5, "tier": 2, "type": "Withdrawal", "limit_currency": "eth"}]})"))
                                .transactionLimits;
        // Four of the five rows belong to tier 2 but two are expected, so the tier is not the only
        // filter.
        QCOMPARE(TransactionLimitListExt::tierLimits(limits, tier).size(), 2);
        // Row 1 has the limit currency "default". Rows that name a currency of their own, such as
        // 3 and 5, are the independent limits instead, and row 4 is left out because it belongs to
        // tier 1.
        QCOMPARE(*TransactionLimitListExt::collectiveLimit(limits, tier)->id, 1);
        const auto independents = TransactionLimitListExt::independents(limits, tier);
        QCOMPARE(independents.size(), 2);
        QCOMPARE(*independents[0].id, 3);
    }

    void colourIsDrawnOnceAndKept()
    {
        MapCache cache;
        ConstantCoinMeta meta;
        meta.color = QStringLiteral("not a colour");
        int draws = 0;
        // The first draw collides with a colour another coin holds, so a second one is taken.
        const auto random = [&draws]() -> quint32 { return draws++ == 0 ? 0x112233u : 0x445566u; };
        // Made with the converter and with alpha 217, like a drawn colour, so that the planted
        // entry matches what the first draw gives.
        const json::value taken =
            BaseModel::primitiveToJson(std::optional<QColor>(QColor::fromRgb(0x11, 0x22, 0x33, 217)));
        cache.values[QStringLiteral("other")] = QString::fromUtf8(taken.as_string().c_str());
        // The coin's own text does not parse, so a colour is drawn: 0x112233 is taken, 0x445566 is
        // free and is kept for "btc".
        const QColor first = CoinMetaHelpers::getColor(meta, QStringLiteral("btc"), cache, random);
        QCOMPARE(first.rgb() & 0xffffffu, 0x445566u);
        QCOMPARE(first.alpha(), 217);
        const QColor again = CoinMetaHelpers::getColor(meta, QStringLiteral("btc"), cache, random);
        QCOMPARE(again, first);
        // Still 2, because the second call was answered from the cache without drawing.
        QCOMPARE(draws, 2);

        ConstantCoinMeta own;
        own.color = QStringLiteral("#f7931a");
        // A colour that parses is used as it is, with full alpha instead of the 217 of drawn ones.
        QCOMPARE(CoinMetaHelpers::getColor(own, QStringLiteral("x"), cache).rgba(), 0xfff7931au);
    }
};

MIRVEX_TEST(TestCatalogueRecords)
#include "tst_catalogue_records.moc"
