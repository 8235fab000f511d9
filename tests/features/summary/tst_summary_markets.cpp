/*
 * These Qt tests exercise the market table, the assets list, tier cards, coin details, link rules
 * and HTML parsing behind the summary screen. The helpers at the top build coins, pairs, tickers
 * and price series, which fill a CatalogueStore that the models under test read. A test then
 * changes the store or the model and compares the shown codes, cell values and signals with
 * results worked out from that fixed data. The test class pins the clock before each test, because
 * the price helper and the coin creation dates must share the same instant.
 */
#include "core/base/clock.h"
#include "core/base/decimal.h"
#include "core/helpers/number_extensions.h"
#include "features/home/helpers/home_screen_helpers.h"
#include "features/home/store/account_store.h"
#include "features/home/store/catalogue_store.h"
#include "features/summary/view/components/html_blocks.h"
#include "features/summary/view_model/assets_view_model.h"
#include "features/summary/view_model/coin_info_model.h"
#include "features/summary/view_model/market_list_model.h"
#include "features/summary/view_model/summary_view_model.h"
#include "features/summary/view_model/tier_cards_model.h"
#include "test_base.h"
#include "test_registry.h"

#include <QAbstractItemModelTester>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>

using namespace mirvex;
using namespace mirvex::test;

namespace {

// Builds a coin whose code also serves as its symbol. Without a market cap or creation date those
// fields stay unset, which the assets tests use to check where such coins land when ordered.
ConstantCoin coinOf(const QString& code, const QString& name, std::optional<double> cap = std::nullopt,
                    std::optional<QDateTime> created = std::nullopt)
{
    ConstantCoin c;
    // The id is derived from the code, so building the same coin again yields the same id. The
    // modulo keeps it below 100000.
    c.id = qHash(code) % 100000;
    c.code = code;
    c.symbol = code;
    c.fullnameField = name;
    c.marketCap = cap;
    c.createdAt = created;
    // The type decides whether the assets list takes the coin. assetsCatalogue() overwrites it
    // with "fiat" for one coin, which then never appears in the expected lists.
    c.type = QStringLiteral("blockchain");
    return c;
}

// The pair code is the base and quote joined by a dash in the case given, so "btc" and "usdt"
// become "btc-usdt". The expected codes in the tests rely on this exact form.
ConstantPair pairOf(qint64 id, const QString& base, const QString& quote)
{
    ConstantPair p;
    p.id = id;
    p.pairBase = base;
    p.pair2 = quote;
    p.code = base + QLatin1Char('-') + quote;
    p.incrementPrice = 0.01;
    p.incrementSize = 0.001;
    return p;
}

// Open and close are optional so that a ticker can lack either price. The default volume of 5
// matters in marketTickerUpdate(), where a second ticker built without a volume must count as
// having the same one.
TickerPair tickerOf(const QString& pair, std::optional<double> open, std::optional<double> close, double volume = 5)
{
    TickerPair t;
    t.pair = pair;
    t.open = open;
    t.close = close;
    t.volume = volume;
    return t;
}

// Turns bare prices into chart points one minute apart, starting an hour before the test clock's
// now. A two-point series therefore has its first point inside both the day and the week window,
// so both give the same change.
QList<ChartDataDetails> pricesOf(const QList<std::optional<double>>& prices)
{
    // Inside the last 24 hours, oldest first.
    const QDateTime now = Clock::now().toUTC();
    QList<ChartDataDetails> out;
    for (qsizetype i = 0; i < prices.size(); ++i) {
        ChartDataDetails d;
        d.price = prices.at(i);
        d.time = now.addSecs(-3600 + 60 * i);
        out.append(d);
    }
    return out;
}

// 25 pairs: 20 "cNN-usdt" coins plus btc, eth, usdc (named "USD Coin"), pax (named "Paxos Dollar USD") and
// xrp-btc. Every ticker is written in upper case, the pairs in lower case.
std::shared_ptr<CatalogueStore> marketCatalogue()
{
    // Coins and pairs grow together, one of each per call of the lambda below, so pair n has the
    // coin of its base at the same position.
    GetConstantsResponse constants;
    QList<TickerPair> tickers;
    const auto add = [&](const QString& base, const QString& quote, const QString& name, std::optional<double> open,
                         std::optional<double> close, bool withTicker = true) {
        constants.coins.append(coinOf(base, name));
        // The id is taken from the list size before the append, so ids run from 1: btc-usdt gets
        // 1, eth-usdt 2 and so on up to 25.
        constants.pairs.append(pairOf(constants.pairs.size() + 1, base, quote));
        // A pair can be left without a ticker, which is how pax-eth ends up with no price or
        // volume. Writing the other tickers in upper case forces the lookups to ignore case.
        if (withTicker)
            tickers.append(tickerOf((base + QLatin1Char('-') + quote).toUpper(), open, close));
    };
    add(QStringLiteral("btc"), QStringLiteral("usdt"), QStringLiteral("Bitcoin"), 100, 90);
    add(QStringLiteral("eth"), QStringLiteral("usdt"), QStringLiteral("Ethereum"), 100, 95);
    add(QStringLiteral("xrp"), QStringLiteral("btc"), QStringLiteral("Ripple"), 0, 5); // open 0: 0 %
    add(QStringLiteral("usdc"), QStringLiteral("btc"), QStringLiteral("USD Coin"), 100, 130);
    add(QStringLiteral("pax"), QStringLiteral("eth"), QStringLiteral("Paxos Dollar USD"), {}, {}, false);
    // Each of these coins opens at 100 and closes at 92 + i, so its change is i - 8 percent: c00
    // falls 8 %, c08 stays at 0 % and c19 rises 11 %. The two-digit padding keeps the codes of
    // equal length, so a search for "c0" finds c00 to c09.
    for (int i = 0; i < 20; ++i)
        add(QStringLiteral("c%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("usdt"),
            QStringLiteral("Coin %1").arg(i), 100, 100 + i - 8);
    auto store = std::make_shared<CatalogueStore>();
    store->setConstants(constants);
    // The pins deliberately differ in case and run against the catalogue order, where btc-usdt
    // comes first. A model that compared pins by exact case, or ignored their order, would fail
    // the sorting tests.
    store->setPinned({QStringLiteral("ETH-USDT"), QStringLiteral("btc-usdt")}, {});
    GetTickersResponse answer;
    answer.tickers = tickers;
    store->setTickers(answer);
    return store;
}

} // namespace

// Qt Test calls init() before and cleanup() after each test function, and again for each data row.
// A slot ending in _data supplies the rows for the slot of the same name, and the column names
// there must match the QFETCH names.
class TestSummaryMarkets : public TestBase
{
    Q_OBJECT

