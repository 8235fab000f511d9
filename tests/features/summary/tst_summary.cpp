/*
 * Tests the summary feature from parsed chart answers up to drawn QML cells. Many tests build a
 * SummaryViewModel over a scripted chart service and a counted price source, fetch through it, and
 * compare its day and week sets with what charts, week stats or the allocation show. Time comes
 * from m_now through the replaced Clock, so a test ages a stamp by moving m_now before it fetches
 * again. Slots ending in _data fill the table for the slot of the same name. Tests that set up
 * process-wide objects such as the locator or the box store also take them down at their end.
 */
#include "core/network/async_result.h"
#include "core/network/fakes.h"
#include "core/widgets/widget_fixture.h"

#include "core/base/clock.h"
#include "core/managers/storage/box_store.h"
#include "core/managers/storage/string_cache_manager.h"
#include "core/providers/provider_list.h"
#include "core/widgets/flash/flash_fill.h"
#include "features/home/store/catalogue_store.h"
#include "features/home/stream/home_stream_view_model.h"
#include "features/summary/model/chart_records.h"
#include "features/summary/model/pair_chart_data.h"
#include "features/summary/model/wallet_allocation.h"
#include "features/summary/service/summary_service.h"
#include "features/summary/view/components/allocation_ring.h"
#include "features/summary/view/components/pair_chart.h"
#include "features/summary/view/components/sign_in_prompt.h"
#include "features/summary/view/components/summary_cells.h"
#include "features/summary/view/components/wallet_allocation_model.h"
#include "features/summary/view/components/week_chart_stats.h"
#include "features/summary/view_model/summary_coins.h"
#include "features/summary/view_model/summary_view_model.h"
#include "features/wallet/model/card_frame_rules.h"
#include "find_item.h"
#include "screen_grabber.h"
#include "sim_test_session.h"
#include "test_base.h"
#include "test_registry.h"

#include <QEasingCurve>
#include <QPropertyAnimation>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

using namespace mirvex;
using namespace mirvex::test;
using namespace std::chrono_literals;

namespace {

// Answers from a script; records each call's arguments.
class FakeSummaryService : public ISummaryService
{
public:
    struct Call
    {
        std::optional<std::chrono::seconds> durationAgo;
        std::optional<QString> resolution;
    };
    // The length matters twice: tests compare it to see whether the view model asked the service
    // at all, and getCharts() derives the candle's close from it.
    QList<Call> calls;
    bool fail = false;
    // When set, the week's answer: these candles for "week-usdt".
    json::array weekCandles;
    // The answer's one pair, named after the set asked for.
    QCoro::Task<ResponseModel<GetChartsResponse>> getCharts(std::optional<std::chrono::seconds> durationAgo,
                                                            std::optional<QString> resolution) override
    {
        // Recorded before the failure branch, so a failed request counts as a call too; the reuse
        // tests depend on that.
        calls.append({durationAgo, resolution});
        if (fail)
            co_return ResponseModel<GetChartsResponse>::failure(ErrorModel(nullptr, QStringLiteral("down")));
        // Applies to requests with a duration only. A day request falls through to the generated
        // candle even when weekCandles is filled.
        if (durationAgo && !weekCandles.empty())
            co_return ResponseModel<GetChartsResponse>::success(
                GetChartsResponse::fromJson(json::object{{"week-usdt", weekCandles}}));
        // The presence of a duration is what tells the two sets apart, so a test can read from the
        // pair name which request an answer belongs to.
        const QString name = durationAgo ? QStringLiteral("week-usdt") : QStringLiteral("day-usdt");
        // The close is the number of calls so far: 1.0 in the first answer, 2.0 in the second. A
        // repeated request therefore brings different candles, while a test that fetches once can
        // expect exactly 1.0.
        json::object candle{{"close", 1.0 * static_cast<double>(calls.size())}};
        json::object answer;
        answer[name.toStdString()] = json::array{candle};
        co_return ResponseModel<GetChartsResponse>::success(GetChartsResponse::fromJson(answer));
    }
};

// Builds a candle with just these three fields set. An open left out stays empty, which makes
// PairChartData take the average close as its baseline.
PairGraphInfo candle(std::optional<double> close, std::optional<double> open = std::nullopt,
                     const QString& symbol = QStringLiteral("btc-usdt"))
{
    PairGraphInfo c;
    c.close = close;
    c.open = open;
    c.symbol = symbol;
    return c;
}

// Names the coins c0, c1 and so on by position. A test that expects "C1" in a title means the
// second number of its list.
QList<SinglePriceResponse> values(const QList<double>& numbers)
{
    QList<SinglePriceResponse> out;
    for (qsizetype i = 0; i < numbers.size(); ++i)
        out.append({QStringLiteral("c%1").arg(i), numbers.at(i)});
    return out;
}

// Records where the page stack was cut back to.
class RecordingNavigation : public FakeNavigation
{
public:
    // Notes the path and cuts nothing back, so the order of the calls can be compared afterwards.
    bool popUntil(const ScreenConfig& config) override
    {
        popped << config.path;
        return false;
    }
    QStringList popped;
};

} // namespace

// The summary's chart data, its view model and the small shared cells of the markets and wallet screens.
class TestSummary : public TestBase
{
    Q_OBJECT

    SimTestSession m_s;
    // Belongs to the view model that makeVm() built last and is empty before that, so a test sets
    // fail or weekCandles after calling makeVm().
    std::shared_ptr<FakeSummaryService> m_fake;
    // Tests move this forward relative to its present value and init() does not set it back. A new
    // test should add to it as well and not expect the starting second.
    QDateTime m_now = QDateTime::fromSecsSinceEpoch(1765000000, Qt::UTC);
    // Counts each call of the price source, also those answered with nothing.
    int m_priceCalls = 0;
    // The price source answers nothing, as before a stored session's catalogue has loaded.
    bool m_noPrices = false;

    // Every call makes a new service with no recorded calls and a new view model with no stamps,
    // so one test can't be answered from the charts of another.
    std::unique_ptr<SummaryViewModel> makeVm()
    {
        m_fake = std::make_shared<FakeSummaryService>();
        SummaryViewModel::Dependencies deps;
        deps.service = m_fake;
        // The source looks at m_noPrices each time it is called. A test can therefore switch
        // prices on or off after the view model is built and see it at the next fetch.
        deps.prices = [this]() -> QCoro::Task<std::optional<QList<SinglePriceResponse>>> {
            ++m_priceCalls;
            if (m_noPrices)
                co_return std::nullopt;
            // The same one-coin list each time, so a second successful price fetch brings nothing
            // new and pricesChanged stays silent.
            co_return QList<SinglePriceResponse>{{QStringLiteral("BTC"), 50000}};
        };
        // Tier 1 is the only one there is: subScreens() selects 1 as the known tier and 7 as the
        // unknown one.
        Tier one;
        one.id = 1;
        one.name = QStringLiteral("Basic");
        deps.tiers = [one] { return QList<Tier>{one}; };
        return std::make_unique<SummaryViewModel>(std::move(deps));
    }
    void fetch(SummaryViewModel& vm, bool week)
    {
        // 604800 s is 7 × 86400, a week, and goes with 4-hour candles; the call without arguments
        // asks for the day. The returned list is dropped here, because the callers look at the
        // view model's own sets and signals.
        MIRVEX_AWAIT(r,
                     week ? vm.getCharts(std::chrono::seconds(604800), false, QStringLiteral("4h")) : vm.getCharts());
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestBase::initTestCase();
        // The session starts once for the whole class. If this fails, Qt Test runs none of the
        // test functions, so they need not check it again.
        QVERIFY(m_s.start());
    }
    void init()
    {
        TestBase::init();
        m_priceCalls = 0;
        m_noPrices = false;
        // The function reads m_now at each call, so assigning m_now is enough to move time for the
        // view model and the service; the clock need not be set again.
        Clock::setNow([this] { return m_now; });
    }
    void cleanup()
    {
        // The function set in init() holds a pointer to this object, so it is taken out of the
        // process-wide clock before the next test class can run with it.
        Clock::setNow({});
        ProviderList::instance().clear();
        TestBase::cleanup();
    }

