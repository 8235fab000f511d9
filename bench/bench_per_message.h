#pragma once

#include <benchmark/benchmark.h>

#include <QString>

#include <algorithm>
#include <chrono>
#include <vector>

namespace mirvex {

// The median and the 99th percentile of the per-message times, as counters of the benchmark.
inline void reportPercentiles(benchmark::State& state, std::vector<double>& micros)
{
    std::sort(micros.begin(), micros.end());
    if (micros.empty())
        return;
    state.counters["p50_us"] = micros.at(micros.size() / 2);
    state.counters["p99_us"] = micros.at(std::min(micros.size() - 1, micros.size() * 99 / 100));
}

// Each iteration applies the next frame in turn and is timed on its own.
template <class Fn> void timedPerMessage(benchmark::State& state, const std::vector<QString>& frames, Fn apply)
{
    std::vector<double> micros;
    micros.reserve(frames.size() * 8);
    std::size_t n = 0;
    for (auto _ : state) {
        const QString& frame = frames.at(n++ % frames.size());
        const auto start = std::chrono::steady_clock::now();
        apply(frame);
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    reportPercentiles(state, micros);
}

} // namespace mirvex
