// Decoding the catalogue answer (500 coins, 1,500 pairs, coin descriptions of realistic length: about 1.4 kB of
// HTML each) into its records, against the floor of a raw Boost.JSON parse of the same bytes in the same run; and
// the ticker answer of the initial-data load (one ticker per pair) through the network layer's decode, against
// its own raw parse.
#include "../tools/sim_exchange/large_catalogue.h"
#include "core/managers/network/i_network_manager.h"
#include "features/home/model/constant_records.h"
#include "features/home/model/ticker_records.h"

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

const std::string& tickerText()
{
    static const std::string text = json::serialize(sim::largeTickers(500, 1500));
    return text;
}

// The answer as the transfer leaves it: status 200 and the parsed body.
template <class Res> mirvex::ResponseModel<Res> decodeAnswer(const std::string& text)
{
    mirvex::HttpAnswer answer;
    answer.statusCode = 200;
    answer.data = json::parse(text);
    return mirvex::INetworkManager::successReturn<Res>(answer, Res{}, std::nullopt);
}

void floorRawParseTickers(benchmark::State& state)
{
    const std::string& text = tickerText();
    state.counters["bytes"] = static_cast<double>(text.size());
    for (auto _ : state) {
        json::value v = json::parse(text);
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(floorRawParseTickers)->Unit(benchmark::kMillisecond);

// The initial-data load's tickers: parse, the success envelope, then every ticker record.
void decodeInitialDataTickers(benchmark::State& state)
{
    const std::string& text = tickerText();
    for (auto _ : state) {
        const auto answer = decodeAnswer<mirvex::GetTickersResponse>(text);
        if (!answer.data() || answer.data()->tickers.size() != 1500)
            state.SkipWithError("tickers decoded wrongly");
        benchmark::DoNotOptimize(answer);
    }
}
BENCHMARK(decodeInitialDataTickers)->Unit(benchmark::kMillisecond);

// The catalogue through the same road as the client's load.
void decodeCatalogueAnswer(benchmark::State& state)
{
    const std::string& text = catalogueText();
    for (auto _ : state) {
        const auto answer = decodeAnswer<mirvex::GetConstantsResponse>(text);
        if (!answer.data() || answer.data()->pairs.size() != 1500)
            state.SkipWithError("catalogue decoded wrongly");
        benchmark::DoNotOptimize(answer);
    }
}
BENCHMARK(decodeCatalogueAnswer)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