    // The answer's keys in order, their candles leniently read; the index finds a pair in any case.
    void chartsAnswer()
    {
        // Each odd value stands for one kind of leniency: a close written as a string, a close
        // that is no number, an array element that is no object, and a pair whose value is null or
        // an object where an array belongs.
        const json::value answer = json::parse(R"({"btc-usdt":[{"time":"2026-12-01T10:00:00.000Z","close":"123.5",
            "high":125,"low":120,"open":121,"volume":3,"symbol":"btc-usdt"},{"close":"abc"},7],
            "eth-usdt":[{"close":2}],"xrp-usdt":null,"ada-usdt":{"close":1}})");
        const GetChartsResponse r = GetChartsResponse::fromJson(answer.as_object());
        // The null and the object still count as pairs, with empty candle lists. Were they
        // dropped, the rows would no longer line up with the answer's keys.
        QCOMPARE(r.pairCharts.size(), 4);
        QCOMPARE(r.pairCharts.at(0).pairName, QStringLiteral("btc-usdt"));
        QCOMPARE(r.pairCharts.at(1).pairName, QStringLiteral("eth-usdt"));
        const QList<PairGraphInfo>& btc = r.pairCharts.at(0).candles;
        QCOMPARE(btc.size(), 2); // the element that is no object is left out
        QCOMPARE(btc.at(0).close, std::optional<double>(123.5));
        QCOMPARE(btc.at(0).time, std::optional<QDateTime>(QDateTime(QDate(2026, 12, 1), QTime(10, 0), Qt::UTC)));
        // "abc" leaves the close unset but keeps the candle. A 0 in its place would look like a
        // real price and pull a chart's range down to it.
        QVERIFY(!btc.at(1).close);
        QVERIFY(r.pairCharts.at(2).candles.isEmpty());
        QVERIFY(r.pairCharts.at(3).candles.isEmpty());
        QVERIFY(!r.storedDate);
        // Rows count from 0, so the second key is row 1, and -1 means the pair is not in the
        // answer.
        QCOMPARE(r.index.rowOf(QStringLiteral("ETH-USDT")), 1);
        QCOMPARE(r.index.rowOf(QStringLiteral("dot-usdt")), -1);

        // A known pair gives its candles whatever the case of the name. No name and an unknown
        // name both give an empty result, which a caller must check before it dereferences.
        QCOMPARE(ChartListExtensions::extractPairInfo(r.pairCharts, QStringLiteral("BTC-USDT"))->size(), 2);
        QVERIFY(!ChartListExtensions::extractPairInfo(r.pairCharts, std::nullopt));
        QVERIFY(!ChartListExtensions::extractPairInfo(r.pairCharts, QStringLiteral("dot-usdt")));
    }

    void pairCode_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("present");
        QTest::addColumn<QString>("label");
        QTest::newRow("pair") << "btc-usdt" << true << "BTC/USDT:";
        // The first dash becomes the slash and the later one stays: "eth-btc-x" splits into "ETH"
        // and "BTC-X", and the colon closes the label.
        QTest::newRow("first dash only") << "eth-btc-x" << true << "ETH/BTC-X:";
        QTest::newRow("no dash") << "ethbtc" << true << "NOT FOUND";
        // With present set to false the code column is not used; the slot passes no value at all.
        QTest::newRow("none") << "" << false << "NOT FOUND";
    }
    void pairCode()
    {
        QFETCH(QString, code);
        QFETCH(bool, present);
        QFETCH(QString, label);
        QCOMPARE(ConstantHelpers::pairCode(present ? std::optional<QString>(code) : std::nullopt), label);
    }

    // Both request shapes against the exchange: the query, no token, every pair with its candles, decoded on a
    // worker.
    void chartsRequest_data()
    {
        QTest::addColumn<bool>("week");
        QTest::addColumn<QString>("resolution");
        QTest::addColumn<qint64>("span");
        // The day row passes neither span nor resolution, so the expected 1h and 24 × 3600 = 86400
        // s are the service's own defaults.
        QTest::newRow("24 hours") << false << "1h" << qint64(86400);
        QTest::newRow("7 days") << true << "4h" << qint64(604800);
    }
    void chartsRequest()
    {
        QFETCH(bool, week);
        QFETCH(QString, resolution);
        QFETCH(qint64, span);
        QVERIFY(m_s.begin(storeDir(), QStringLiteral("APP_NAME=Mirvex\n")));
        // A token is stored on purpose. Without one, the missing authorization header checked
        // below would prove nothing; with one, it shows that the charts request leaves the token
        // out.
        QVERIFY(m_s.storeToken(QStringLiteral("t-summary")));
        SummaryService service(m_s.network);
        MIRVEX_AWAIT(r, week ? service.getCharts(std::chrono::seconds(604800), QStringLiteral("4h"))
                             : service.getCharts(std::nullopt, std::nullopt));
        QVERIFY(!r->value->error());
        const json::object call = m_s.sim.lastCall(QStringLiteral("/api/v2/charts"));
        const QUrlQuery query(QString::fromStdString(std::string(call.at("query").as_string())));
        QCOMPARE(query.queryItemValue(QStringLiteral("resolution")), resolution);
        const qint64 to = query.queryItemValue(QStringLiteral("to")).toLongLong();
        // The window ends at the replaced clock's second and starts the row's span before it. For
        // the week, "from" is m_now minus 604800.
        QCOMPARE(to, m_now.toSecsSinceEpoch());
        QCOMPARE(to - query.queryItemValue(QStringLiteral("from")).toLongLong(), span);
        QVERIFY(!call.at("headers").as_object().contains("authorization"));

        // The expected pairs come from the same simulated exchange, so the test follows its data:
        // the same number of pairs, and the first key first. The candle count checked below is 24
        // for both rows, whatever the span.
        const json::value constants =
            json::parse(m_s.sim.request("GET", QStringLiteral("/api/v2/constants")).toStdString());
        const auto& pairs = constants.at("pairs").as_object();
        const GetChartsResponse& data = *r->value->data();
        QCOMPARE(data.pairCharts.size(), static_cast<qsizetype>(pairs.size()));
        QCOMPARE(data.pairCharts.first().pairName, QString::fromStdString(std::string(pairs.begin()->key())));
        QCOMPARE(data.pairCharts.first().candles.size(), 24);
        // The first half is needed because a null thread also differs from the current one, so the
        // comparison alone would pass if no decode had been noted.
        QVERIFY(service.lastDecodeThread() && service.lastDecodeThread() != QThread::currentThread());
        m_s.end();
    }

    // One stamp per set: 59 s reuses, 60 s asks again; a set's stamp never answers for the other set; a
    // failure stamps too.
    void chartReuse_data()
    {
        QTest::addColumn<bool>("firstWeek");
        QTest::addColumn<bool>("failFirst");
        QTest::addColumn<bool>("secondWeek");
        QTest::addColumn<int>("after");
        QTest::addColumn<bool>("asks");
        // The border lies at 60 s: a stamp 59 s old still answers from the set, and one exactly 60
        // s old sends a new request.
        QTest::newRow("24 h, 59 s") << false << false << false << 59 << false;
        QTest::newRow("24 h, 60 s") << false << false << false << 60 << true;
        QTest::newRow("7 days, 59 s") << true << false << true << 59 << false;
        QTest::newRow("7 days, 60 s") << true << false << true << 60 << true;
        // 10 s is well inside the reuse time, so only separate stamps explain a second request
        // here. With one shared stamp the week's caller would get the day's candles.
        QTest::newRow("7 days 10 s after 24 h") << false << false << true << 10 << true;
        QTest::newRow("24 h 10 s after 7 days") << true << false << false << 10 << true;
        QTest::newRow("failed 24 h, 59 s") << false << true << false << 59 << false;
        QTest::newRow("failed 24 h, 60 s") << false << true << false << 60 << true;
    }
    void chartReuse()
    {
        QFETCH(bool, firstWeek);
        QFETCH(bool, failFirst);
        QFETCH(bool, secondWeek);
        QFETCH(int, after);
        QFETCH(bool, asks);
        auto vm = makeVm();
        m_fake->fail = failFirst;
        fetch(*vm, firstWeek);
        QCOMPARE(m_fake->calls.size(), 1);
        // Cleared so that a second request, where the row expects one, succeeds. In the row
        // "failed 24 h, 60 s" the set is filled by this second answer.
        m_fake->fail = false;
        m_now = m_now.addSecs(after);
        MIRVEX_AWAIT(r, secondWeek ? vm->getCharts(std::chrono::seconds(604800), false, QStringLiteral("4h"))
                                   : vm->getCharts());
        QCOMPARE(m_fake->calls.size(), asks ? 2 : 1);
        // The answer is always the set asked for.
        const ChartSet& asked = secondWeek ? vm->customCharts() : vm->charts();
        QCOMPARE(*r->value, asked.charts);
        // In the row "failed 24 h, 59 s" the set was never filled and no second request goes out,
        // so the right answer is an empty list and there is no pair name to check.
        if (!r->value->isEmpty())
            QCOMPARE(r->value->first().pairName, secondWeek ? QStringLiteral("week-usdt") : QStringLiteral("day-usdt"));
        // When the two fetches ask for different sets, the first set must still hold its one pair:
        // the second answer goes into its own set and overwrites nothing.
        if (secondWeek != firstWeek)
            QCOMPARE((firstWeek ? vm->customCharts() : vm->charts()).charts.size(), failFirst ? 0 : 1);
    }

    // The first answer, failed or not, marks the charts loaded and takes the price list; a failure keeps the set.
    void failureKeepsTheSet()
    {
        auto vm = makeVm();
        fetch(*vm, false);
        QCOMPARE(vm->charts().charts.size(), 1);
        QVERIFY(vm->chartsLoaded());
        // Exactly enough to make the first stamp too old. Any sooner, the second fetch would be
        // answered from the set and would not reach the failing service.
        m_now = m_now.addSecs(60);
        m_fake->fail = true;
        QSignalSpy changed(vm.get(), &SummaryViewModel::changed);
        fetch(*vm, false);
        QCOMPARE(vm->charts().charts.size(), 1);
        // One price call for each fetch so far: the price list is asked for also when the charts
        // request fails.
        QCOMPARE(m_priceCalls, 2);
        QCOMPARE(vm->prices()->first().coin, QStringLiteral("BTC"));
        QCOMPARE(changed.size(), 1);
        // The 7-day fetch does not notify.
        changed.clear();
        // m_fake->fail is still set, so this is a failing 7-day fetch.
        // pricesOfAQuietFetchReachTheAllocation() checks that a successful one is just as quiet.
        fetch(*vm, true);
        QCOMPARE(changed.size(), 0);
    }

    // Sub-screens and their back stack.
    void subScreens()
    {
        auto vm = makeVm();
        // goBack on main with an empty stack opens assets, and the stack is empty again.
        vm->setSummaryScreenType(SummaryScreenTypes::Assets);
        // Leaving main pushes it, so the stack is [Main]. The first goBack() pops it and shows
        // main with an empty stack; the second finds nothing to pop and opens assets without
        // pushing main.
        QCOMPARE(vm->screenTypeStack(), QList<SummaryScreenTypes>{SummaryScreenTypes::Main});
        vm->goBack();
        QCOMPARE(vm->summaryScreenType(), SummaryScreenTypes::Main);
        QVERIFY(vm->screenTypeStack().isEmpty());
        QSignalSpy scroll(vm.get(), &SummaryViewModel::scrollToSummary);
        vm->goBack();
        QCOMPARE(vm->summaryScreenType(), SummaryScreenTypes::Assets);
        QVERIFY(vm->screenTypeStack().isEmpty());
        // The spy was made between the two goBack() calls, so the one signal comes from the step
        // that found the stack empty.
        QCOMPARE(scroll.size(), 1);

        // Switching to the current sub-screen changes nothing.
        vm->increaseMarketLength();
        QSignalSpy changed(vm.get(), &SummaryViewModel::changed);
        vm->setSummaryScreenType(SummaryScreenTypes::Assets);
        // The earlier increase took the length from 10 to 20. It survives here because the screen
        // did not change; the real switch to main further down brings it back to 10.
        QCOMPARE(vm->marketLength(), 20);
        QCOMPARE(changed.size(), 0);

        // The coin stays for the fees pane and goes for the others.
        ConstantCoin btc;
        btc.code = QStringLiteral("btc");
        vm->setSelectedCoinInfo(nullptr, btc);
        // Choosing a coin from assets also opens the coin's pane, so no separate call to switch
        // the screen is needed.
        QCOMPARE(vm->summaryScreenType(), SummaryScreenTypes::CoinInfo);
        vm->setSummaryScreenType(SummaryScreenTypes::FeesLimits);
        QCOMPARE(vm->selectedCoinCode(), QStringLiteral("btc"));
        changed.clear();
        // Choosing the same coin again while its fees pane is open must not throw the user back to
        // the coin pane, and as nothing changes, no signal is sent.
        vm->setSelectedCoinInfo(nullptr, btc);
        QCOMPARE(vm->summaryScreenType(), SummaryScreenTypes::FeesLimits);
        QCOMPARE(changed.size(), 0);
        vm->setSummaryScreenType(SummaryScreenTypes::Assets);
        QVERIFY(!vm->selectedCoin());

        // Sorting cycles and a switch forgets it.
        QList<int> states;
        for (int i = 0; i < 3; ++i) {
            vm->setSortDescending();
            states << vm->sortState();
        }
        // Sorting starts unset at -1. The first press gives 1, the second 0, the third 1 again:
        // pressing goes back and forth between two states, and the switch of screen is what
        // restores -1.
        QCOMPARE(states, (QList<int>{1, 0, 1}));
        vm->setSummaryScreenType(SummaryScreenTypes::Main);
        QCOMPARE(vm->sortState(), -1);
        QCOMPARE(vm->marketLength(), 10);

        // Tiers: a none id changes nothing; an unknown one neither.
        changed.clear();
        vm->selectTier(std::nullopt);
        vm->selectTier(7);
        QCOMPARE(changed.size(), 0);
        vm->selectTier(1);
        QCOMPARE(vm->tier().name, std::optional<QString>(QStringLiteral("Basic")));
        QVERIFY(!vm->accountLevelIcon(std::nullopt));
        QVERIFY(vm->accountLevelIcon(1));

        // The touched slice notifies only on a change.
        QSignalSpy touched(vm.get(), &SummaryViewModel::touchedIndexChanged);
        // The index starts at 0, so the first call is no change, the move to 2 sends the one
        // signal, and setting 2 again is silent.
        vm->setTouchedIndex(0);
        vm->setTouchedIndex(2);
        vm->setTouchedIndex(2);
        QCOMPARE(touched.size(), 1);
    }

    // What a mini chart draws: range, baseline, the fade-in and the placeholder.
    void pairChartData_data()
    {
        QTest::addColumn<QList<double>>("closes");
        QTest::addColumn<double>("open");
        QTest::addColumn<int>("points");
        QTest::addColumn<double>("minY");
        QTest::addColumn<double>("maxY");
        QTest::addColumn<double>("baseline");
        QTest::addColumn<QStringList>("sides");
        QTest::addColumn<QList<double>>("alphas");
        // The open of 11 is the baseline: 10 and 9 lie below it and take the sell colour, 12 lies
        // above and takes the buy colour. The range comes from the closes alone, 9 to 12.
        QTest::newRow("10 12 9, open 11") << QList<double>{10, 12, 9} << 11.0 << 3 << 9.0 << 12.0 << 11.0
                                          << QStringList{"sell", "buy", "sell"} << QList<double>{0.1, 0.4, 1};
        // An open of -1 stands for "none" in this table. With no close at all the chart gets a
        // placeholder of 100 points in the range 0 to 1, with its baseline in the middle.
        QTest::newRow("no candles") << QList<double>{} << -1.0 << 100 << 0.0 << 1.0 << 0.5 << QStringList{"buy", "buy"}
                                    << QList<double>{0.1, 0.1};
        // Without an open the baseline is the average close, (1 + 2 + 6) / 3 = 3, so 1 and 2 are
        // on the sell side and 6 on the buy side.
        QTest::newRow("no open: average") << QList<double>{1, 2, 6} << -1.0 << 3 << 1.0 << 6.0 << 3.0
                                          << QStringList{"sell", "sell", "buy"} << QList<double>{0.1, 0.4, 1};
    }
    void pairChartData()
    {
        QFETCH(QList<double>, closes);
        QFETCH(double, open);
        QFETCH(int, points);
        QFETCH(double, minY);
        QFETCH(double, maxY);
        QFETCH(double, baseline);
        QFETCH(QStringList, sides);
        QFETCH(QList<double>, alphas);
        QList<PairGraphInfo> candles;
        // The open is put on the first candle only, as that is the one the baseline is taken from.
        for (qsizetype i = 0; i < closes.size(); ++i)
            candles << candle(closes.at(i), i == 0 && open >= 0 ? std::optional<double>(open) : std::nullopt);
        candles << candle(std::nullopt); // a candle without a close is skipped
        const PairChartData d = PairChartData::fromCandles(candles);
        QCOMPARE(d.closes.size(), points);
        QCOMPARE(d.minY, minY);
        QCOMPARE(d.maxY, maxY);
        QCOMPARE(d.baseline, baseline);
        const QColor buy(0, 200, 0);
        const QColor sell(200, 0, 0);
        const QList<QColor> colors = d.colors(buy, sell);
        QCOMPARE(colors.size(), points);
        // Runs over the expected sides, not over the points: the placeholder row lists two, so
        // just the first two of its 100 points are compared here.
        for (qsizetype i = 0; i < sides.size(); ++i) {
            // rgb() reports every colour as opaque, so the side is compared without the fade, and
            // the fade gets its own check with a small tolerance.
            QCOMPARE(colors.at(i).rgb(), (sides.at(i) == QLatin1String("buy") ? buy : sell).rgb());
            QVERIFY2(qAbs(colors.at(i).alphaF() - alphas.at(i)) < 0.01, qPrintable(QString::number(i)));
        }
        if (points == 100) {
            // b = 90: the 90th point and on are opaque.
            QCOMPARE(colors.at(89).alphaF() < 1, true);
            QCOMPARE(colors.at(90).alphaF(), 1.0f);
        }
    }

    // A single candle is padded with a random colour; x runs to the number of points.
    void singleCandle()
    {
        const PairChartData d = PairChartData::fromCandles({candle(5, 4)});
        // The third argument replaces the random source, which makes the padded colour
        // predictable.
        const QList<QColor> colors = d.colors(Qt::green, Qt::red, [] { return quint32(0x123456); });
        QCOMPARE(colors.size(), 2);
        // rgb() sets the top byte to full opacity, so it is masked away before the comparison with
        // the 24-bit number.
        QCOMPARE(colors.at(1).rgb() & 0xFFFFFF, 0x123456u);
        QCOMPARE(colors.at(1).alphaF(), 0.85f);
    }

    // The chart item finds its pair through the set's index and does no work for an equal candle list.
    void pairChartItem()
    {
        auto vm = makeVm();
        PairChart chart;
        chart.setSummary(vm.get());
        chart.setPairName(QStringLiteral("DAY-USDT"));
        // Setting the summary and then the pair name has cost one calculation. Nothing is fetched
        // yet, so the result is the placeholder.
        QCOMPARE(chart.calculations(), 1);
        QVERIFY(chart.data().placeholder);
        fetch(*vm, false);
        // The arrival of the pair's candles is the second calculation. The item asked for
        // "DAY-USDT" and the answer says "day-usdt", so the lookup must ignore case.
        QCOMPARE(chart.calculations(), 2);
        QCOMPARE(chart.data().closes, QList<double>{1.0});
        Q_EMIT vm->chartsChanged(); // the same candles again
        chart.setCandles(vm->charts().find(QStringLiteral("day-usdt")) ? *vm->charts().find(QStringLiteral("day-usdt"))
                                                                       : QList<PairGraphInfo>{});
        QCOMPARE(chart.calculations(), 2);
        // The trading view reads the custom set.
        chart.setTradingView(true);
        // The source changes, so the item has to calculate again. Only the day's set was fetched,
        // which leaves the custom set empty and brings the placeholder back.
        QCOMPARE(chart.calculations(), 3);
        QVERIFY(chart.data().placeholder);
    }

    // Made from QML with all its properties, a chart works its data out once, when they are all set; a small chart
    // holds no scale-in animation, so a list making many of them makes none.
    void pairChartFromQml()
    {
        auto vm = makeVm();
        // Fetched before the item exists, so the candles are there as soon as its properties are
        // set. A calculation for each property assignment would then show up as a count above 1.
        fetch(*vm, false);
        ScreenGrabber grabber;
        QQuickItem* root = grabber.loadInline(R"(
import QtQuick
import Mirvex.Summary
Item {
    required property var summary
    PairChart {
        objectName: "chart"
        width: 200; height: 40
        summary: parent.summary
        pairName: "DAY-USDT"
        buyColor: "#26a69a"
        sellColor: "#ef5350"
    }
})",
                                              {300, 100}, {{QStringLiteral("summary"), QVariant::fromValue(vm.get())}});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        auto* chart = qobject_cast<PairChart*>(findItem(root, "chart"));
        QVERIFY(chart);
        QCOMPARE(chart->calculations(), 1);
        QCOMPARE(chart->data().closes, QList<double>{1.0});
        QCOMPARE(chart->series().colors.size(), 2); // coloured with the colours given (one point is padded)
        QVERIFY(!chart->findChild<QPropertyAnimation*>());
    }

    // A window paints at most 40 new charts a frame under the software renderer; the rest paint in the frames that
    // follow, and none is left out.
    void pairChartsInBulk()
    {
        auto vm = makeVm();
        ScreenGrabber grabber; // for its engine
        QQmlComponent component(grabber.engine());
        component.setData(R"(
import QtQuick
import Mirvex.Summary
Grid {
    id: grid
    required property var summary
    columns: 4
    Repeater {
        model: 100
        PairChart { width: 150; height: 12; summary: grid.summary; pairName: "none-" + index }
    }
})",
                          QUrl());
        QQuickWindow window;
        // Four columns of 150 fill the width of 600, and 100 charts make 25 rows of 12, 300 high.
        // The whole grid lies inside the window, so no chart can go unpainted for being out of
        // view.
        window.resize(600, 1200);
        // Declared after the window and therefore destroyed before it. setParentItem() below only
        // places the grid in the scene; this pointer is what owns it.
        std::unique_ptr<QObject> made(
            component.createWithInitialProperties({{QStringLiteral("summary"), QVariant::fromValue(vm.get())}}));
        auto* grid = qobject_cast<QQuickItem*>(made.get());
        QVERIFY2(grid, qPrintable(component.errorString()));
        grid->setParentItem(window.contentItem());
        // Adds up the paint builds of the charts. The cast also skips the Repeater, which is a
        // child item of the grid itself.
        const auto built = [grid] {
            int n = 0;
            for (const QQuickItem* item : grid->childItems()) {
                if (const auto* chart = qobject_cast<const PairChart*>(item))
                    n += chart->builds();
            }
            return n;
        };
        // Holds the running total after each frame, not the number painted in that frame.
        QList<int> perFrame;
        connect(&window, &QQuickWindow::frameSwapped, this, [&] { perFrame << built(); });
        window.show();
        QTRY_COMPARE(built(), 100);
        // With 40 at most in a frame the totals go 40, 80, 100, so at least three frames are
        // needed. The last total also shows that no chart was built twice.
        QCOMPARE(perFrame.value(0), 40);
        QVERIFY(perFrame.size() >= 3);
        QCOMPARE(perFrame.last(), 100);
    }

    // A pair's week: the change from the first close to the last in exact decimals, the volume of every candle
    // (a missing one counts 0) in the size digits.
    void weekStats_data()
    {
        QTest::addColumn<QList<double>>("closes");
        QTest::addColumn<QList<double>>("volumes"); // -1: missing
        QTest::addColumn<double>("change");
        QTest::addColumn<QString>("volume");
        // (125 − 100) / 100 is 25 %; the 90 in between has no effect. The volume is 1.5 + 0 + 2.25
        // = 3.75.
        QTest::newRow("rise") << QList<double>{100, 90, 125} << QList<double>{1.5, -1, 2.25} << 25.0
                              << QStringLiteral("3.75");
        // In binary doubles 0.1 + 0.2 is slightly more than 0.3, and 0.3 − 0.1 slightly less than
        // 0.2. Exact decimals give (0.3 − 0.1) / 0.1 = 200 % and a volume of just 0.3.
        QTest::newRow("exact thirds") << QList<double>{0.1, 0.3} << QList<double>{0.1, 0.2} << 200.0
                                      << QStringLiteral("0.3");
        QTest::newRow("fall") << QList<double>{8, 6} << QList<double>{1000, 234.5} << -25.0
                              << QStringLiteral("1,234.5");
        // A first close of 0 leaves nothing to divide by, so the change reads 0 rather than
        // infinity.
        QTest::newRow("first close 0") << QList<double>{0, 5} << QList<double>{1, 1} << 0.0 << QStringLiteral("2");
    }
    void weekStats()
    {
        QFETCH(QList<double>, closes);
        QFETCH(QList<double>, volumes);
        QFETCH(double, change);
        QFETCH(QString, volume);
        QList<PairGraphInfo> candles;
        for (qsizetype i = 0; i < closes.size(); ++i) {
            PairGraphInfo c = candle(closes.at(i));
            // A negative number in the table leaves the volume unset, which is not the same input
            // as a volume of 0.
            if (volumes.at(i) >= 0)
                c.volume = volumes.at(i);
            candles << c;
        }
        QCOMPARE(WeekChartStats::changeOf(candles), change);
        // The 4 is an upper limit on the digits, not a fixed number of them: the text is "3.75",
        // not "3.7500".
        QCOMPARE(WeekChartStats::volumeOf(candles, 4), volume);
    }

    // The stats read the week's set and follow it when it is replaced; the day's set is not theirs.
    void weekStatsFollowTheSet()
    {
        auto vm = makeVm();
        WeekChartStats stats;
        stats.setSummary(vm.get());
        stats.setSizeDigits(2);
        stats.setPairName(QStringLiteral("day-usdt"));
        fetch(*vm, false);
        // The pair does exist in the day's set, so finding no candles shows that the stats look in
        // the week's set alone.
        QVERIFY(!stats.hasCandles());
        QSignalSpy changed(&stats, &WeekChartStats::statsChanged);
        stats.setPairName(QStringLiteral("WEEK-USDT"));
        fetch(*vm, true);
        QVERIFY(stats.hasCandles());
        // The scripted candle has a close but no volume, and a missing volume adds 0.
        QCOMPARE(stats.volumeText(), QStringLiteral("0"));
        // The spy was already there when the name changed. That change moved from one pair without
        // candles to another and was silent; the one signal comes from the week's fetch.
        QCOMPARE(changed.count(), 1);
    }

    // Slices: a coin with 8 % or more keeps its own; the rest is one whole-number "Others".
    void allocationSplit_data()
    {
        QTest::addColumn<QList<double>>("input");
        QTest::addColumn<QList<double>>("shares");
        QTest::addColumn<int>("kept");
        QTest::newRow("70 20 10") << QList<double>{70, 20, 10} << QList<double>{70, 20, 10} << 3;
        // 50 and 45 keep their slices, while 3 and 2 are below 8 and become one slice of 5. Two
        // coins are kept, but three shares are drawn.
        QTest::newRow("50 45 3 2") << QList<double>{50, 45, 3, 2} << QList<double>{50, 45, 5} << 2;
        QTest::newRow("91.5 8.5") << QList<double>{91.5, 8.5} << QList<double>{91.5, 8.5} << 2;
        QTest::newRow("exactly 8") << QList<double>{92, 8} << QList<double>{92, 8} << 2;
        // 7.99 misses the limit and goes into "Others", which is then floored to 7. The shares add
        // up to 99.01: the lost fraction is not given to another slice.
        QTest::newRow("7.99") << QList<double>{92.01, 7.99} << QList<double>{92.01, 7} << 1;
        // 5 + 4.1 = 9.1 is floored to 9, while the slices that are kept retain their fractions.
        QTest::newRow("others floored") << QList<double>{60.7, 30.2, 5, 4.1} << QList<double>{60.7, 30.2, 9} << 2;
        // A wallet without coins still yields one full share, so there is a ring to draw although
        // no coin is kept.
        QTest::newRow("nothing") << QList<double>{} << QList<double>{100} << 0;
    }
    void allocationSplit()
    {
        QFETCH(QList<double>, input);
        QFETCH(QList<double>, shares);
        QFETCH(int, kept);
        const AllocationSplit split = AllocationSplit::of(values(input));
        QCOMPARE(split.shares, shares);
        QCOMPARE(split.kept.size(), kept);
        // No list at all, as before the data has come, gives no shares. That differs from an empty
        // list, which gives the single full share.
        QVERIFY(AllocationSplit::of(std::nullopt).shares.isEmpty());
    }

    // A start on a stored session: the first fetch finds no prices, and the week's fetch, which notifies nothing,
    // brings them. The allocation must still leave its placeholder.
    void pricesOfAQuietFetchReachTheAllocation()
    {
        auto catalogue = std::make_shared<CatalogueStore>();
        HomeStreamViewModel stream({nullptr, nullptr, nullptr, catalogue, nullptr, QStringLiteral("usdt")});
        // Puts one bitcoin into the wallet, so the balance side is ready and prices are the one
        // thing the allocation still waits for.
        stream.handleFrame(QStringLiteral(R"({"topic":"wallet","action":"partial","user_id":1,
            "data":{"btc_balance":1,"btc_available":1}})"));
        QVERIFY(stream.walletState());
        m_noPrices = true;
        auto vm = makeVm();
        fetch(*vm, false);
        QVERIFY(!vm->prices());
        WalletAllocationModel allocation;
        allocation.setSummary(vm.get());
        allocation.setStream(&stream);
        // Both sources are set, but without prices the balance can't be turned into shares, so the
        // model stays in its loading state.
        QVERIFY(allocation.loading());

        m_noPrices = false;
        QSignalSpy changed(vm.get(), &SummaryViewModel::changed);
        QSignalSpy prices(vm.get(), &SummaryViewModel::pricesChanged);
        // The model must listen to pricesChanged to see this fetch: changed stays at 0, and a
        // listener on changed alone would keep its placeholder.
        fetch(*vm, true);
        QCOMPARE(changed.size(), 0);
        QCOMPARE(prices.size(), 1);
        QVERIFY(!allocation.loading());
        QCOMPARE(allocation.legend().size(), 1);
        // The same list again tells nothing.
        m_now = m_now.addSecs(120);
        // 120 s have passed, beyond the 60 s of reuse, so this is a real second request. It brings
        // an equal price list, and the count of signals stays at 1.
        fetch(*vm, true);
        QCOMPARE(prices.size(), 1);
    }

    // The middle text and the slice titles.
    void allocationTexts()
    {
        // The box store is one for the whole process. It is closed and opened again on this test's
        // directory before the string cache is initialised on top of it.
        BoxStore::instance().closeAll();
        BoxStore::instance().init(storeDir());
        MIRVEX_AWAIT(opened, StringCacheManager::instance().initStorage());
        WalletAllocationModel model;
        model.setValues(values({50, 45.9, 3, 1.1}));
        // The slice title floors 45.9 to 45, while the middle text further down keeps the
        // fraction. The third slice is 3 + 1.1 = 4.1, shown as 4%.
        QCOMPARE(model.titles().at(1), QStringLiteral("45%\nC1"));
        QCOMPARE(model.titles().at(2), QStringLiteral("4%\nOthers"));
        // Coins the catalogue lacks are named "Others" in the middle.
        QCOMPARE(model.centerText(1), QStringLiteral("Others\n45.9%"));
        // The legend lists each of the four coins, also the two that share the "Others" slice.
        QCOMPARE(model.legend().size(), 4);
        QCOMPARE(model.legend().first().toMap().value(QStringLiteral("percent")).toString(), QStringLiteral("50%"));
        model.setValues(QList<SinglePriceResponse>{});
        QVERIFY(model.empty());
        // The model's single share is 1.0 here, where AllocationSplit gives 100 for the same empty
        // list; the middle text still reads 100%.
        QCOMPARE(model.shares(), QList<qreal>{1.0});
        QCOMPARE(model.centerText(0), QStringLiteral("Others\n100%"));
        // Taken down in the reverse order of the set-up: the cache first, then the boxes beneath
        // it.
        StringCacheManager::resetInstance();
        BoxStore::instance().closeAll();
    }

    // The section under the pointer by angle and radius; off the ring the first.
    void ringHitTest_data()
    {
        QTest::addColumn<QPointF>("at");
        QTest::addColumn<int>("section");
        // The ring's centre is (100, 100), and two equal shares split it along the vertical line:
        // section 0 on the right, section 1 on the left. The points at 170 and 30 are 70 from the
        // centre, and (60, 160) is about 72 from it, all on the ring.
        QTest::newRow("right half") << QPointF(170, 100) << 0;
        QTest::newRow("left half") << QPointF(30, 100) << 1;
        QTest::newRow("bottom left") << QPointF(60, 160) << 1;
        // The distance from the centre is 0 here, and about 139 for the point in the next row, so
        // neither lies on the ring.
        QTest::newRow("hole") << QPointF(100, 100) << 0;
        QTest::newRow("outside") << QPointF(2, 2) << 0;
    }
    void ringHitTest()
    {
        QFETCH(QPointF, at);
        QFETCH(int, section);
        AllocationRing ring;
        ring.setSize({200, 200});
        ring.setShares({50, 50});
        // Section 1 is touched on purpose: the 0 expected for the hole and for the outside then
        // shows that the fallback is the first section and not the touched one.
        ring.setTouchedIndex(1);
        QCOMPARE(ring.sectionAt(at.x(), at.y()), section);
    }

    // The coins strip is told of a new coin list only: a public trade that re-orders the pairs leaves the coins as
    // they are, and a new list would rebuild every coin of the strip. A coin's new logo is a change.
    void summaryCoinsFollowCoinsNotPairOrder()
    {
        auto catalogue = std::make_shared<CatalogueStore>();
        // Both pairs are in the answer every time; just the bitcoin logo and the presence of the
        // coin eth vary. A signal after a change of constants can therefore be put down to one of
        // these two.
        const auto constants = [](const char* btcLogo, bool withEth) {
            return GetConstantsResponse::fromJson(
                json::parse(std::string("{\"coins\":{\"btc\":{\"code\":\"btc\",\"logo\":\"") + btcLogo + "\"}" +
                            (withEth ? ",\"eth\":{\"code\":\"eth\"}" : "") +
                            "},\"pairs\":{\"btc-usdt\":{\"id\":1,\"code\":\"btc-usdt\",\"pair_base\":\"btc\","
                            "\"pair_2\":\"usdt\"},\"eth-usdt\":{\"id\":2,\"code\":\"eth-usdt\","
                            "\"pair_base\":\"eth\",\"pair_2\":\"usdt\"}}}")
                    .as_object());
        };
        catalogue->setConstants(constants("a.png", true));
        SummaryCoins coins(catalogue);
        QCOMPARE(coins.codes(), QStringList({QStringLiteral("btc"), QStringLiteral("eth")}));
        QSignalSpy changed(&coins, &SummaryCoins::codesChanged);

        QList<ConstantPair> reordered = catalogue->pairs();
        QCOMPARE(reordered.size(), 2);
        std::swap(reordered[0], reordered[1]);
        catalogue->setPairs(reordered);
        // Shows that the catalogue really took the new order. Without this, a silent spy could
        // also mean that nothing had happened.
        QCOMPARE(catalogue->pairs().first().code, std::optional<QString>(QStringLiteral("eth-usdt")));
        QCOMPARE(changed.size(), 0);

        catalogue->setConstants(constants("b.png", true));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(coins.logoOf(QStringLiteral("btc")), QStringLiteral("b.png"));
        // The logo is the same as before, so the missing coin alone causes the second signal. The
        // pair eth-usdt is still in the answer, and yet eth leaves the strip: the list follows the
        // coins.
        catalogue->setConstants(constants("b.png", false));
        QCOMPARE(changed.size(), 2);
        QCOMPARE(coins.codes(), QStringList({QStringLiteral("btc")}));
    }

    void percentText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("12.5") << 12.5 << "12.5%";
        QTest::newRow("3") << 3.0 << "3%";
        QTest::newRow("0") << 0.0 << "0%";
        QTest::newRow("-2") << -2.0 << "-2%";
        // Rounding would give 12.35. The text cuts after two decimals and, as the rows above show,
        // adds no zeros to shorter numbers.
        QTest::newRow("floored") << 12.349 << "12.34%";
    }
    void percentText()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(SummaryCells::percentText(value), text);
    }

    // A change flashes the background in the item's colour and fades it out to nothing; for the flash's first
    // 0.6 s the arrow and text take the text colour, then the item's colour again. Checked at whatever moments a
    // look lands on: the relation holds at every one. The fade runs no animation on the UI thread: one there would
    // have the window polish and sync on the UI thread every frame of a trade stream.
    void percentFlashFadesToNothing()
    {
        ThemeFixture theme;
        theme.use(QStringLiteral("dark"));
        setWindowSize(1280, 720);
        ScreenGrabber grabber;
        QQuickItem* root = grabber.loadInline(R"(
import QtQuick
import Mirvex.Summary
PercentItem { value: 1 })",
                                              {200, 60});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QObject* flash = root->findChild<QObject*>(QStringLiteral("percentFlash"));
        QObject* textPhase = root->findChild<QObject*>(QStringLiteral("percentTextPhase"));
        QQuickItem* text = findItem(root, "percentText");
        QVERIFY(flash && textPhase && text);
        // A new item shows no flash.
        QVERIFY(!flash->property("running").toBool());

        root->setProperty("value", 2);
        const QColor itemColor = root->property("itemColor").value<QColor>();
        const QColor textColor = Theme::instance()->textColor().value<QColor>();
        // Were the two colours equal in this theme, the checks below could not tell the text phase
        // from the time after it.
        QVERIFY(itemColor.rgba() != textColor.rgba());
        QVERIFY(flash->property("running").toBool());
        // Taken right after the change, while the flash is known to be running. Later the list
        // would be empty anyway and show nothing.
        const QStringList uiAnimations = runningUiThreadAnimations(root);
        QVERIFY2(uiAnimations.isEmpty(), qPrintable(uiAnimations.join(QLatin1Char(' '))));
        QStringList faults;
        bool sawTextPhase = false;
        bool sawFadeAfterText = false;
        // One look reads both phases and both colours, notes each mismatch, and returns true when
        // flash and text phase have ended. It collects faults instead of failing at once, because
        // it serves as the condition that the wait below polls.
        const auto look = [&] {
            const bool early = textPhase->property("running").toBool();
            const bool fading = flash->property("running").toBool();
            sawTextPhase = sawTextPhase || early;
            sawFadeAfterText = sawFadeAfterText || (fading && !early);
            const QColor shown = text->property("color").value<QColor>();
            if (shown.rgba() != (early ? textColor : itemColor).rgba())
                faults << QStringLiteral("text %1 while the text phase %2")
                              .arg(shown.name(), early ? QStringLiteral("runs") : QStringLiteral("has ended"));
            if (flash->property("color").value<QColor>().rgba() != itemColor.rgba())
                faults << QStringLiteral("the flash is not in the item's colour");
            return !fading && !early;
        };
        // The wait keeps the event loop turning between looks. The long limit is for slow
        // machines; the flash itself lasts about a second.
        QTRY_VERIFY_WITH_TIMEOUT(look(), 30000);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        QVERIFY(sawTextPhase);
        // Looks land at moments the test does not control, so a slow machine may miss the stretch
        // between text phase and end of fade. That says nothing about the item, hence a skip and
        // not a failure.
        if (!sawFadeAfterText)
            QSKIP("no look landed after the text phase and before the fade's end (a stalled machine)");
    }

    // A change during a flash starts it again without turning the text's colour there and back.
    void percentFlashAgainKeepsTheTextColour()
    {
        ThemeFixture theme;
        theme.use(QStringLiteral("dark"));
        setWindowSize(1280, 720);
        ScreenGrabber grabber;
        QQuickItem* root = grabber.loadInline(R"(
import QtQuick
import Mirvex.Summary
PercentItem { value: 1 })",
                                              {200, 60});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QQuickItem* text = findItem(root, "percentText");
        QVERIFY(text);
        // The signal is named as a string because the pointer is a plain QQuickItem, whose class
        // has no colorChanged member to point to.
        QSignalSpy colours(text, SIGNAL(colorChanged()));
        root->setProperty("value", 2);
        // 1 and 2 are both rises and share the item's colour, so the one change is the turn to the
        // text colour.
        QCOMPARE(colours.count(), 1);
        // No turn of the event loop between the two: the first flash's text phase still runs.
        root->setProperty("value", 3);
        QCOMPARE(colours.count(), 1);
        // Rules out that the count stayed at 1 for another reason: the text must still be in the
        // text colour and not back in the item's.
        QCOMPARE(text->property("color").value<QColor>().rgba(), Theme::instance()->textColor().value<QColor>().rgba());
    }

    // The arrow and the text sit side by side on the item's middle line, the pair against the side asked for (or
    // centred) and as wide as the item's own width, again after a value of another width; 0 has no arrow and its
    // text takes the arrow's place.
    void percentPlacement_data()
    {
        QTest::addColumn<int>("alignment");
        QTest::addColumn<double>("value");
        // Each row starts from an item showing 1, so this value makes the text wider, and the two
        // zero rows take the arrow away. Both need the placement worked out anew.
        QTest::newRow("right, rising") << int(Qt::AlignRight) << 1234.5;
        QTest::newRow("right, zero") << int(Qt::AlignRight) << 0.0;
        QTest::newRow("centre, falling") << int(Qt::AlignHCenter) << -7.25;
        QTest::newRow("left, falling") << int(Qt::AlignLeft) << -0.5;
        QTest::newRow("left, zero") << int(Qt::AlignLeft) << 0.0;
    }
    void percentPlacement()
    {
        QFETCH(int, alignment);
        QFETCH(double, value);
        ThemeFixture theme;
        theme.use(QStringLiteral("dark"));
        setWindowSize(1280, 720);
        ScreenGrabber grabber;
        QQuickItem* root = grabber.loadInline(R"(
import QtQuick
import Mirvex.Summary
PercentItem { width: 300; value: 1 })",
                                              {400, 60});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        // Alignment and value are set after loading, so the test sees the item move its parts and
        // not just its first layout.
        root->setProperty("alignment", alignment);
        root->setProperty("value", value);
        QQuickItem* text = findItem(root, "percentText");
        QQuickItem* arrow = findItem(root, "percentArrow");
        QVERIFY(text && arrow);
        // Maps into the root's coordinates, because the text or the arrow may have another parent,
        // and then their own x and y could not be compared with each other.
        const auto rectOf = [root](QQuickItem* item) {
            return item->mapRectToItem(root, QRectF(0, 0, item->width(), item->height()));
        };
        QString fault;
        // Stops at the first rule that is broken and keeps its text for the failure message. On
        // success the text is cleared, so an earlier try leaves nothing behind.
        const auto placed = [&] {
            const QRectF t = rectOf(text);
            const QRectF a = rectOf(arrow);
            const bool hasArrow = arrow->isVisible();
            // The pair begins at the arrow when there is one and otherwise at the text. This edge
            // then serves for the width, left and centre checks alike.
            const qreal left = hasArrow ? a.left() : t.left();
            const qreal middle = root->height() / 2;
            // Within the pixel a row layout would round to.
            const auto near = [](qreal x, qreal y) { return qAbs(x - y) <= 1.0; };
            // The order of the checks matters for the message: a wrong arrow or text would also
            // spoil the widths and edges, so the cause is named before its effects. In the centred
            // row the pair's middle has to be at 150 of 300, give or take 1.
            if (hasArrow != (value != 0))
                fault = QStringLiteral("arrow shown: %1").arg(hasArrow);
            else if (text->property("text").toString() != SummaryCells::percentText(value))
                fault = QStringLiteral("text %1").arg(text->property("text").toString());
            else if (t.width() < text->implicitWidth())
                fault = QStringLiteral("text %1 wide of %2").arg(t.width()).arg(text->implicitWidth());
            else if (hasArrow && (a.right() > t.left() + 0.01 || !near(a.center().y(), middle)))
                fault = QStringLiteral("arrow at %1,%2").arg(a.right()).arg(a.center().y());
            else if (!near(t.center().y(), middle))
                fault = QStringLiteral("text's middle at %1 of %2").arg(t.center().y()).arg(middle);
            else if (!near(root->implicitWidth(), t.right() - left))
                fault = QStringLiteral("implicit width %1 for %2").arg(root->implicitWidth()).arg(t.right() - left);
            else if (alignment == Qt::AlignRight && !near(t.right(), root->width()))
                fault = QStringLiteral("right edge at %1").arg(t.right());
            else if (alignment == Qt::AlignLeft && !near(left, 0))
                fault = QStringLiteral("left edge at %1").arg(left);
            else if (alignment == Qt::AlignHCenter && !near((left + t.right()) / 2, root->width() / 2))
                fault = QStringLiteral("centre at %1").arg((left + t.right()) / 2);
            else
                fault.clear();
            return fault.isEmpty();
        };
        // Tried repeatedly, since the parts may not reach their places until the event loop has
        // run.
        QTRY_VERIFY2(placed(), qPrintable(fault));
    }

    // The flash's strength over its second: full at the start, none at the end, on the bounce-in-out curve.
    void flashStrength_data()
    {
        QTest::addColumn<qreal>("progress");
        QTest::addColumn<qreal>("strength");
        QTest::newRow("start") << 0.0 << 1.0;
        QTest::newRow("end") << 1.0 << 0.0;
        // Progress beyond 1 is held at the end value, so a late tick can't bring the flash back.
        QTest::newRow("past the end") << 1.5 << 0.0;
        // The bounce-in-out curve is point-symmetric and passes through 0.5 at half time, so the
        // strength, which runs the other way, is 1 − 0.5 = 0.5.
        QTest::newRow("middle") << 0.5 << 0.5;
    }
    void flashStrength()
    {
        QFETCH(qreal, progress);
        QFETCH(qreal, strength);
        // An absolute tolerance, because two rows expect 0 and a relative one leaves no room
        // there.
        QVERIFY2(qAbs(FlashFill::strength(progress) - strength) < 1e-9,
                 qPrintable(QString::number(FlashFill::strength(progress))));
    }

    // The cells drawn, in both themes: three mini charts, three percentages, the ring with "Others" and its
    // middle text, and the guest's prompt.
    void screens()
    {
        ProviderList::instance().clear();
        // release() gives up the unique_ptr's hold, so the object belongs to whoever took it from
        // the factory. cleanup() and the end of this test both clear the list.
        ProviderList::instance().declare<SummaryViewModel>([this] { return makeVm().release(); });
        BoxStore::instance().closeAll();
        BoxStore::instance().init(storeDir());
        MIRVEX_AWAIT(opened, StringCacheManager::instance().initStorage());
        DI::locator().reset();
        DI::locator().allowReassignment(true);
        auto catalogue = std::make_shared<CatalogueStore>();
        // Only btc and eth are in the catalogue, with their colours. The other coins given to the
        // rings below are unknown to it.
        catalogue->setConstants(GetConstantsResponse::fromJson(
            json::parse("{\"coins\":{\"btc\":{\"code\":\"btc\",\"meta\":{\"color\":\"#f7931a\"}},"
                        "\"eth\":{\"code\":\"eth\",\"meta\":{\"color\":\"#627eea\"}}},\"pairs\":{}}")
                .as_object()));
        DI::locator().registerInstance<CatalogueStore>(catalogue);
        ThemeFixture theme;
        setWindowSize(1280, 720);
        for (const QString& name : {QStringLiteral("dark"), QStringLiteral("white")}) {
            theme.use(name);
            // Made anew for each theme, so the items of the second pass are built under that theme
            // from the start.
            ScreenGrabber grabber;
            QQuickItem* root = grabber.loadInline(R"(
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Summary
Rectangle {
    color: Theme.baseBackgroundColor
    WalletAllocationModel { id: allocation; objectName: "allocation" }
    RowLayout {
        anchors.fill: parent
        anchors.margins: 24
        spacing: 32
        ColumnLayout {
            spacing: 16
            Repeater {
                model: ["up", "down", "flat"]
                PairChart {
                    required property string modelData
                    objectName: "chart_" + modelData
                    implicitWidth: 240
                    implicitHeight: 60
                    lineWidth: Responsive.responsiveSize * 0.5
                    buyColor: Theme.buyColor
                    sellColor: Theme.sellColor
                }
            }
            PercentItem { objectName: "percentUp"; value: 12.5 }
            PercentItem { objectName: "percentZero"; value: 0 }
            PercentItem { objectName: "percentDown"; value: -2 }
        }
        ColumnLayout {
            spacing: 16
            WalletChart {
                objectName: "ring"
                Layout.preferredWidth: 320
                Layout.preferredHeight: 320
                allocation: allocation
                showCenterPercentage: true
            }
            // The summary card's ring on a small card: the touched slice's title and the open-wallet text, which
            // stays inside the hole.
            WalletChart {
                objectName: "cardRing"
                Layout.preferredWidth: 180
                Layout.preferredHeight: 180
                allocation: WalletAllocationModel { objectName: "cardAllocation" }
                showOpenWallet: true
            }
        }
        NonLoggedInView {
            objectName: "guestPrompt"
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
    }
})",
                                                  {1280, 720});
            QVERIFY2(root, qPrintable(grabber.lastError()));
            QList<PairGraphInfo> up;
            QList<PairGraphInfo> down;
            for (int i = 0; i < 24; ++i) {
                // Both lines follow a trend with a saw-tooth on top. The rising one begins 100,
                // 107, 114, 106 and ends at 156; the falling one begins 200, 203, 206, 209, 188
                // and ends at 149. The first candle's open sets the baseline, so each line ends
                // clearly on its own side.
                up << candle(100 + i * 2 + (i % 3) * 5, i == 0 ? std::optional<double>(100) : std::nullopt);
                down << candle(200 - i * 3 + (i % 4) * 6, i == 0 ? std::optional<double>(200) : std::nullopt);
            }
            // The guest picture is a plain shape: drawn in the text colour, it shows on either theme.
            QQuickItem* guestPicture = findItem(root, "mustLoginImage");
            // Waited for, because the picture may not be there at once, and the next line reads a
            // property through the pointer.
            QTRY_VERIFY(guestPicture->property("picture").value<QQuickItem*>());
            QCOMPARE(guestPicture->property("picture").value<QQuickItem*>()->property("tint").value<QColor>(),
                     Theme::instance()->textColor().value<QColor>());
            qobject_cast<PairChart*>(findItem(root, "chart_up"))->setCandles(up);
            qobject_cast<PairChart*>(findItem(root, "chart_down"))->setCandles(down);
            // An empty list gives the placeholder chart.
            qobject_cast<PairChart*>(findItem(root, "chart_flat"))->setCandles({});
            auto* allocation = root->findChild<WalletAllocationModel*>(QStringLiteral("allocation"));
            QVERIFY(allocation);
            // 3 and 2 are below the limit of 8 and merge to 5, which makes "Others" the third
            // slice, index 2. Touching index 2 further down therefore puts "Others" and 5% in the
            // middle.
            allocation->setValues(QList<SinglePriceResponse>{{QStringLiteral("btc"), 50},
                                                             {QStringLiteral("eth"), 45},
                                                             {QStringLiteral("xrp"), 3},
                                                             {QStringLiteral("ada"), 2}});
            auto* cardAllocation = root->findChild<WalletAllocationModel*>(QStringLiteral("cardAllocation"));
            QVERIFY(cardAllocation);
            // 45, 25 and 22 keep their slices; 5 and 3 are each below 8 and merge, although their
            // sum reaches 8. Index 2 is usdt in this ring, so the same touched index gives another
            // title here.
            cardAllocation->setValues(QList<SinglePriceResponse>{{QStringLiteral("btc"), 45},
                                                                 {QStringLiteral("eth"), 25},
                                                                 {QStringLiteral("usdt"), 22},
                                                                 {QStringLiteral("xrp"), 5},
                                                                 {QStringLiteral("ada"), 3}});
            ProviderList::instance().get<SummaryViewModel>()->setTouchedIndex(2);
            QTRY_COMPARE(findItem(root, "centerPercentage")->property("text").toString(), QStringLiteral("Others\n5%"));
            QCOMPARE(findItem(root, "percentDown")->property("text").toString(), QStringLiteral("-2%"));
            // A change of 0 (what a pair without a ticker reads) is neither a rise nor a fall: the inactive colour.
            QCOMPARE(findItem(root, "percentZero")->property("itemColor").value<QColor>(),
                     Theme::instance()->inactiveTextColor().value<QColor>());
            // The open-wallet text keeps inside the ring's hole.
            QQuickItem* cardRing = findItem(root, "cardRing");
            QQuickItem* openWallet = findItem(cardRing, "openWalletText");
            const qreal hole = findItem(cardRing, "allocationRing")->property("holeRadius").toReal();
            // Checked first, as the limit in the next check is worked out from this radius and
            // means nothing before the ring has its size.
            QVERIFY(hole > 0);
            // The text's natural width times its scale may take up 80 % of the hole's diameter,
            // plus half a pixel for rounding. With a radius of 50 that is 100 × 0.8 + 0.5 = 80.5.
            QVERIFY2(openWallet->implicitWidth() * openWallet->property("fitScale").toReal() <= hole * 2 * 0.8 + 0.5,
                     qPrintable(QString::number(openWallet->implicitWidth())));
            QVERIFY(
                !findItem(root, "percentZero")->findChild<QQuickItem*>(QStringLiteral("percentArrow"))->isVisible());
            QVERIFY(!grabber.grab(QStringLiteral("summary_cells_") + name).isEmpty());
        }
        // The locator, the string cache and the box store are shared by the whole process, so what
        // this test put there is removed for the tests that follow.
        ProviderList::instance().clear();
        DI::locator().reset();
        StringCacheManager::resetInstance();
        BoxStore::instance().closeAll();
    }

    // The trading chart's waiting panel: the week's chart, change and volume from the summary's week set, and
    // placeholders for the last price while no trade is held.
    void chartPanelWeek()
    {
        ProviderList::instance().clear();
        std::unique_ptr<SummaryViewModel> made = makeVm();
        // The plain pointer stays usable after the provider list takes the object over, until the
        // list is cleared at the end of the test.
        SummaryViewModel* vm = made.get();
        // Can hand the object out once: after release() made is empty, and a second call would
        // give a null pointer.
        ProviderList::instance().declare<SummaryViewModel>([&made] { return made.release(); });
        // A week of 4-hour candles: 7 × 24 / 4 = 42.
        for (int i = 0; i < 42; ++i) {
            const double close = i == 41 ? 125 : 100 + (i % 7) * 4 - (i % 5) * 3 + i * 0.4;
            // 21 odd candles of 1.5 make 31.5 and 21 even ones of 0.25 make 5.25, together the
            // 36.75 expected in the panel.
            m_fake->weekCandles.push_back(json::object{{"close", close}, {"volume", i % 2 ? 1.5 : 0.25}});
        }
        // With the last close of 125 this makes the week's change (125 − 100) / 100 = 25 %.
        m_fake->weekCandles.front().as_object()["close"] = 100;
        // Takes the object out of the factory before anything is drawn, and makes sure that the
        // items will read from the very view model the next line fills.
        QCOMPARE(ProviderList::instance().get<SummaryViewModel>(), vm);
        fetch(*vm, true);
        ThemeFixture theme;
        setWindowSize(1280, 720);
        for (const QString& name : {QStringLiteral("dark"), QStringLiteral("white")}) {
            theme.use(name);
            ScreenGrabber grabber;
            QQuickItem* root = grabber.loadInline(R"(
import QtQuick
import Mirvex.Core
import Mirvex.ProTrade
Rectangle {
    color: Theme.baseBackgroundColor
    TradingViewChart { objectName: "panel"; anchors.fill: parent; pairCode: "week-usdt" }
    PairChartGraph { objectName: "graph"; width: 300; pairCode: "WEEK-USDT"; tradingView: true }
})",
                                                  {900, 720});
            QVERIFY2(root, qPrintable(grabber.lastError()));
            // The first half guards the second: until the item exists, findItem() has nothing to
            // ask for its visibility.
            QTRY_VERIFY(findItem(root, "weekVolume") && findItem(root, "weekVolume")->isVisible());
            QCOMPARE(findItem(root, "weekVolume")->property("shownText").toString(),
                     QStringLiteral("(Vol: 36.75 WEEK)"));
            QVERIFY(findItem(root, "weekChange")->isVisible());
            QVERIFY(!findItem(root, "weekChangePlaceholder")->isVisible());
            // One point for each candle shows that the panel draws the week's set; the placeholder
            // would have 100.
            QTRY_COMPARE(findItem(root, "weekChart")->property("points").toInt(), 42);
            QTRY_COMPARE(findItem(root, "summaryPairChart")->scale(), 1.0); // it scales in when first shown
            QVERIFY(findItem(root, "chartLastPricePlaceholder")->isVisible());
            // The trading screen's own mini chart reads the same set.
            QTRY_VERIFY(findItem(root, "graph")->property("hasData").toBool());
            QVERIFY(!grabber.grab(QStringLiteral("chart_panel_week_") + name).isEmpty());
        }
        ProviderList::instance().clear();
    }

    // The receive card's tag warning follows the network key; its label would miss coins whose label differs.
    void destinationTagWarning_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("network");
        QTest::addColumn<int>("operation");
        QTest::addColumn<bool>("warns");
        QTest::newRow("token on the xlm network") << "usdc"
                                                  << "xlm" << 0 << true;
        QTest::newRow("token on the ton network") << "usdt"
                                                  << "ton" << 0 << true;
        QTest::newRow("xrp") << "xrp"
                             << "xrp" << 0 << true;
        // The match is on the key "xlm". A display label in its place does not warn, even for a
        // coin that warns on that network.
        QTest::newRow("label is no key") << "usdc"
                                         << "Stellar" << 0 << false;
        QTest::newRow("eth") << "eth"
                             << "eth" << 0 << false;
        // The same coin and network as in the first row with another operation, so the operation
        // alone turns the warning off.
        QTest::newRow("withdraw") << "usdc"
                                  << "xlm" << 1 << false;
    }
    void destinationTagWarning()
    {
        QFETCH(QString, code);
        QFETCH(QString, network);
        QFETCH(int, operation);
        QFETCH(bool, warns);
        ConstantCoin coin;
        coin.code = code;
        QCOMPARE(CardFrameRules::destinationTagWarning(&coin, static_cast<CoinOperationType>(operation), network),
                 warns);
    }

    // Leaving guest mode cuts the page stack back to the sign-up or login page.
    void signUpLoginAction()
    {
        DI::locator().reset();
        DI::locator().allowReassignment(true);
        auto navigation = std::make_shared<RecordingNavigation>();
        // Registered under the interface, so the prompt's static functions, which are given no
        // navigation, reach this recorder.
        DI::locator().registerInstance<INavigationManager>(navigation);
        SignInPrompt::openSignUp();
        SignInPrompt::openLogin();
        // Compares the order too: one entry for each call, sign-up first.
        QCOMPARE(navigation->popped, (QStringList{QStringLiteral("/signup"), QStringLiteral("/login")}));
        DI::locator().reset();
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so its moc file has to be included below it
// for the slots and signals to have their meta-object.
MIRVEX_TEST(TestSummary)
#include "tst_summary.moc"
