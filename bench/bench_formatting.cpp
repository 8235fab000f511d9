// Formatting 10,000 order-book levels (a price and an amount each: 20,000 values) the way the order book shows
// them, against two floors on the same values in the same run: std::to_chars (shortest text, no grouping or
// flooring) and the exact formatter (rational arithmetic, identical output).
#include "core/helpers/number_extensions.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <random>
#include <vector>

using mirvex::NumberExtensions;
using mirvex::ValueStringOptions;

namespace {

struct Level
{
    double price;
    double amount;
};

std::vector<Level> makeLevels(int count)
{
    std::mt19937 rng(42);
    std::uniform_real_distribution<double> price(25000.0, 75000.0);
    std::uniform_real_distribution<double> amount(0.00001, 12.5);
    std::vector<Level> levels;
    levels.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        levels.push_back({price(rng), amount(rng)});
    return levels;
}

void BM_OrderBookValueStrings(benchmark::State& state)
{
    const std::vector<Level> levels = makeLevels(10'000);
    ValueStringOptions priceOptions;
    priceOptions.coinDigit = 2;
    ValueStringOptions amountOptions;
    amountOptions.coinDigit = 8;
    for (auto _ : state) {
        qsizetype chars = 0;
        for (const Level& l : levels) {
            chars += NumberExtensions::valueString(l.price, priceOptions).size();
            chars += NumberExtensions::valueString(l.amount, amountOptions).size();
        }
        benchmark::DoNotOptimize(chars);
    }
    state.SetItemsProcessed(state.iterations() * 20'000);
}
BENCHMARK(BM_OrderBookValueStrings)->Unit(benchmark::kMillisecond);

// Floor: the shortest round-trip text of every value, into a stack buffer.
void BM_FloorToChars(benchmark::State& state)
{
    const std::vector<Level> levels = makeLevels(10'000);
    for (auto _ : state) {
        size_t chars = 0;
        char buf[64];
        for (const Level& l : levels) {
            chars += static_cast<size_t>(std::to_chars(buf, buf + sizeof buf, l.price).ptr - buf);
            chars += static_cast<size_t>(std::to_chars(buf, buf + sizeof buf, l.amount).ptr - buf);
        }
        benchmark::DoNotOptimize(chars);
    }
    state.SetItemsProcessed(state.iterations() * 20'000);
}
BENCHMARK(BM_FloorToChars)->Unit(benchmark::kMillisecond);

// Reference: the exact formatter, same texts as valueString.
void BM_ExactValueStrings(benchmark::State& state)
{
    const std::vector<Level> levels = makeLevels(10'000);
    ValueStringOptions priceOptions;
    priceOptions.coinDigit = 2;
    ValueStringOptions amountOptions;
    amountOptions.coinDigit = 8;
    for (auto _ : state) {
        qsizetype chars = 0;
        for (const Level& l : levels) {
            chars += NumberExtensions::valueStringExact(l.price, priceOptions).size();
            chars += NumberExtensions::valueStringExact(l.amount, amountOptions).size();
        }
        benchmark::DoNotOptimize(chars);
    }
    state.SetItemsProcessed(state.iterations() * 20'000);
}
BENCHMARK(BM_ExactValueStrings)->Unit(benchmark::kMillisecond);

void BM_OrderBookTotals(benchmark::State& state)
{
    // Running totals of a side, summed exactly, as the depth column shows them.
    const std::vector<Level> levels = makeLevels(10'000);
    for (auto _ : state) {
        double total = 0;
        for (const Level& l : levels)
            total = NumberExtensions::safeSum(total, NumberExtensions::safeMultiply(l.price, l.amount));
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * 10'000);
}
BENCHMARK(BM_OrderBookTotals)->Unit(benchmark::kMillisecond);

void BM_ValueStringWithoutDigit(benchmark::State& state)
{
    // No known precision: the value goes through formatNumber first.
    const std::vector<Level> levels = makeLevels(10'000);
    for (auto _ : state) {
        qsizetype chars = 0;
        for (const Level& l : levels)
            chars += NumberExtensions::valueString(l.amount).size();
        benchmark::DoNotOptimize(chars);
    }
    state.SetItemsProcessed(state.iterations() * 10'000);
}
BENCHMARK(BM_ValueStringWithoutDigit)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
