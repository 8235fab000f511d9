/*
 * Checks the home screen's lookup and formatting helpers on small hand-built catalogues, with no
 * network or environment involved. Short builders make coins, pairs, tickers and tiers, and the
 * codesOf and symbolsOf functions flatten results into string lists, so one comparison covers both
 * content and order. Most helpers are driven by a data table in which a negative number or a dash
 * marks a missing value. Only the chart test depends on time: it fixes the shared Clock, and
 * cleanup restores it after each row.
 */
#include "test_registry.h"

#include "core/base/clock.h"
#include "features/home/helpers/home_screen_helpers.h"

#include <QTest>

using namespace mirvex;
using namespace mirvex::HomeScreenHelpers;

namespace {

// -1 stands for a missing value in the tables below.
std::optional<double> given(double v)
{
    // Any negative number counts as missing, while 0 stays a real value; the tables need both, as
    // in the open 0 and open missing rows.
    return v < 0 ? std::nullopt : std::optional<double>(v);
}

ConstantCoin coin(const char* symbol, const char* fullname)
{
    ConstantCoin c;
    c.symbol = QString::fromLatin1(symbol);
    // Symbol and code are the same here, so these tests cannot tell which of the two a lookup
    // uses.
    c.code = c.symbol;
    c.fullnameField = QString::fromLatin1(fullname);
    return c;
}

ConstantPair pair(qint64 id, const char* base, const char* quote)
{
    ConstantPair p;
    p.id = id;
    p.pairBase = QString::fromLatin1(base);
    p.pair2 = QString::fromLatin1(quote);
    // The code is built from both parts, so btc and usdt give btc-usdt in lower case. Changing a
    // part afterwards leaves the code as it was.
    p.code = *p.pairBase + QLatin1Char('-') + *p.pair2;
    return p;
}

TickerPair ticker(const char* code, double close = 1)
{
    TickerPair t;
    t.pair = QString::fromLatin1(code);
    t.close = close;
    return t;
}

Tier tier(qint64 id, const char* name)
{
    Tier t;
    t.id = id;
    t.name = QString::fromLatin1(name);
    return t;
}

const QList<ConstantCoin>& coins()
{
    static const QList<ConstantCoin> list{coin("btc", "Bitcoin"), coin("eth", "Ether"), coin("usdt", "Tether"),
                                          coin("qtz", "Quartz Token")};
    return list;
}

// Tests refer to these pairs by position and by id, which differ by one: index 0 has id 1. New
// pairs belong at the end, and they also change the expected lists in selectPairs_data.
const QList<ConstantPair>& pairs()
{
    static const QList<ConstantPair> list = [] {
        QList<ConstantPair> l{pair(1, "btc", "usdt"), pair(2, "eth", "usdt"), pair(3, "eth", "btc"),
                              pair(4, "qtz", "usdt")};
        ConstantPair noQuote = pair(5, "btc", "eur");
        // Removed after the code was built, so this pair still reads btc-eur but has no quote
        // coin, which the search has to cope with.
        noQuote.pair2.reset();
        l.append(noQuote);
        return l;
    }();
    return list;
}

QStringList codesOf(const QList<ConstantPair>& list)
{
    QStringList out;
    for (const ConstantPair& p : list)
        out << p.code.value_or(QString());
    // A missing code becomes an empty entry instead of being dropped, so the positions still match
    // the source list.
    return out;
}

QStringList codesOf(const QList<TickerPair>& list)
{
    QStringList out;
    for (const TickerPair& t : list)
        out << t.pair.value_or(QString());
    return out;
}

QStringList symbolsOf(const QList<std::optional<ConstantCoin>>& list)
{
    QStringList out;
    for (const auto& c : list)
        out << (c ? c->symbol.value_or(QString()) : QStringLiteral("none"));
    return out;
}

} // namespace

