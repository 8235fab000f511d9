// Decoding the catalogue answer (500 coins, 1,500 pairs, coin descriptions of realistic length: about 1.4 kB of
// HTML each) into its records, against the floor of a raw Boost.JSON parse of the same bytes in the same run.
#include "../tools/sim_exchange/large_catalogue.h"
#include "features/home/model/constant_records.h"

#include <benchmark/benchmark.h>

#include <boost/json.hpp>

#include <string>

namespace json = boost::json;

namespace {

const std::string& catalogueText()
{
    static const std::string text = [] {
        json::object root = sim::largeCatalogue(500, 1500);
        for (auto& entry : root["coins"].as_object()) {
            json::object& coin = entry.value().as_object();
            std::string description = std::string(coin["description"].as_string());
            while (description.size() < 1400)
                description += "<p>It settles on its own network and is listed against the main quote currencies.</p>";
            coin["description"] = description;
        }
        return json::serialize(root);
    }();
    return text;
}

// Floor: parse only.
void floorRawParse(benchmark::State& state)
{
    const std::string& text = catalogueText();
    state.counters["bytes"] = static_cast<double>(text.size());
    for (auto _ : state) {
        json::value v = json::parse(text);
        benchmark::DoNotOptimize(v);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(floorRawParse)->Unit(benchmark::kMillisecond);

// The client: parse as the network layer does, then read every record.
void decodeCatalogue(benchmark::State& state)
{
    const std::string& text = catalogueText();
    for (auto _ : state) {
        const json::value v = json::parse(text);
        const auto c = mirvex::GetConstantsResponse::fromJson(v.as_object());
        if (c.coins.size() != 500 || c.pairs.size() != 1500)
            state.SkipWithError("catalogue decoded wrongly");
        benchmark::DoNotOptimize(c.coins.size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(decodeCatalogue)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
