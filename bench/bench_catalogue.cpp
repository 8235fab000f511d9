// Catalogue work on the hot paths: decoding the large catalogue on a worker, code lookups, the menu search per
// keystroke, and applying one public trade to the tickers and the markets order.
#include "../tools/sim_exchange/large_catalogue.h"
#include "features/home/model/catalogue_lookups.h"
#include "features/home/model/constant_records.h"
#include "features/home/model/pair_ordering.h"
#include "features/home/model/stream_records.h"
#include "features/home/model/ticker_records.h"

#include <benchmark/benchmark.h>

#include <QFuture>
#include <QtConcurrent>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace mirvex;

namespace {

const std::string& catalogueText()
{
    static const std::string text = boost::json::serialize(sim::largeCatalogue(500, 1500));
    return text;
}

const GetConstantsResponse& catalogue()
{
    static const GetConstantsResponse c = GetConstantsResponse::fromJson(json::parse(catalogueText()).as_object());
    return c;
}

GetConstantsResponse decode(std::string text)
{
    return GetConstantsResponse::fromJson(json::parse(text).as_object());
}

// Parse and read on a worker, then hand the lists over to the caller's thread.
void decodeCatalogueOnWorker(benchmark::State& state)
{
    const std::string text = catalogueText();
    GetConstantsResponse held;
    for (auto _ : state) {
        QFuture<GetConstantsResponse> f = QtConcurrent::run(decode, text);
        held = f.result();
        benchmark::DoNotOptimize(held.coins.size());
    }
    if (held.coins.size() != 500 || held.pairs.size() != 1500)
        state.SkipWithError("catalogue decoded wrongly");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(decodeCatalogueOnWorker)->Unit(benchmark::kMillisecond)->UseRealTime();

void findCoinLast(benchmark::State& state)
{
    const auto& coins = catalogue().coins;
    const std::optional<QString> code = QStringLiteral("C499");
    for (auto _ : state)
        benchmark::DoNotOptimize(CoinListHelper::findCoin(coins, code));
}
BENCHMARK(findCoinLast)->Unit(benchmark::kMicrosecond);

void findPairLast(benchmark::State& state)
{
    const auto& pairs = catalogue().pairs;
    const std::optional<QString> code = QString::fromStdString(sim::largePairCode(1499, 500)).toUpper();
    for (auto _ : state)
        benchmark::DoNotOptimize(ConstantPairListExtensions::findPair(pairs, code));
}
BENCHMARK(findPairLast)->Unit(benchmark::kMicrosecond);

// A keystroke that matches nothing runs all seven passes over every coin, with the traded-coin test on.
void searchPerKeystrokeWorstCase(benchmark::State& state)
{
    const auto& c = catalogue();
    const QString text = QStringLiteral("zzq");
    for (auto _ : state)
        benchmark::DoNotOptimize(CoinListHelper::findAnyContainsCoin(c.coins, text, true, c.pairs));
}
BENCHMARK(searchPerKeystrokeWorstCase)->Unit(benchmark::kMicrosecond);

// Per-message times in microseconds; p50 and p99 go into the report next to the mean. Wall time counts the
// moments another process held the core (the build machine is shared); the thread's CPU time does not, so both
// are reported.
class Percentiles
{
public:
    struct Start
    {
        std::chrono::steady_clock::time_point wall;
        double cpu = 0;
    };
    [[nodiscard]] static Start now() { return Start{std::chrono::steady_clock::now(), threadCpuMicros()}; }
    void add(const Start& start)
    {
        m_wall.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start.wall).count());
        m_cpu.push_back(threadCpuMicros() - start.cpu);
    }
    void report(benchmark::State& state)
    {
        if (m_wall.empty())
            return;
        state.counters["p50_us"] = at(m_wall, 0.50);
        state.counters["p99_us"] = at(m_wall, 0.99);
        state.counters["cpu_p50_us"] = at(m_cpu, 0.50);
        state.counters["cpu_p99_us"] = at(m_cpu, 0.99);
    }

private:
    static double threadCpuMicros()
    {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
    }
    static double at(std::vector<double>& v, double q)
    {
        std::sort(v.begin(), v.end());
        return v[static_cast<size_t>(q * static_cast<double>(v.size() - 1))];
    }