// The home screen's lookups over the catalogue, the tickers and the tiers, each as a table of cases.
class TestHomeScreenHelpers : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Drops the fixed time set by quickTradePercent, so it does not reach later rows or tests.
    void cleanup() { Clock::setNow({}); }

    void tickerPercent_data()
    {
        QTest::addColumn<bool>("hasTicker");
        QTest::addColumn<double>("open");
        QTest::addColumn<double>("close");
        QTest::addColumn<double>("percent");
        // The prices would give 5 %, so the 0 can only come from the missing ticker.
        QTest::newRow("no ticker") << false << 100.0 << 105.0 << 0.0;
        // An opening price of 0 or none at all gives 0 instead of a division by zero.
        QTest::newRow("open 0") << true << 0.0 << 105.0 << 0.0;
        QTest::newRow("open missing") << true << -1.0 << 105.0 << 0.0;
        QTest::newRow("up 5 %") << true << 100.0 << 105.0 << 5.0;
        // A missing close counts as 0: (0 - 100) / 100 * 100 is -100.
        QTest::newRow("close missing") << true << 100.0 << -1.0 << -100.0;
        QTest::newRow("no movement") << true << 100.0 << 100.0 << 0.0;
    }
    void tickerPercent()
    {
        QFETCH(bool, hasTicker);
        QFETCH(double, open);
        QFETCH(double, close);
        QFETCH(double, percent);
        TickerPair t;
        t.open = given(open);
        t.close = given(close);
        QCOMPARE(calculateTickerPercent(hasTicker ? &t : nullptr), percent);
    }

    // Prices as text, "-" for a missing price; times as hours before now.
    void quickTradePercent_data()
    {
        QTest::addColumn<QStringList>("prices");
        QTest::addColumn<QList<int>>("hoursAgo");
        QTest::addColumn<int>("period"); // -1: none, 0: 24 h, 1: 7 days
        QTest::addColumn<double>("percent");
        QTest::newRow("no points") << QStringList{} << QList<int>{} << -1 << 0.0;
        // Only the first and last points count: (150 - 100) / 100 * 100 is 50, whatever the middle
        // price is.
        QTest::newRow("up half") << QStringList{"100", "120", "150"} << QList<int>{3, 2, 1} << -1 << 50.0;
        // Exact arithmetic: in doubles (0.3 - 0.1) / 0.1 * 100 is 199.99999999999997.
        QTest::newRow("exact") << QStringList{"0.1", "0.3"} << QList<int>{2, 1} << -1 << 200.0;
        QTest::newRow("first price 0") << QStringList{"0", "5"} << QList<int>{2, 1} << -1 << 0.0;
        QTest::newRow("first price missing") << QStringList{"-", "5"} << QList<int>{2, 1} << -1 << 0.0;
        // As with tickers, a missing last price counts as 0 and gives -100, whereas a missing
        // first price gives 0.
        QTest::newRow("last price missing") << QStringList{"4", "-"} << QList<int>{2, 1} << -1 << -100.0;
        // The 24 h period starts at the first newer point; the older one is left out.
        QTest::newRow("24 h cut") << QStringList{"50", "100", "110"} << QList<int>{30, 20, 1} << 0 << 10.0;
        // No point within 7 days: every point counts.
        QTest::newRow("7 days, all older") << QStringList{"50", "100"} << QList<int>{400, 300} << 1 << 100.0;
        // Only the last point is newer: one point, no change.
        QTest::newRow("7 days, only the last newer") << QStringList{"50", "100"} << QList<int>{400, 2} << 1 << 0.0;
    }
    void quickTradePercent()
    {
        QFETCH(QStringList, prices);
        QFETCH(QList<int>, hoursAgo);
        QFETCH(int, period);
        QFETCH(double, percent);
        const QDateTime now(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC);
        // The lambda holds its own copy of the time, as the Clock keeps calling it until cleanup.
        Clock::setNow([now] { return now; });
        QList<ChartPoint> points;
        for (qsizetype i = 0; i < prices.size(); ++i) {
            ChartPoint p;
            if (prices.at(i) != QLatin1String("-"))
                p.price = prices.at(i).toDouble();
            // Each price needs its own entry in hoursAgo. The rows list the hours in falling
            // order, so the points run from oldest to newest.
            p.time = now.addSecs(-3600LL * hoursAgo.at(i));
            points.append(p);
        }
        // The cast relies on the enumerators' values, 0 for 24 hours and 1 for 7 days; reordering
        // ChangePeriod would silently swap the cases.
        const std::optional<ChangePeriod> chosen =
            period < 0 ? std::nullopt : std::optional<ChangePeriod>(static_cast<ChangePeriod>(period));
        // The qualified name is required: inside the class the plain name would find this slot and
        // not the helper. The other slots named after their helper do the same.
        QCOMPARE(HomeScreenHelpers::quickTradePercent(points, chosen), percent);
    }

    void tickerLookups()
    {
        // The btc-usdt pair appears twice in different spellings, at 1 and 3, so a result of 1
        // shows that the first match wins. No pair exists for nope-usdt.
        const QList<TickerPair> tickers{ticker("ETH-USDT"), ticker("btc-usdt"), ticker("nope-usdt"),
                                        ticker("btc-USDT")};
        // The first ticker whose pair equals the code ignoring case.
        QCOMPARE(findTicker(pairs().at(0), tickers), &tickers.at(1));
        QCOMPARE(findTicker(pairs().at(2), tickers), nullptr);
        QCOMPARE(findTickerIndex(QStringLiteral("BTC-usdt"), tickers), 1);
        QCOMPARE(findTickerIndex(QStringLiteral("eth-btc"), tickers), -1);
        QCOMPARE(findTickerIndex(std::nullopt, tickers), -1);
        // The result is the pair's id and not its index: ETH-USDT is at index 1 and has id 2.
        QCOMPARE(findPairId(tickers.at(0), pairs()), 2);
        QCOMPARE(findPairId(tickers.at(2), pairs()), -1);
        // Ticker order, only tickers of the given pairs.
        QCOMPARE(codesOf(selectTickerPairs({pairs().at(0), pairs().at(1)}, tickers)),
                 (QStringList{"ETH-USDT", "btc-usdt", "btc-USDT"}));
        QVERIFY(selectTickerPairs({}, tickers).isEmpty());
    }

    void selectPairs_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("codes");
        // Without a search text even the pair with no quote coin is listed.
        QTest::newRow("empty text gives every pair")
            << QString() << QStringList{"btc-usdt", "eth-usdt", "eth-btc", "qtz-usdt", "btc-eur"};
        QTest::newRow("quote code") << "UsDt" << QStringList{"btc-usdt", "eth-usdt", "qtz-usdt"};
        // The btc-eur pair is absent although its base is btc: a pair without a quote coin never
        // matches a search text.
        QTest::newRow("base or quote") << "btc" << QStringList{"btc-usdt", "eth-btc"};
        // Neither code holds it: the base coin's full name does.
        QTest::newRow("full name") << "token" << QStringList{"qtz-usdt"};
        QTest::newRow("no match") << "zzz" << QStringList{};
    }
    void selectPairs()
    {
        QFETCH(QString, search);
        QFETCH(QStringList, codes);
        QCOMPARE(codesOf(HomeScreenHelpers::selectPairs(pairs(), coins(), search)), codes);
    }

    void favouriteTickersKeepTheFavouriteOrder()
    {
        const QList<TickerPair> tickers{ticker("btc-usdt"), ticker("eth-usdt"), ticker("qtz-usdt")};
        // GONE-USDT has no ticker and is skipped without leaving a gap. Case is ignored, and the
        // result carries the ticker's spelling, not the favourite's.
        QCOMPARE(codesOf(favedTickerPairs({"QTZ-USDT", "GONE-USDT", "BTC-USDT"}, tickers)),
                 (QStringList{"qtz-usdt", "btc-usdt"}));
        QVERIFY(favedTickerPairs({}, tickers).isEmpty());
    }

    void selectedTier_data()
    {
        QTest::addColumn<int>("tierCount");
        QTest::addColumn<int>("level"); // -1: no user (the default user, level 1)
        QTest::addColumn<QString>("name");
        QTest::newRow("the user's level") << 3 << 2 << "silver";
        QTest::newRow("unknown level takes the first") << 3 << 9 << "bronze";
        QTest::newRow("no user") << 3 << -1 << "bronze";
        QTest::newRow("no tiers") << 0 << 2 << "";
    }
    void selectedTier()
    {
        QFETCH(int, tierCount);
        QFETCH(int, level);
        QFETCH(QString, name);
        // Keeps the first tierCount tiers, so 3 gives the full list and 0 an empty one.
        const QList<Tier> tiers = QList<Tier>{tier(1, "bronze"), tier(2, "silver"), tier(3, "gold")}.mid(0, tierCount);
        std::optional<GetUserResponse> user;
        // At -1 the optional stays empty, which is a different case from a user whose level
        // matches no tier.
        if (level >= 0) {
            user.emplace();
            user->verificationLevel = level;
        }
        const Tier chosen = HomeScreenHelpers::selectedTier(tiers, user);
        QCOMPARE(chosen.name.value_or(QStringLiteral("none")), name);
        // With no tiers the helper still returns a tier with its description set; an unset one
        // would read none and fail here.
        if (tierCount == 0)
            QCOMPARE(chosen.description.value_or(QStringLiteral("none")), QString());
    }

    void coinsOfPair_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("symbols");
        // Without a dash the result is an empty list, while a code with a dash gives two entries
        // even if neither coin is known.
        QTest::newRow("no dash") << "btcusdt" << QStringList{};
        QTest::newRow("both found, any case") << "BTC-usdt" << QStringList{"btc", "usdt"};
        QTest::newRow("neither found") << "foo-bar" << QStringList{"none", "none"};
        QTest::newRow("one found") << "eth-bar" << QStringList{"eth", "none"};
        // The split gives eth and usdt-x; the second is no known coin, although usdt alone would
        // be.
        QTest::newRow("only the first dash splits") << "eth-usdt-x" << QStringList{"eth", "none"};
    }
    void coinsOfPair()
    {
        QFETCH(QString, code);
        QFETCH(QStringList, symbols);
        QCOMPARE(symbolsOf(findCoinFromPair(code, coins())), symbols);
    }

    void pairCodeClose_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<double>("increment"); // -1: no price step
        QTest::addColumn<double>("close");     // -1: no ticker
        QTest::addColumn<QString>("text");
        // A step of 0.01 gives two decimals, and the rest is cut off, not rounded: 64123.456
        // becomes 64,123.45 and not 64,123.46.
        QTest::newRow("price digits of the step") << "btc-usdt" << 0.01 << 64123.456 << "BTC/USDT: 64,123.45";
        QTest::newRow("no ticker") << "btc-usdt" << 0.01 << -1.0 << "BTC/USDT: 0";
        // Cut off as well: rounding to 8 digits would end in 57 instead of 56.
        QTest::newRow("no step: 8 digits") << "eth-btc" << -1.0 << 0.0512345678 << "ETH/BTC: 0.05123456";
        // Only the first dash becomes a slash, and a step of 1 leaves no decimals.
        QTest::newRow("first dash only") << "a-b-c" << 1.0 << 7.0 << "A/B-C: 7";
        QTest::newRow("no dash") << "btcusdt" << 0.01 << 5.0 << "NOT FOUND 5";
    }
    void pairCodeClose()
    {
        QFETCH(QString, code);
        QFETCH(double, increment);
        QFETCH(double, close);
        QFETCH(QString, text);
        ConstantPair p;
        p.code = code;
        p.incrementPrice = given(increment);
        // The ticker's own pair, x, matches none of the codes, so the text can take only the close
        // from it. It is built in every row but passed only when close is not negative.
        const TickerPair t = ticker("x", close);
        QCOMPARE(HomeScreenHelpers::pairCodeClose(p, close < 0 ? nullptr : &t), text);
    }
};

MIRVEX_TEST(TestHomeScreenHelpers)
#include "tst_home_screen_helpers.moc"