    QDateTime m_now = QDateTime::fromSecsSinceEpoch(1765000000, Qt::UTC);

private Q_SLOTS:
    void init()
    {
        // The base class sets up first and the clock is replaced afterwards, so nothing done in
        // the base set-up can undo the fixed time. cleanup() takes the steps in reverse.
        TestBase::init();
        Clock::setNow([this] { return m_now; });
    }
    void cleanup()
    {
        // The installed function captures this object, so it is replaced by an empty one before
        // the base class cleans up and cannot be called after the object is gone.
        Clock::setNow({});
        TestBase::cleanup();
    }

    // The table grows by ten rows until every pair shows; before the home data are ready it has nine placeholders.
    void marketRowsGrow()
    {
        MarketListModel model(marketCatalogue());
        // The tester watches the model's signals and structure throughout the test and fails it if
        // rows come or go without the matching notifications, which covers the switches between
        // placeholders and real rows.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(model.rowCount(), 9);
        QVERIFY(model.data(model.index(0), MarketListModel::PlaceholderRole).toBool());
        QVERIFY(!model.hasMore());
        model.setReady(true);
        // The ordered count covers the 25 pairs of the catalogue before any limit is applied, so
        // it differs from rowCount().
        QCOMPARE(model.orderedCount(), 25);
        // A limit of 30 exceeds the 25 pairs, so the row count is capped at 25 and nothing more is
        // left to show, while 10 and 20 still leave rows hidden.
        const QList<std::pair<int, bool>> steps{{10, true}, {20, true}, {30, false}};
        for (const auto& [limit, more] : steps) {
            model.setLimit(limit);
            QCOMPARE(model.rowCount(), std::min(limit, 25));
            QCOMPARE(model.hasMore(), more);
        }
        // Losing readiness brings the nine placeholders back, even though the limit is still 30
        // and the catalogue is still filled.
        model.setReady(false);
        QCOMPARE(model.rowCount(), 9);
    }

    void marketSearch_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("codes");
        // Quote code, base code or the base coin's name, any case.
        QTest::newRow("usd") << QStringLiteral("usd")
                             << QStringList{"btc-usdt", "eth-usdt", "usdc-btc", "pax-eth", "c00-usdt"};
        QTest::newRow("name") << QStringLiteral("ripp") << QStringList{"xrp-btc"};
        QTest::newRow("none") << QStringLiteral("zzz") << QStringList{};
    }
    void marketSearch()
    {
        QFETCH(QString, search);
        QFETCH(QStringList, codes);
        MarketListModel model(marketCatalogue());
        model.setReady(true);
        // A limit of 5 cuts the "usd" result, which has 24 matches: the whole catalogue except
        // xrp-btc. The searches with one match or none fit within the limit.
        model.setLimit(5);
        model.setSearchText(search);
        QCOMPARE(model.shownCodes(), codes);
        // More rows remain for "usd" alone, which shows that hasMore() counts the pairs that pass
        // the search and not the 25 of the catalogue.
        QCOMPARE(model.hasMore(), search == QLatin1String("usd"));
    }

    // Pinned pairs lead in pinned order whatever the direction; the rest follow by change. The header tapped three
    // times sorts largest first, smallest first, largest first.
    void marketSortPinnedFirst()
    {
        auto store = marketCatalogue();
        MarketListModel model(store);
        SummaryViewModel summary({nullptr, {}, {}});
        model.setReady(true);
        model.setLimit(4);
        // Before a sort is chosen, pins have no effect and the rows keep the catalogue's order, so
        // btc-usdt stands ahead of eth-usdt.
        QCOMPARE(model.shownCodes(), (QStringList{"btc-usdt", "eth-usdt", "xrp-btc", "usdc-btc"}));
        // Sorted, the pins come first as eth then btc, although their changes are -5 % and -10 %.
        // Largest first then gives usdc-btc at +30 % and c19 at +11 %; smallest first gives c00 at
        // -8 % and c01 at -7 %.
        const QList<QStringList> expected{{"eth-usdt", "btc-usdt", "usdc-btc", "c19-usdt"},
                                          {"eth-usdt", "btc-usdt", "c00-usdt", "c01-usdt"},
                                          {"eth-usdt", "btc-usdt", "usdc-btc", "c19-usdt"}};
        for (const QStringList& codes : expected) {
            // The view model holds the sort state and the table model merely receives it, so each
            // tap has to be passed on by hand before the rows are compared.
            summary.setSortDescending();
            model.setSortState(summary.sortState());
            QCOMPARE(model.shownCodes(), codes);
        }
    }

    // Pairs replaced by as many others: the order, the search and the pinned rows follow the new codes.
    void marketPairsReplaced()
    {
        auto store = marketCatalogue();
        MarketListModel model(store);
        model.setReady(true);
        model.setLimit(3);
        // State 1 orders the changes largest first, behind the pinned pairs.
        model.setSortState(1);
        // The pairs are edited in a copy and handed back in one call. The count stays at 25, so a
        // model that noticed replacements by a changed size would keep its old order here.
        QList<ConstantPair> pairs = store->pairs();
        std::swap(pairs[0], pairs[3]);                                      // btc-usdt and usdc-btc change places
        pairs[1] = pairOf(2, QStringLiteral("c05"), QStringLiteral("eth")); // eth-usdt, pinned, goes
        store->setPairs(pairs);
        // btc-usdt stays pinned; then usdc-btc +30 %, c19-usdt +11 %; c05-eth has no ticker (0 %).
        QCOMPARE(model.shownCodes(), (QStringList{"btc-usdt", "usdc-btc", "c19-usdt"}));
        // The search has to run on the new codes. c05-eth has no ticker and reads 0 %, which puts
        // it ahead of c05-usdt, whose close of 97 against an open of 100 is -3 %.
        model.setSearchText(QStringLiteral("c05"));
        QCOMPARE(model.shownCodes(), (QStringList{"c05-eth", "c05-usdt"}));
    }