    std::vector<double> m_wall;
    std::vector<double> m_cpu;
};

// A fixed, seeded sequence of 512 trade messages, each naming another pair at another price.
std::vector<std::string> tradeMessages(int pairCount)
{
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> pick(0, pairCount - 1);
    std::uniform_real_distribution<double> price(0.5, 150000.0);
    std::vector<std::string> messages;
    for (int i = 0; i < 512; ++i) {
        messages.push_back(R"({"topic":"trade","action":"insert","symbol":")" + sim::largePairCode(pick(rng), 500) +
                           R"(","data":[{"size":0.5,"price":)" + std::to_string(price(rng)) +
                           R"(,"side":"buy","timestamp":"2024-06-01T12:00:00Z"}],"time":1717243200})");
    }
    return messages;
}

// One "trade" message as the home screen applies it: read it, move its pair's ticker, and order the markets list
// again, the list last ordered being the input (as the markets store holds it). Every message is timed on its own
// and p50 / p99 are reported with the mean. Arguments: pairs, and 1 for the kept ordering or 0 for the plain sort.
void oneTradeMessage(benchmark::State& state)
{
    const int pairCount = static_cast<int>(state.range(0));
    const bool kept = state.range(1) != 0;
    const auto tickerAnswer = sim::largeTickers(500, pairCount);
    QList<TickerPair> tickers = GetTickersResponse::fromJson(tickerAnswer).tickers;
    QList<ConstantPair> pairs = catalogue().pairs.mid(0, pairCount);
    const QStringList pinned{QString::fromStdString(sim::largePairCode(3, 500)),
                             QString::fromStdString(sim::largePairCode(7, 500))};
    TickerIndex index(tickers);
    PairOrdering ordering;
    pairs = kept ? ordering.order(pairs, pinned, tickers)
                 : ConstantPairListExtensions::sortPairsTop3(pairs, pinned, tickers);
    const std::vector<std::string> messages = tradeMessages(pairCount);
    Percentiles times;
    size_t next = 0;
    for (auto _ : state) {
        const auto start = Percentiles::now();
        const auto trade = TradeResponse::fromJson(json::parse(messages[next++ % messages.size()]).as_object());
        const qsizetype row = index.rowOf(*trade.symbol);
        if (row >= 0 && !trade.trades.isEmpty()) {
            const TickerPair& old = tickers[row];
            const double p = trade.trades.first().price.value_or(0);
            tickers[row] = old.copyWith(p, std::max(old.high.value_or(p), p), p, std::min(old.low.value_or(p), p),
                                        old.volume.value_or(0) + trade.trades.first().size.value_or(0));
        }
        pairs = kept ? ordering.order(pairs, pinned, tickers)
                     : ConstantPairListExtensions::sortPairsTop3(pairs, pinned, tickers);
        benchmark::DoNotOptimize(pairs.constData());
        times.add(start);
    }
    times.report(state);
}
BENCHMARK(oneTradeMessage)
    ->ArgNames({"pairs", "kept"})
    ->Args({300, 1})
    ->Args({1000, 1})
    ->Args({1000, 0})
    ->Unit(benchmark::kMicrosecond);

// Floor: the same number of rows ordered by precomputed keys after one key changes (no text work, no records).
void floorSortByCachedKeys(benchmark::State& state)
{
    const int pairCount = static_cast<int>(state.range(0));
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> volume(0.0, 1e6);
    std::vector<std::pair<double, int>> keys;
    for (int i = 0; i < pairCount; ++i)
        keys.emplace_back(volume(rng), i);
    std::uniform_int_distribution<int> pick(0, pairCount - 1);
    Percentiles times;
    for (auto _ : state) {
        const auto start = Percentiles::now();
        keys[static_cast<size_t>(pick(rng))].first = volume(rng);
        auto sorted = keys;
        std::sort(sorted.begin(), sorted.end(), std::greater<>());
        benchmark::DoNotOptimize(sorted.data());
        times.add(start);
    }
    times.report(state);
}
BENCHMARK(floorSortByCachedKeys)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
