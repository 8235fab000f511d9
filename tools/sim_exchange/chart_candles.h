#pragma once

// The candles of GET /charts: 24 per pair between "from" and "to", a seeded walk per pair, so every run answers
// the same. Header-only so the benchmarks can build a full answer without linking the server.
#include "large_catalogue.h"

#include <QDateTime>

#include <boost/json.hpp>

#include <cmath>
#include <cstdint>
#include <string>

namespace sim {

inline constexpr int kCandlesPerPair = 24;

inline boost::json::array pairCandles(const std::string& pair, std::int64_t from, std::int64_t to)
{
    namespace json = boost::json;
    std::uint32_t seed = 2166136261u;
    for (const char ch : pair)
        seed = (seed ^ static_cast<unsigned char>(ch)) * 16777619u;
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<double>(seed >> 8) / 16777216.0;
    };
    double price = 1 + next() * 999;
    const std::int64_t step = std::max<std::int64_t>(1, (to - from) / kCandlesPerPair);
    json::array out;
    out.reserve(kCandlesPerPair);
    for (int i = 0; i < kCandlesPerPair; ++i) {
        const double open = price;
        const double close = std::round(open * (1 + (next() - 0.48) * 0.04) * 100) / 100;
        const double high = std::max(open, close) * (1 + next() * 0.01);
        const double low = std::min(open, close) * (1 - next() * 0.01);
        const QByteArray time =
            QDateTime::fromSecsSinceEpoch(from + step * i, Qt::UTC).toString(Qt::ISODateWithMs).toUtf8();
        out.emplace_back(json::object{{"time", std::string(time.constData())},
                                      {"close", close},
                                      {"high", std::round(high * 100) / 100},
                                      {"low", std::round(low * 100) / 100},
                                      {"open", open},
                                      {"volume", std::round(next() * 100000) / 100},
                                      {"symbol", pair}});
        price = close;
    }
    return out;
}

// A /charts answer for the large catalogue's pairs.
inline boost::json::object largeCharts(int pairs = 1500, int coins = 500, std::int64_t to = 1765000000)
{
    boost::json::object out;
    out.reserve(static_cast<std::size_t>(pairs));
    for (int i = 0; i < pairs; ++i) {
        const std::string code = largePairCode(i, coins);
        out[code] = pairCandles(code, to - 86400, to);
    }
    return out;
}

} // namespace sim
