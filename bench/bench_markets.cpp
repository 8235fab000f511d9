// The markets table's order after one ticker moves (1,000 pairs, 1,000 tickers), and the assets list's hand-in,
// filter and sort (1,000 coins with 168 mini-chart points each), each beside a floor measured in the same run.
#include "bench_per_message.h"
#include "core/base/clock.h"
#include "features/home/helpers/home_screen_helpers.h"
#include "features/home/store/catalogue_store.h"
#include "features/summary/view_model/assets_view_model.h"
#include "features/summary/view_model/market_list_model.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

using namespace mirvex;

namespace {

constexpr int kPairs = 1000;
constexpr int kPoints = 168;

// Each round's own time, for the p50 and p99 beside the mean.
class Rounds
{
public:
    explicit Rounds(benchmark::State& state) : m_state(state) { m_micros.reserve(1 << 16); }
    ~Rounds() { reportPercentiles(m_state, m_micros); }
    void start() { m_start = std::chrono::steady_clock::now(); }
    void stop()
    {
        m_micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - m_start).count());
    }

private:
    benchmark::State& m_state;
    std::vector<double> m_micros;
    std::chrono::steady_clock::time_point m_start;
};

std::shared_ptr<CatalogueStore> marketCatalogue()
{
    GetConstantsResponse constants;
    GetTickersResponse tickers;
    for (int i = 0; i < kPairs; ++i) {
        ConstantCoin coin;
        coin.code = QStringLiteral("c%1").arg(i);
        coin.fullnameField = QStringLiteral("Coin %1").arg(i);
        constants.coins.append(coin);
        ConstantPair pair;
        pair.id = i + 1;
        pair.pairBase = coin.code;
        pair.pair2 = QStringLiteral("usdt");
        pair.code = *coin.code + QStringLiteral("-usdt");
        pair.incrementPrice = 0.01;
        constants.pairs.append(pair);
        TickerPair t;
        t.pair = pair.code->toUpper();
        t.open = 100;
        t.close = 100 + (i * 37 % 200) - 100;
        t.volume = i;
        tickers.tickers.append(t);
    }
    auto store = std::make_shared<CatalogueStore>();
    store->setConstants(constants);
    store->setPinned({QStringLiteral("c5-usdt"), QStringLiteral("c9-usdt")}, {});
    store->setTickers(tickers);
    return store;
}

// One ticker moves and the table (sorted by change, 20 rows shown) takes the new order.
void BM_MarketOrderOneTicker(benchmark::State& state)
{
    auto store = marketCatalogue();
    MarketListModel model(store);
    model.setReady(true);
    model.setLimit(20);
    model.setSortState(1);
    int n = 0;
    Rounds rounds(state);
    for (auto _ : state) {
        rounds.start();
        const qsizetype at = (n * 131) % kPairs;
        TickerPair t = store->tickers().at(at);
        // A close this row has not had at its last turn (every row comes round each 1,000 rounds): an unchanged
        // ticker is dropped by the store, and the rounds would time nothing.
        t.close = 50 + (n % 1009);
        store->updateTicker(at, t);
        rounds.stop();
        ++n;
    }
    benchmark::DoNotOptimize(model.rowCount());
}

// The same order with each pair's ticker found by a scan of the tickers: the form the index replaces.
void BM_MarketOrderScanPerPair(benchmark::State& state)
{
    auto store = marketCatalogue();
    Rounds rounds(state);
    for (auto _ : state) {
        rounds.start();
        std::vector<std::pair<double, qsizetype>> keys;
        keys.reserve(kPairs);
        for (qsizetype i = 0; i < store->pairs().size(); ++i)
            keys.emplace_back(HomeScreenHelpers::calculateTickerPercent(
                                  HomeScreenHelpers::findTicker(store->pairs().at(i), store->tickers())),
                              i);
        std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        benchmark::DoNotOptimize(keys.data());
        rounds.stop();
    }
}