    // Unsorted, the rows follow the catalogue's order: two pairs with equal tickers trading places are both
    // announced with every role, so neither row keeps the other's name and logo.
    void marketRowsFollowNewCatalogueOrder()
    {
        auto store = marketCatalogue();
        MarketListModel model(store);
        model.setReady(true);
        // With all 25 rows shown and neither sort nor search active, a row number equals the
        // pair's position in the catalogue, which lets the same indexes address both the rows and
        // the pairs below.
        model.setLimit(25);
        QList<ConstantPair> pairs = store->pairs();
        const auto first = model.shownCodes().indexOf(QStringLiteral("c01-usdt"));
        const auto second = model.shownCodes().indexOf(QStringLiteral("c02-usdt"));
        // The two rows must be neighbours, because the test expects a single announced range that
        // begins at the first and ends at the second.
        QVERIFY(first >= 0 && second == first + 1);
        GetTickersResponse tickers;
        tickers.tickers = store->tickers();
        // c01-usdt closes at 93 and c02-usdt at 94. Giving both the same close makes their price,
        // change and volume equal, so a model that compared numbers alone would see no difference
        // after the swap.
        for (TickerPair& t : tickers.tickers) {
            if (t.pair == QStringLiteral("C02-USDT"))
                t.close = 93; // as c01-usdt's
        }
        store->setTickers(tickers);
        // The spy is created after the tickers are set, so the count of one belongs to the swap of
        // the pairs alone.
        QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
        std::swap(pairs[first], pairs[second]);
        store->setPairs(pairs);
        QCOMPARE(model.shownCodes().mid(first, 2), (QStringList{"c02-usdt", "c01-usdt"}));
        QCOMPARE(changes.count(), 1);
        QCOMPARE(changes.at(0).at(0).toModelIndex().row(), first);
        QCOMPARE(changes.at(0).at(1).toModelIndex().row(), second);
        // In Qt an empty role list in dataChanged means that every role may have changed, so views
        // read the whole row again, name and logo included.
        QVERIFY(changes.at(0).at(2).value<QList<int>>().isEmpty());
    }

    // Tickers written in another case are found; a pair without a ticker shows empty numbers with its codes and a
    // change of 0, and so does an open of 0.
    void marketCells()
    {
        MarketListModel model(marketCatalogue());
        model.setReady(true);
        model.setLimit(25);
        // Finds a row by pair code, so the checks do not depend on where the catalogue puts a
        // pair. A code that is not shown would give -1 and with it an invalid index.
        const auto row = [&model](const QString& code) {
            return model.index(static_cast<int>(model.shownCodes().indexOf(code)));
        };
        QCOMPARE(model.data(row("btc-usdt"), MarketListModel::PriceTextRole).toString(), QStringLiteral("90 USDT"));
        QCOMPARE(model.data(row("btc-usdt"), MarketListModel::ChangeRole).toDouble(), -10.0);
        QCOMPARE(model.data(row("btc-usdt"), MarketListModel::LabelRole).toString(), QStringLiteral("BTC/USDT"));
        // The number part is empty but the separating space stays, so the text is a space followed
        // by the currency. The price carries the quote code and the volume the base code.
        QCOMPARE(model.data(row("pax-eth"), MarketListModel::PriceTextRole).toString(), QStringLiteral(" ETH"));
        QCOMPARE(model.data(row("pax-eth"), MarketListModel::VolumeTextRole).toString(), QStringLiteral(" PAX"));
        QCOMPARE(model.data(row("pax-eth"), MarketListModel::ChangeRole).toDouble(), 0.0);
        QCOMPARE(model.data(row("xrp-btc"), MarketListModel::ChangeRole).toDouble(), 0.0);
        QCOMPARE(model.data(row("usdc-btc"), MarketListModel::BaseNameRole).toString(), QStringLiteral("USD Coin"));
    }

