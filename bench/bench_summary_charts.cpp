// The /charts answer of 1,500 pairs × 24 candles (about 1-2 MB) read into its records and the pair index, as the
// worker does it, against the floor of a raw Boost.JSON parse of the same bytes in the same run; and one pair's
// candles looked up through the index.
#include "../tools/sim_exchange/chart_candles.h"
#include "core/managers/network/request_options.h"
#include "features/summary/service/summary_service.h"

#include <benchmark/benchmark.h>

#include <boost/json.hpp>

#include <string>

namespace json = boost::json;

namespace {

const std::string& chartsText()
{
    static const std::string text = json::serialize(sim::largeCharts(1500, 500));
    return text;
}

void floorRawParseCharts(benchmark::State& state)
{
    const std::string& text = chartsText();
    state.counters["bytes"] = static_cast<double>(text.size());
    for (auto _ : state) {
        json::value v = json::parse(text);
        benchmark::DoNotOptimize(v);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(floorRawParseCharts)->Unit(benchmark::kMillisecond);

// Parse as the network layer does, then the success envelope, the records and the index.
void decodeCharts(benchmark::State& state)
{
    const std::string& text = chartsText();
    for (auto _ : state) {
        mirvex::HttpAnswer answer;
        answer.statusCode = 200;
        answer.data = json::parse(text);
        const auto decoded = mirvex::SummaryService::decode(answer);
        if (!decoded.data() || decoded.data()->pairCharts.size() != 1500)
            state.SkipWithError("charts decoded wrongly");
        benchmark::DoNotOptimize(decoded);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(decodeCharts)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