// Floor: sorting 1,000 ready-made changes, nothing looked up.
void BM_FloorSortThousandChanges(benchmark::State& state)
{
    std::vector<std::pair<double, int>> base;
    for (int i = 0; i < kPairs; ++i)
        base.emplace_back((i * 37 % 200) - 100.0, i);
    Rounds rounds(state);
    for (auto _ : state) {
        rounds.start();
        auto keys = base;
        std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        benchmark::DoNotOptimize(keys.data());
        rounds.stop();
    }
}

std::shared_ptr<CatalogueStore> assetsCatalogue()
{
    GetConstantsResponse constants;
    for (int i = 0; i < kPairs; ++i) {
        ConstantCoin coin;
        coin.code = QStringLiteral("c%1").arg(i);
        coin.symbol = coin.code;
        coin.fullnameField = QStringLiteral("Coin %1").arg(i);
        coin.marketCap = 1000.0 * (i % 97);
        coin.type = QStringLiteral("blockchain");
        constants.coins.append(coin);
    }
    auto store = std::make_shared<CatalogueStore>();
    store->setConstants(constants);
    return store;
}

QList<ChartEntry> assetEntries()
{
    const QDateTime now = Clock::now().toUTC();
    QList<ChartEntry> out;
    for (int i = 0; i < kPairs; ++i) {
        QList<ChartDataDetails> points;
        points.reserve(kPoints);
        for (int p = 0; p < kPoints; ++p) {
            ChartDataDetails d;
            d.price = 10.0 + ((i + p) * 7 % 50) / 10.0;
            d.time = now.addSecs(-3600LL * (kPoints - p));
            points.append(d);
        }
        out.append({QStringLiteral("C%1").arg(i), points});
    }
    return out;
}

// A new view model takes the mini charts, then the gainers filter (which sorts by 24-hour change).
void BM_AssetsSetFilterSort(benchmark::State& state)
{
    auto store = assetsCatalogue();
    const QList<ChartEntry> entries = assetEntries();
    Rounds rounds(state);
    for (auto _ : state) {
        state.PauseTiming();
        auto vm = std::make_unique<AssetsViewModel>(store);
        vm->start();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        rounds.start();
        vm->setChartDataList(entries);
        vm->setSelectedFilter(AssetsFilterType::Gainers);
        benchmark::DoNotOptimize(vm->coinCount());
        rounds.stop();
        state.PauseTiming();
        vm.reset();
        state.ResumeTiming();
    }
}

// Floor: reading every price of the 1,000 × 168 points once.
void BM_FloorReadAllPoints(benchmark::State& state)
{
    const QList<ChartEntry> entries = assetEntries();
    Rounds rounds(state);
    for (auto _ : state) {
        rounds.start();
        double sum = 0;
        for (const ChartEntry& e : entries)
            for (const ChartDataDetails& d : e.second)
                sum += d.price.value_or(0.0);
        benchmark::DoNotOptimize(sum);
        rounds.stop();
    }
}

// Floor under the hand-in's own conditions: a new view model is made between rounds (as the timed bench above
// does, which leaves the points out of the cache), then every point's time is read once.
void BM_FloorReadAllTimesAfterSetUp(benchmark::State& state)
{
    auto store = assetsCatalogue();
    const QList<ChartEntry> entries = assetEntries();
    Rounds rounds(state);
    for (auto _ : state) {
        state.PauseTiming();
        auto vm = std::make_unique<AssetsViewModel>(store);
        vm->start();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        rounds.start();
        qint64 sum = 0;
        for (const ChartEntry& e : entries)
            for (const ChartDataDetails& d : e.second)
                sum += d.time ? d.time->toMSecsSinceEpoch() : 0;
        benchmark::DoNotOptimize(sum);
        rounds.stop();
        state.PauseTiming();
        vm.reset();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_FloorSortThousandChanges)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MarketOrderOneTicker)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MarketOrderScanPerPair)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FloorReadAllPoints)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FloorReadAllTimesAfterSetUp)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AssetsSetFilterSort)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