    // One ticker moving refreshes its own row only, and of it only the cells whose values moved: no reset, no
    // other row announced, no name, logo or label read again.
    void marketTickerUpdate()
    {
        auto store = marketCatalogue();
        MarketListModel model(store);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setReady(true);
        // The spies start after the model is made ready, so signals sent while the table fills are
        // not counted.
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
        // The row's typed values, which the table's cells read, follow with the same cells.
        auto* values = model.data(model.index(1), MarketListModel::ValuesRole).value<MarketRowValues*>();
        QVERIFY(values);
        QCOMPARE(values->pairCode(), QStringLiteral("eth-usdt"));
        QSignalSpy pairs(values, &MarketRowValues::pairChanged);
        QSignalSpy prices(values, &MarketRowValues::priceTextChanged);
        QSignalSpy percents(values, &MarketRowValues::changeChanged);
        QSignalSpy volumes(values, &MarketRowValues::volumeTextChanged);
        // The lookup is made with the lower-case pair code although the stored ticker is written
        // "ETH-USDT". The index stays valid for the second update because the ticker list is not
        // replaced in between.
        const qsizetype at = store->tickerIndex(QStringLiteral("eth-usdt"));
        // The close moves from 95 to 120 with the open still at 100, so price and change move, the
        // latter from -5 % to 20 %. The default volume of 5 equals the stored one, so no volume
        // signal is expected.
        store->updateTicker(at, tickerOf(QStringLiteral("ETH-USDT"), 100, 120));
        QCOMPARE(resets.count(), 0);
        QCOMPARE(model.data(model.index(1), MarketListModel::ValuesRole).value<MarketRowValues*>(), values);
        // The counts are listed as pair, price, change and volume. Comparing them as one list
        // shows the whole set when a check fails.
        QCOMPARE((QList<qsizetype>{pairs.count(), prices.count(), percents.count(), volumes.count()}),
                 (QList<qsizetype>{0, 1, 1, 0}));
        QCOMPARE(values->priceText(), model.data(model.index(1), MarketListModel::PriceTextRole).toString());
        QCOMPARE(values->change(), 20.0);
        QCOMPARE(changes.count(), 1);
        QCOMPARE(changes.at(0).at(0).toModelIndex().row(), 1);
        QCOMPARE(changes.at(0).at(1).toModelIndex().row(), 1);
        // The roles are compared as an ordered list, so the model has to report price before
        // change and must not add others.
        QCOMPARE(changes.at(0).at(2).value<QList<int>>(),
                 (QList<int>{MarketListModel::PriceTextRole, MarketListModel::ChangeRole}));
        QCOMPARE(model.data(model.index(1), MarketListModel::ChangeRole).toDouble(), 20.0);

        // The prices repeat and the volume goes from 5 to 7, so exactly one further change is due,
        // and it names the volume role alone.
        store->updateTicker(at, tickerOf(QStringLiteral("ETH-USDT"), 100, 120, 7));
        QCOMPARE(changes.count(), 2);
        QCOMPARE(changes.at(1).at(0).toModelIndex().row(), 1);
        QCOMPARE(changes.at(1).at(2).value<QList<int>>(), QList<int>{MarketListModel::VolumeTextRole});
        QCOMPARE((QList<qsizetype>{pairs.count(), prices.count(), percents.count(), volumes.count()}),
                 (QList<qsizetype>{0, 1, 1, 1}));
        QCOMPARE(values->volumeText(), model.data(model.index(1), MarketListModel::VolumeTextRole).toString());

        // Another pair taking the row (here by a search) changes the whole of the same object.
        model.setSearchText(QStringLiteral("c0"));
        QCOMPARE(model.data(model.index(1), MarketListModel::ValuesRole).value<MarketRowValues*>(), values);
        // The earlier ticker updates left this count at 0. Row 1 now belongs to another pair,
        // c01-usdt, so the pair signal fires for the first time, and once.
        QCOMPARE(pairs.count(), 1);
        QCOMPARE(values->pairCode(), model.shownCodes().at(1));
        QCOMPARE(values->label(), model.data(model.index(1), MarketListModel::LabelRole).toString());
        QCOMPARE(values->baseName(), model.data(model.index(1), MarketListModel::BaseNameRole).toString());
        QCOMPARE(values->priceText(), model.data(model.index(1), MarketListModel::PriceTextRole).toString());
    }

    // A change whose window starts at 0 (or without a price) has no relative value: it reads 0, never inf or NaN.
    void zeroStartChange_data()
    {
        QTest::addColumn<QList<std::optional<double>>>("prices");
        // One expected change serves both windows, since the points built by pricesOf() lie within
        // the last day.
        QTest::addColumn<double>("change");
        QTest::newRow("starts at 0") << QList<std::optional<double>>{0.0, 5.0} << 0.0;
        QTest::newRow("starts without price") << QList<std::optional<double>>{std::nullopt, 5.0} << 0.0;
        QTest::newRow("no points") << QList<std::optional<double>>{} << 0.0;
        // From 4 to 5 the change is 1 / 4, or 25 %. A fall to 0 is an ordinary -100 %, because a
        // zero is special at the start of the window and not at its end.
        QTest::newRow("rises") << QList<std::optional<double>>{4.0, 5.0} << 25.0;
        QTest::newRow("falls to 0") << QList<std::optional<double>>{4.0, 0.0} << -100.0;
    }
    void zeroStartChange()
    {
        QFETCH(QList<std::optional<double>>, prices);
        QFETCH(double, change);
        const QList<ChartDataDetails> points = pricesOf(prices);
        QCOMPARE(AssetChanges::change(points, QuicktradeChangeType::h24), change);
        QCOMPARE(AssetChanges::change(points, QuicktradeChangeType::d7), change);
    }

    // Each window starts at the first point in list order newer than its cut-off (points without a time are
    // passed over), or takes the whole list when none is newer; an out-of-order list is not searched as if sorted.
    void changeWindows_data()
    {
        QTest::addColumn<QList<std::optional<int>>>("hoursAgo");
        QTest::addColumn<double>("day");
        QTest::addColumn<double>("week");
        // Prices are 1, 2, 4, 8, ... in list order.
        QTest::newRow("sorted") << QList<std::optional<int>>{240, 100, 20, 1} << 100.0 << 300.0;
        QTest::newRow("all older than a week") << QList<std::optional<int>>{300, 250, 200} << 300.0 << 300.0;
        // No point is newer than 24 hours, so the day falls back to the whole list, 1 to 4, or 300
        // %. The week opens at 150 hours, price 2, and gives 100 %.
        QTest::newRow("week only") << QList<std::optional<int>>{300, 150, 30} << 300.0 << 100.0;
        QTest::newRow("a recent point first") << QList<std::optional<int>>{2, 200, 30, 1} << 700.0 << 700.0;
        // A binary search on time could land on the third point. Walking in list order, both
        // windows stop at the second one, 20 hours old with price 2, and end at 8, hence 300 %
        // twice.
        QTest::newRow("older after newer") << QList<std::optional<int>>{200, 20, 100, 1} << 300.0 << 300.0;
        // The timeless points still take up a price: the list reads 1, 2, 4, 8, 16. The day opens
        // at the last point and compares it with itself, giving 0 %; the week opens at the point
        // 100 hours old, 8 to 16, giving 100 %.
        QTest::newRow("times missing") << QList<std::optional<int>>{std::nullopt, 200, std::nullopt, 100, 10} << 0.0
                                       << 100.0;
        QTest::newRow("no times") << QList<std::optional<int>>{std::nullopt, std::nullopt} << 100.0 << 100.0;
    }
    void changeWindows()
    {
        QFETCH(QList<std::optional<int>>, hoursAgo);
        QFETCH(double, day);
        QFETCH(double, week);
        // This instant is passed to the calls explicitly and the point times are counted back from
        // it, so this test does not depend on the pinned clock.
        const QDateTime now = QDateTime(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC);
        QList<ChartDataDetails> points;
        for (qsizetype i = 0; i < hoursAgo.size(); ++i) {
            ChartDataDetails d;
            // Doubling prices make the result reveal the starting point: a window opening k points
            // before the end yields 2^k - 1 times 100 percent, so 1, 2 and 3 points give 100, 300
            // and 700 %.
            d.price = double(1 << i);
            if (hoursAgo.at(i))
                d.time = now.addSecs(-3600LL * *hoursAgo.at(i));
            points.append(d);
        }
        const qint64 nowMs = now.toMSecsSinceEpoch();
        QCOMPARE(AssetChanges::change(points, QuicktradeChangeType::h24, nowMs), day);
        QCOMPARE(AssetChanges::change(points, QuicktradeChangeType::d7, nowMs), week);
        // The combined call returns the day first and the week second, and must agree with the two
        // single calls.
        const std::array<double, 2> both = AssetChanges::changes(points, nowMs);
        QCOMPARE(both[0], day);
        QCOMPARE(both[1], week);
    }

