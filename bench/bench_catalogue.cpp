// Catalogue work on the hot paths: decoding the large catalogue on a worker, code lookups, the menu search per
// keystroke, and applying one public trade to the tickers and the markets order.
#include "../tools/sim_exchange/large_catalogue.h"
#include "features/home/model/catalogue_lookups.h"
#include "features/home/model/constant_records.h"
#include "features/home/model/stream_records.h"
#include "features/home/model/ticker_records.h"

#include <benchmark/benchmark.h>

#include <QFuture>
#include <QtConcurrent>

#include <algorithm>
#include <chrono>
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

// One "trade" message: read it, move its pair's ticker, and re-sort the markets list. Each message names another
// pair at another price (a fixed, seeded sequence), so no pair or price is favoured; every message is timed on
// its own and p50 / p99 are reported with the mean.
void oneTradeMessage(benchmark::State& state)
{
    const int pairCount = static_cast<int>(state.range(0));
    const auto tickerAnswer = sim::largeTickers(500, pairCount);
    QList<TickerPair> tickers = GetTickersResponse::fromJson(tickerAnswer).tickers;
    QList<ConstantPair> pairs = catalogue().pairs.mid(0, pairCount);
    const QStringList pinned{QString::fromStdString(sim::largePairCode(3, 500)),
                             QString::fromStdString(sim::largePairCode(7, 500))};
    TickerIndex index(tickers);
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> pick(0, pairCount - 1);
    std::uniform_real_distribution<double> price(0.5, 150000.0);
    std::vector<std::string> messages;
    for (int i = 0; i < 512; ++i) {
        messages.push_back(R"({"topic":"trade","action":"insert","symbol":")" + sim::largePairCode(pick(rng), 500) +
                           R"(","data":[{"size":0.5,"price":)" + std::to_string(price(rng)) +
                           R"(,"side":"buy","timestamp":"2024-06-01T12:00:00Z"}],"time":1717243200})");
    }
    std::vector<double> micros;
    size_t next = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const auto trade = TradeResponse::fromJson(json::parse(messages[next++ % messages.size()]).as_object());
        const qsizetype row = index.rowOf(*trade.symbol);
        if (row >= 0 && !trade.trades.isEmpty()) {
            const TickerPair& old = tickers[row];
            const double p = trade.trades.first().price.value_or(0);
            tickers[row] = old.copyWith(p, std::max(old.high.value_or(p), p), p, std::min(old.low.value_or(p), p),
                                        old.volume.value_or(0) + trade.trades.first().size.value_or(0));
        }
        auto sorted = ConstantPairListExtensions::sortPairsTop3(pairs, pinned, tickers);
        benchmark::DoNotOptimize(sorted.size());
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(micros.begin(), micros.end());
    const auto at = [&micros](double q) {
        return micros[static_cast<size_t>(q * static_cast<double>(micros.size() - 1))];
    };
    state.counters["p50_us"] = at(0.50);
    state.counters["p99_us"] = at(0.99);
}
BENCHMARK(oneTradeMessage)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Floor: the same ordering of the same pairs by precomputed keys (no text work per message).
void floorSortByCachedKeys(benchmark::State& state)
{
    const int pairCount = static_cast<int>(state.range(0));
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> volume(0.0, 1e6);
    std::vector<std::pair<double, int>> keys;
    for (int i = 0; i < pairCount; ++i)
        keys.emplace_back(volume(rng), i);
    std::uniform_int_distribution<int> pick(0, pairCount - 1);
    for (auto _ : state) {
        keys[static_cast<size_t>(pick(rng))].first = volume(rng);
        auto sorted = keys;
        std::sort(sorted.begin(), sorted.end(), std::greater<>());
        benchmark::DoNotOptimize(sorted.data());
    }
}
BENCHMARK(floorSortByCachedKeys)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
