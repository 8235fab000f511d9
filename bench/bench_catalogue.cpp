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

#include <memory>
#include <string>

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

// One "trade" message: read it, move its pair's ticker, and re-sort the markets list.
void oneTradeMessage(benchmark::State& state)
{
    const int pairCount = static_cast<int>(state.range(0));
    const auto tickerAnswer = sim::largeTickers(500, pairCount);
    QList<TickerPair> tickers = GetTickersResponse::fromJson(tickerAnswer).tickers;
    QList<ConstantPair> pairs = catalogue().pairs.mid(0, pairCount);
    const QStringList pinned{QString::fromStdString(sim::largePairCode(3, 500)),
                             QString::fromStdString(sim::largePairCode(7, 500))};
    TickerIndex index(tickers);
    const std::string code = sim::largePairCode(pairCount - 1, 500);
    const std::string message =
        R"({"topic":"trade","action":"insert","symbol":")" + code +
        R"(","data":[{"size":0.5,"price":101.25,"side":"buy","timestamp":"2024-06-01T12:00:00Z"}],"time":1717243200})";
    for (auto _ : state) {
        const auto trade = TradeResponse::fromJson(json::parse(message).as_object());
        const qsizetype row = index.rowOf(*trade.symbol);
        if (row >= 0 && !trade.trades.isEmpty()) {
            const TickerPair& old = tickers[row];
            const double price = trade.trades.first().price.value_or(0);
            tickers[row] = old.copyWith(price, std::max(old.high.value_or(price), price), price,
                                        std::min(old.low.value_or(price), price),
                                        old.volume.value_or(0) + trade.trades.first().size.value_or(0));
        }
        auto sorted = ConstantPairListExtensions::sortPairsTop3(pairs, pinned, tickers);
        benchmark::DoNotOptimize(sorted.size());
    }
}
BENCHMARK(oneTradeMessage)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