    // The integer path of the change gives, bit for bit, the nearest double of the exact decimal ratio: on prices
    // of every scale and digit count, on starts and ends far apart in scale (the rational path), and on negatives.
    void changeIsTheExactRatio()
    {
        // The reference result: both prices become decimals, with a missing one read as 0, and
        // rounding to a double happens once, at the very end. When the division has no result, as
        // with a start of 0, the change is 0.
        const auto exact = [](std::optional<double> start, std::optional<double> end) {
            const Decimal s = NumberExtensions::toDecimal(start).value_or(Decimal{});
            const Decimal e = NumberExtensions::toDecimal(end).value_or(Decimal{});
            const std::optional<Decimal> ratio = (e - s).dividedBy(s);
            return ratio ? NumberExtensions::toNearestDouble(*ratio * Decimal(100)) : 0.0;
        };
        // Hand-picked edges: inexact decimal fractions, scales 40 powers of ten apart, a negative
        // start, equal prices, the largest and the smallest positive double, a tiny relative move,
        // and missing or zero ends. With a missing end the price falls to 0, which is -100 %.
        QList<std::pair<std::optional<double>, std::optional<double>>> cases{
            {0.1, 0.3},          {3.0, 1.0},
            {1e-20, 1e20},       {1e20, 1e-20},
            {-2.5, 7.25},        {64250.5, 0.52},
            {0.52, 0.52},        {1.7976931348623157e308, 1.0},
            {5e-324, 1.0},       {123456789.123, 123456789.124},
            {std::nullopt, 1.0}, {1.0, std::nullopt},
            {0.0, 1.0},          {-0.0, 1.0}};
        // A fixed seed makes the 20000 random cases the same on each run, so a failing pair can be
        // reproduced.
        QRandomGenerator random(45);
        for (int i = 0; i < 20000; ++i) {
            // A random count of digits at a random scale; the end near the start half of the time.
            const auto price = [&random] {
                // The first factor lies from 1 up to 10 and the power runs from 0 to 14, so
                // rounding leaves whole numbers of 1 to 16 digits. The next step shifts them by
                // -12 to 11 powers of ten.
                const double digits = std::round((1.0 + random.bounded(9.0)) * std::pow(10.0, random.bounded(0, 15)));
                return digits * std::pow(10.0, random.bounded(-12, 12));
            };
            const double start = price();
            // Odd rounds keep the end within about 10 % of the start, where the subtraction
            // cancels leading digits; even rounds draw an unrelated price.
            const double end = i % 2 == 0 ? price() : start * (0.9 + random.bounded(0.2));
            cases.append({start, end});
        }
        for (const auto& [start, end] : cases) {
            const double fast = AssetChanges::percent(start, end);
            const double reference = exact(start, end);
            // Comparing bytes is stricter than ==, as it also tells -0.0 from 0.0 and allows no
            // tolerance in the last bit. The message prints 17 digits, enough to identify a
            // double, and shows a missing price as -1.
            QVERIFY2(std::memcmp(&fast, &reference, sizeof fast) == 0,
                     qPrintable(QStringLiteral("%1 -> %2: %3, exactly %4")
                                    .arg(start.value_or(-1), 0, 'g', 17)
                                    .arg(end.value_or(-1), 0, 'g', 17)
                                    .arg(fast, 0, 'g', 17)
                                    .arg(reference, 0, 'g', 17)));
        }
    }

