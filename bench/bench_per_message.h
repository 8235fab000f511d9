#pragma once

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QString>

#include <boost/json.hpp>

#include <algorithm>
#include <chrono>
#include <string_view>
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

// The floor of a stream message: its UTF-16 text to UTF-8 and the bare JSON parse, as the handler starts.
inline void parseFrame(const QString& frame)
{
    const QByteArray utf8 = frame.toUtf8();
    boost::json::value v =
        boost::json::parse(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
    benchmark::DoNotOptimize(v);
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
