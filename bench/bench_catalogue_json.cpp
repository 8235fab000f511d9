// Decoding a catalogue-shaped document of 500 coins and 1,500 pairs, with the key order checked.
#include <benchmark/benchmark.h>

#include <boost/json.hpp>

#include <stdexcept>
#include <string>

namespace json = boost::json;

namespace {

std::string makeCatalogue(int coins, int pairs)
{
    json::object coinMap;
    for (int i = 0; i < coins; ++i) {
        const std::string code = "c" + std::to_string(i);
        json::object c;
        c["id"] = i;
        c["fullname"] = "Coin number " + std::to_string(i);
        c["symbol"] = code;
        c["active"] = true;
        c["allow_deposit"] = true;
        c["allow_withdrawal"] = (i % 3) != 0;
        c["withdrawal_fee"] = 0.0005 * (i % 7 + 1);
        c["min"] = 0.000001;
        c["max"] = 100000000;
        c["increment_unit"] = 0.00000001;
        c["logo"] = "https://example.invalid/logo/" + code + ".svg";
        c["code"] = code;
        c["is_public"] = true;
        c["meta"] = json::object{{"decimal_points", 8}, {"description", "A coin used to measure decoding speed."}};
        c["estimated_price"] = 1.5 * i;
        // Real catalogues carry long HTML descriptions; they make up much of the document's size.
        std::string description = "<p>Coin " + std::to_string(i) + " is a test coin.</p>";
        while (description.size() < 1400)
            description += "<p>It settles on its own network and is listed against the main quote currencies.</p>";
        c["description"] = description;
        c["type"] = "blockchain";
        c["network"] = (i % 2) ? "eth,trx,bnb" : "";
        c["standard"] = "";
        c["created_at"] = "2024-01-01T00:00:00.000Z";
        c["updated_at"] = "2024-06-01T12:30:00.000Z";
        c["withdrawal_fees"] = json::object{{"eth", json::object{{"value", 0.001}, {"symbol", "eth"}}},
                                            {"trx", json::object{{"value", 1}, {"symbol", "trx"}}}};
        coinMap[code] = std::move(c);
    }
    json::object pairMap;
    for (int i = 0; i < pairs; ++i) {
        const std::string base = "c" + std::to_string(i % coins);
        const std::string quote = "c" + std::to_string((i * 7 + 1) % coins);
        const std::string name = base + "-" + quote + "-" + std::to_string(i);
        json::object p;
        p["id"] = i;
        p["name"] = name;
        p["pair_base"] = base;
        p["pair_2"] = quote;
        p["min_size"] = 0.0001;
        p["max_size"] = 10000000;
        p["min_price"] = 0.000001;
        p["max_price"] = 1000000;
        p["increment_size"] = 0.0001;
        p["increment_price"] = 0.01;
        p["active"] = true;
        p["is_public"] = true;
        p["code"] = name;
        p["estimated_price"] = 10.25 + i;
        p["created_at"] = "2024-01-01T00:00:00.000Z";
        p["updated_at"] = "2024-06-01T12:30:00.000Z";
        pairMap[name] = std::move(p);
    }
    json::object root;
    root["coins"] = std::move(coinMap);
    root["pairs"] = std::move(pairMap);
    root["info"] = json::object{{"name", "Mirvex"}, {"status", true}};
    return json::serialize(root);
}

void decodeCatalogue(benchmark::State& state)
{
    const std::string text = makeCatalogue(500, 1500);
    state.counters["bytes"] = static_cast<double>(text.size());
    for (auto _ : state) {
        json::value v = json::parse(text);
        const auto& coins = v.at("coins").as_object();
        // Key order carries the coin order: it must come back as sent.
        int expected = 0;
        for (const auto& kv : coins) {
            if (kv.key() != "c" + std::to_string(expected++))
                throw std::runtime_error("coin order lost");
        }
        benchmark::DoNotOptimize(v);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(decodeCatalogue)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