    void assetsFilters_data()
    {
        QTest::addColumn<int>("filter");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<int>("sort");
        // aaa +10 %, bbb -5 %, ccc starts at 0 (0 %), ddd +3 %, eee has an entry without points (0 %); fff has no
        // entry and leaves once the charts are in. Market caps: aaa 50, bbb 40, ccc 30, ddd none, eee 10.
        QTest::newRow("gainers") << int(AssetsFilterType::Gainers) << QString()
                                 << QStringList{"aaa", "ddd", "ccc", "eee"} << int(AssetsSortType::Ascending24h);
        QTest::newRow("losers") << int(AssetsFilterType::Losers) << QString() << QStringList{"bbb", "ccc", "eee"}
                                << int(AssetsSortType::Descending24h);
        // ddd has no market cap and drops out of this filter, although the unfiltered list keeps
        // it at the end. A sort of -1 means that no change-based sort is active.
        QTest::newRow("market cap") << int(AssetsFilterType::MarketCap) << QString()
                                    << QStringList{"aaa", "bbb", "ccc", "eee"} << -1;
        // ddd has no creation date and is placed ahead of the dated coins. The others follow from
        // newest to oldest: 2, 10, 40 and 50 days.
        QTest::newRow("new") << int(AssetsFilterType::NewAssets) << QString()
                             << QStringList{"ddd", "ccc", "eee", "bbb", "aaa"} << -1;
        QTest::newRow("search name") << int(AssetsFilterType::Gainers) << QStringLiteral("DELTA") << QStringList{"ddd"}
                                     << int(AssetsSortType::Ascending24h);
        QTest::newRow("search code") << int(AssetsFilterType::MarketCap) << QStringLiteral("Bb") << QStringList{"bbb"}
                                     << -1;
    }
    void assetsFilters()
    {
        QFETCH(int, filter);
        QFETCH(QString, search);
        QFETCH(QStringList, codes);
        QFETCH(int, sort);
        AssetsViewModel vm(assetsCatalogue());
        vm.start();
        // Initialisation may finish after start() returns, so the macro keeps the event loop
        // running until the view model reports that it is done.
        QTRY_VERIFY(vm.isInitialized());
        QAbstractItemModelTester tester(vm.rows(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Largest market cap first, with the coin that has none at the end. The fiat coin has the
        // largest cap of all, 1000, and is still absent because of its type.
        QCOMPARE(codesOf(vm.filteredSortedCoins()), (QStringList{"aaa", "bbb", "ccc", "eee", "fff", "ddd"}));
        vm.setChartDataList(assetEntries());
        // Narrowed to coins with charts, nothing sorted again.
        QCOMPARE(codesOf(vm.filteredSortedCoins()), (QStringList{"aaa", "bbb", "ccc", "eee", "ddd"}));
        vm.setSelectedFilter(static_cast<AssetsFilterType>(filter));
        vm.setSearchText(search);
        QCOMPARE(codesOf(vm.filteredSortedCoins()), codes);
        QCOMPARE(vm.sortTypeValue(), sort);
        QCOMPARE(vm.rows()->rowCount(), static_cast<int>(codes.size()));
    }

    // The 24-hour title: ascending, descending, ascending; from a 7-day sort it starts at ascending again.
    void assetsSortTaps()
    {
        AssetsViewModel vm(assetsCatalogue());
        vm.start();
        QTRY_VERIFY(vm.isInitialized());
        vm.setChartDataList(assetEntries());
        QSignalSpy changed(&vm, &BaseViewModel::changed);
        // The number is the tapped title: 0 for 24 hours, 1 for 7 days. The last tap would read
        // Descending24h if the model remembered the previous 24-hour direction across the 7-day
        // sort.
        const QList<std::pair<int, AssetsSortType>> taps{{0, AssetsSortType::Ascending24h},
                                                         {0, AssetsSortType::Descending24h},
                                                         {0, AssetsSortType::Ascending24h},
                                                         {1, AssetsSortType::Ascending7d},
                                                         {0, AssetsSortType::Ascending24h}};
        for (const auto& [period, sort] : taps) {
            vm.tapSortTitle(period);
            QCOMPARE(vm.sortType(), sort);
        }
        // One signal per tap, so a tap must not announce its new sort and its new order
        // separately.
        QCOMPARE(changed.count(), 5);
        QCOMPARE(codesOf(vm.filteredSortedCoins()).first(), QStringLiteral("aaa"));
        vm.setSelectedFilter(AssetsFilterType::Gainers);
        changed.clear();
        // Choosing the filter that is already set is silent, which spares the bound views a
        // pointless refresh. The counter was cleared because the first choice may have sent a
        // signal.
        vm.setSelectedFilter(AssetsFilterType::Gainers);
        QCOMPARE(changed.count(), 0);
        // The visible count is not reset by filtering.
        vm.increaseVisibleItemCount();
        vm.setSelectedFilter(AssetsFilterType::MarketCap);
        QCOMPARE(vm.visibleItemCount(), 20);
    }

    // Three or fewer entries: every card shows them all; more: gainers the first three, losers the last three
    // with the last first, new assets the three newest coins.
    void highlights()
    {
        AssetsViewModel vm(assetsCatalogue());
        vm.start();
        QTRY_VERIFY(vm.isInitialized());
        // Collects the codes of one card: 0 is gainers, 1 losers and 2 new assets. The card gives
        // codes in upper case even though most entries are written in lower case.
        const auto codes = [&vm](int type) {
            QStringList out;
            for (const QVariant& item : vm.highlightItems(type))
                out.append(item.toMap().value(QStringLiteral("code")).toString());
            return out;
        };
        QCOMPARE(vm.highlightItems(0).size(), 3); // placeholders before the charts
        QVERIFY(!vm.highlightItems(0).first().toMap().value(QStringLiteral("hasEntry")).toBool());
        QList<ChartEntry> few = assetEntries().mid(0, 3);
        vm.setChartDataList(few);
        for (int type = 0; type < 2; ++type)
            QCOMPARE(codes(type), (QStringList{"AAA", "BBB", "CCC"}));
        vm.setChartDataList(assetEntries());
        // The cards go by the order of the entries and not by their changes: BBB stands among the
        // gainers with -5 % because its entry is second in the list.
        QCOMPARE(codes(0), (QStringList{"AAA", "BBB", "CCC"}));
        QCOMPARE(codes(1), (QStringList{"EEE", "DDD", "CCC"}));
        // As with the new assets filter, the undated coin leads, followed by the ones created 2
        // and 10 days ago.
        QCOMPARE(codes(2), (QStringList{"DDD", "CCC", "EEE"}));
    }

    // The trend line takes 24 of 168 points, at round(i x n / 24).
    void trendPoints()
    {
        AssetsViewModel vm(assetsCatalogue());
        vm.start();
        QTRY_VERIFY(vm.isInitialized());
        QList<std::optional<double>> prices;
        // Each price equals its own position, so the trend values checked below tell which points
        // were picked.
        for (int i = 0; i < 168; ++i)
            prices.append(double(i));
        // AAA is the sole coin with an entry, so it is the one coin left in the list and occupies
        // row 0.
        vm.setChartDataList({{QStringLiteral("AAA"), pricesOf(prices)}});
        const QList<qreal> trend =
            vm.rows()->data(vm.rows()->index(0), AssetRowsModel::TrendRole).value<QList<qreal>>();
        QCOMPARE(trend.size(), 24);
        for (int i = 0; i < 24; ++i)
            QCOMPARE(trend.at(i), qreal(qRound(i * 168.0 / 24)));
        QCOMPARE(vm.rows()->data(vm.rows()->index(0), AssetRowsModel::PriceTextRole).toString(),
                 QStringLiteral("$167"));
    }

    void links_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("fromCoin");
        QTest::addColumn<bool>("fromHtml");
        QTest::newRow("https") << "https://example.org/coin" << true << true;
        QTest::newRow("http upper") << "HTTP://example.org" << true << true;
        // The two sources differ here alone: a mail address is accepted in HTML text but not in a
        // coin's own link fields. A web address needs a host in either case.
        QTest::newRow("mailto") << "mailto:team@example.org" << false << true;
        QTest::newRow("javascript") << "javascript:alert(1)" << false << false;
        QTest::newRow("file") << "file:///etc/passwd" << false << false;
        QTest::newRow("data") << "data:text/html,<b>x</b>" << false << false;
        QTest::newRow("custom") << "steam://run/1" << false << false;
        QTest::newRow("relative") << "/explorer/tx" << false << false;
        QTest::newRow("no host") << "https:///x" << false << false;
        QTest::newRow("empty") << "" << false << false;
    }
    void links()
    {
        QFETCH(QString, url);
        QFETCH(bool, fromCoin);
        QFETCH(bool, fromHtml);
        QCOMPARE(SummaryLinks::allowed(url, SummaryLinks::Source::coinMeta), fromCoin);
        QCOMPARE(SummaryLinks::allowed(url, SummaryLinks::Source::html), fromHtml);
        // Refused addresses are also passed to the opening call, which has to report false.
        // Accepted ones are left out, since opening them would be a real side effect of the test
        // run.
        if (!fromHtml)
            QVERIFY(!SummaryLinks::openHtmlLink(url));
    }

    // Paragraphs keep emphasis and web links; list items become bullets with their whole text; pictures, scripts
    // and links of other schemes leave nothing that could load or run.
    void htmlBlocks()
    {
        const QList<HtmlBlock> blocks = HtmlBlocks::parse(
            QStringLiteral("<p>Hold <b>1 &lt;BTC&gt;</b> <a href=\"https://ex.org/a\">here</a> or "
                           "<a href=\"javascript:alert(1)\">there</a><img src=\"https://tracker.example/p.png\"></p>"
                           "<script>alert('x')</script>"
                           "<ul><li>ID <i>verified</i></li><li><p>Phone</p><p>number</p></li></ul>"
                           "<p><a href=\"mailto:help@ex.org\">mail us</a></p>"));
        QStringList seen;
        for (const HtmlBlock& b : blocks)
            seen.append((b.kind == HtmlBlock::Kind::bullet ? QStringLiteral("* ") : QString()) + b.text);
        // The macro leaves the test when the count is off, so the element accesses below never run
        // past the end. The joined texts show what was parsed instead, with bullets marked by a
        // star.
        QVERIFY2(blocks.size() == 4, qPrintable(seen.join(QStringLiteral(" | "))));
        QCOMPARE(blocks.at(0).kind, HtmlBlock::Kind::paragraph);
        // The escaped angle brackets must stay escaped, or the text would turn into a tag when
        // shown as rich text. The refused link keeps its word "there" and loses its tag, and the
        // picture leaves nothing.
        QCOMPARE(blocks.at(0).text, QStringLiteral("Hold <b>1 &lt;BTC&gt;</b> <a href=\"https://ex.org/a\">here</a> "
                                                   "or there"));
        // Bullets are plain text: the italics go, and the two paragraphs of the second item are
        // joined by a space rather than becoming blocks of their own.
        QCOMPARE(blocks.at(1), (HtmlBlock{HtmlBlock::Kind::bullet, QStringLiteral("ID verified")}));
        QCOMPARE(blocks.at(2), (HtmlBlock{HtmlBlock::Kind::bullet, QStringLiteral("Phone number")}));
        QCOMPARE(blocks.at(3).text, QStringLiteral("<a href=\"mailto:help@ex.org\">mail us</a>"));
        QVERIFY(HtmlBlocks::parse(QString()).isEmpty());
    }

    // No tiers: the empty tier; tiers without an icon keep the action entries as placeholders but still show their
    // level picture; a tier unknown to the list keeps the question mark.
    void tierCards()
    {
        auto catalogue = std::make_shared<CatalogueStore>();
        auto account = std::make_shared<AccountStore>();
        TierCardsModel cards(catalogue, account);
        // Until the model is ready there is no tier to show at all, which differs from the empty
        // tier it gives once ready with no tiers in the catalogue: that one has hasTier set but no
        // name, id or image.
        QVERIFY(!cards.currentTier().value(QStringLiteral("hasTier")).toBool());
        cards.setReady(true);
        QVariantMap tier = cards.currentTier();
        QVERIFY(tier.value(QStringLiteral("hasTier")).toBool());
        QCOMPARE(tier.value(QStringLiteral("name")).toString(), QString());
        QVERIFY(!tier.value(QStringLiteral("hasId")).toBool());
        QCOMPARE(tier.value(QStringLiteral("image")).toString(), QString());

        GetTiersResponse tiers;
        Tier one;
        one.id = 1;
        one.name = QStringLiteral("Basic");
        // The two tiers differ in whether the icon field is set. The first leaves it unset and the
        // second sets it, and hasIconField reports exactly this difference.
        Tier two;
        two.id = 2;
        two.name = QStringLiteral("Pro");
        two.icon = QStringLiteral("");
        tiers.tiers = {one, two};
        catalogue->setTiers(tiers);
        tier = cards.currentTier();
        // Nothing was set on the account store, yet the current tier is the one with id 1 as soon
        // as the catalogue has tiers.
        QCOMPARE(tier.value(QStringLiteral("name")).toString(), QStringLiteral("Basic"));
        QVERIFY(!tier.value(QStringLiteral("hasIconField")).toBool());
        QVERIFY(tier.value(QStringLiteral("image")).toString().contains(QStringLiteral("level-1")));
        QVERIFY(cards.toMap(two).value(QStringLiteral("hasIconField")).toBool());
        // Id 9 is not among the tiers in the catalogue, so no level can be worked out for it and
        // the image stays empty.
        Tier stranger;
        stranger.id = 9;
        QCOMPARE(cards.toMap(stranger).value(QStringLiteral("image")).toString(), QString());
    }

    void coinInfo_data()
    {
        QTest::addColumn<QString>("coin");
        QTest::addColumn<QString>("pair");
        QTest::addColumn<bool>("basePair");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("placeholder");
        QTest::addColumn<bool>("quickTrade");
        QTest::addColumn<bool>("description");
        // usdt quotes btc-usdt before it is the base of usdt-irt: the first pair holding it is btc-usdt; the network
        // entry ton-usdt names it too.
        QTest::newRow("quote first") << "usdt"
                                     << "btc-usdt" << true << "TRADE_ASSET_INFO"
                                     << "BTC/USDT" << true << true;
        // doge is in no pair and no quick-trade entry, so the placeholder falls back to the coin's
        // own code and the label to the quick-trade key.
        QTest::newRow("no pair, no entry") << "doge"
                                           << "" << false << "QUICKTRADE_ASSET_INFO"
                                           << "DOGE" << false << false;
        // The network entry enables quick trade for ton but is not a pair, so the pair code stays
        // empty and the label is the same as for doge.
        QTest::newRow("network entry") << "ton"
                                       << "" << false << "QUICKTRADE_ASSET_INFO"
                                       << "TON" << true << false;
    }
    void coinInfo()
    {
        QFETCH(QString, coin);
        QFETCH(QString, pair);
        QFETCH(bool, basePair);
        QFETCH(QString, label);
        QFETCH(QString, placeholder);
        QFETCH(bool, quickTrade);
        QFETCH(bool, description);
        GetConstantsResponse constants;
        for (const char* code : {"btc", "usdt", "irt", "doge", "ton"})
            constants.coins.append(coinOf(QString::fromLatin1(code), QString::fromLatin1(code).toUpper()));
        // The positions follow the code list above: 1 is usdt and 3 is doge. The literal text
        // "NULL" has to count as no description, just like ton's unset one.
        constants.coins[1].description = QStringLiteral("<p>A dollar</p>");
        constants.coins[3].description = QStringLiteral("NULL");
        constants.pairs = {pairOf(1, "btc", "usdt"), pairOf(2, "usdt", "irt")};
        QuickTradeItem item;
        item.type = QStringLiteral("NETWORK");
        item.symbol = QStringLiteral("ton-usdt");
        constants.quicktrade = {item};
        auto catalogue = std::make_shared<CatalogueStore>();
        catalogue->setConstants(constants);
        CoinInfoModel model(catalogue);
        model.setCoinCode(coin);
        QCOMPARE(model.coinPairCode(), pair);
        QCOMPARE(model.hasBasePair(), basePair);
        QCOMPARE(model.tradeLabelKey(), label);
        QCOMPARE(model.tradePlaceholder(), placeholder);
        QCOMPARE(model.tradesByQuickTrade(), quickTrade);
        QCOMPARE(model.hasDescription(), description);
        // Without account data the balance reads 0, followed by the coin code in upper case.
        QCOMPARE(model.balanceText(), QStringLiteral("0 ") + coin.toUpper());
    }

private:
    // Reduces coins to their codes, so a failed comparison prints readable lists; a coin without a
    // code shows up as an empty entry.
    static QStringList codesOf(const QList<ConstantCoin>& coins)
    {
        QStringList out;
        for (const ConstantCoin& c : coins)
            out.append(c.code.value_or(QString()));
        return out;
    }

    // The coins are listed by falling market cap except for ddd, which has none. Creation dates
    // follow a different order, so the market cap and new assets filters cannot pass by accident
    // with the same result.
    std::shared_ptr<CatalogueStore> assetsCatalogue() const
    {
        GetConstantsResponse constants;
        constants.coins = {
            coinOf("aaa", "Alpha", 50, m_now.addDays(-50)),  coinOf("bbb", "Bravo", 40, m_now.addDays(-40)),
            coinOf("ccc", "Charlie", 30, m_now.addDays(-2)), coinOf("ddd", "Delta", std::nullopt),
            coinOf("eee", "Echo", 10, m_now.addDays(-10)),   coinOf("fff", "Foxtrot", 5, m_now.addDays(-60))};
        // The fiat coin gets by far the largest cap, so it would head the list at once if the view
        // model did not leave it out.
        ConstantCoin fiat = coinOf("usd", "Dollar", 1000);
        fiat.type = QStringLiteral("fiat");
        constants.coins.append(fiat);
        auto store = std::make_shared<CatalogueStore>();
        store->setConstants(constants);
        return store;
    }
    // The first entry is in upper case while its coin is "aaa", so entries must be matched
    // regardless of case. eee has an entry without points and stays in the list at 0 %; fff has no
    // entry and is dropped.
    QList<ChartEntry> assetEntries() const
    {
        return {{QStringLiteral("AAA"), pricesOf({10.0, 11.0})},
                {QStringLiteral("bbb"), pricesOf({20.0, 19.0})},
                {QStringLiteral("ccc"), pricesOf({0.0, 3.0})},
                {QStringLiteral("ddd"), pricesOf({100.0, 103.0})},
                {QStringLiteral("eee"), {}}};
    }
};

// The test class uses Q_OBJECT inside a .cpp, so the generated moc code has to be included after
// the class, where its full definition is visible.
MIRVEX_TEST(TestSummaryMarkets)
#include "tst_summary_markets.moc"
