/*
 * Generates a catalogue of any size, and tickers to go with it, from index arithmetic alone. The
 * two builders share only the code helpers: a pair's key depends on its index and on the number of
 * coins, so both must be called with the same coin count for their keys to match. The number of
 * coins must be at least 1, even without pairs, because codes are taken modulo that number.
 */
#pragma once

// A large, deterministic catalogue answer (GET /constants shape) and matching tickers, for benchmarks and load
// tests. Header-only so the benchmarks can use it without linking the server.
#include <boost/json.hpp>

#include <algorithm>
#include <cstdint>
#include <string>

namespace sim {

inline std::string largeCoinCode(int i)
{
    // Not `"c" + std::to_string(i)`: GCC 12 at -O3 warns of an unbounded memcpy there.
    return std::string("c").append(std::to_string(i));
}

// Base and quote are spread over the coins, and the index at the end keeps codes unique even when
// the same two coins meet again. With 500 coins index 1 gives "c1-c8-1" and index 500 gives
// "c0-c2-500". The code has three parts, so it cannot be split into just base and quote.
inline std::string largePairCode(int i, int coins)
{
    return largeCoinCode(i % coins) + "-" + largeCoinCode((i * 7 + 1 + i / coins) % coins) + "-" + std::to_string(i);
}

inline boost::json::object largeCatalogue(int coins = 500, int pairs = 1500)
{
    namespace json = boost::json;
    json::object coinMap;
    // Reserving avoids regrowing the table for large sizes. The count must not be negative, since
    // the cast would turn it into a huge one.
    coinMap.reserve(static_cast<std::size_t>(coins));
    for (int i = 0; i < coins; ++i) {
        const std::string code = largeCoinCode(i);
        json::object c;
        c["id"] = i + 1;
        c["fullname"] = "Coin number " + std::to_string(i);
        c["symbol"] = code;
        c["active"] = true;
        c["verified"] = true;
        c["allow_deposit"] = true;
        // Varying flags and steps by remainder gives a repeatable mix: each third coin, starting
        // with c0, has withdrawals off.
        c["allow_withdrawal"] = (i % 3) != 0;
        c["withdrawal_fee"] = 0.0005 * (i % 7 + 1);
        c["min"] = 0.000001;
        c["max"] = 100000000;
        c["increment_unit"] = (i % 4 == 0) ? 0.01 : 0.00000001;
        c["logo"] = "https://example.invalid/logo/" + code + ".svg";
        c["code"] = code;
        c["is_public"] = true;
        c["meta"] = json::object{{"color", "#2a6fdb"},
                                 {"supply", "21000000"},
                                 {"decimal_points", 8},
                                 {"website", "https://example.invalid/" + code},
                                 {"explorer", "https://explorer.example.invalid/" + code}};
        // Coin c0 gets a price of 0, so consumers that divide by the price meet that case.
        c["estimated_price"] = 1.5 * i;
        c["description"] = "<p>Coin " + std::to_string(i) + " is a test coin.</p>";
        // One coin in fifty is a national currency, the first being c49.
        c["type"] = (i % 50 == 49) ? "fiat" : "blockchain";
        c["network"] = (i % 2) ? "eth,trx,bnb" : code;
        c["standard"] = (i % 2) ? "erc-20" : "";
        c["issuer"] = "";
        c["withdrawal_fees"] = json::object{{"eth", json::object{{"value", 0.001}, {"symbol", "eth"}}},
                                            {"trx", json::object{{"value", 1}, {"symbol", "trx"}}}};
        c["created_at"] = "2024-01-01T00:00:00.000Z";
        c["updated_at"] = "2024-06-01T12:30:00.000Z";
        c["created_by"] = 1;
        c["owner_id"] = 1;
        c["display_name"] = "Coin " + std::to_string(i);
        // Multiplying by 37 scatters the ranks, so sorting by market cap really reorders the
        // coins. With 500 coins c1 gets 38 million and c14 gets 19 million, because 518 wraps to
        // 18.
        c["market_cap"] = 1000000.0 * ((i * 37) % coins + 1);
        coinMap[code] = std::move(c);
    }
    json::object pairMap;
    pairMap.reserve(static_cast<std::size_t>(pairs));
    for (int i = 0; i < pairs; ++i) {
        const std::string code = largePairCode(i, coins);
        json::object p;
        p["id"] = i + 1;
        p["name"] = code;
        // Repeats the arithmetic of largePairCode; change both together, or the fields will
        // disagree with the code.
        p["pair_base"] = largeCoinCode(i % coins);
        p["pair_2"] = largeCoinCode((i * 7 + 1 + i / coins) % coins);
        p["min_size"] = 0.0001;
        p["max_size"] = 10000000;
        p["min_price"] = 0.000001;
        p["max_price"] = 1000000;
        p["increment_size"] = 0.0001;
        p["increment_price"] = 0.01;
        p["active"] = true;
        p["verified"] = true;
        p["code"] = code;
        p["is_public"] = true;
        p["estimated_price"] = 10.25 + i;
        p["circuit_breaker"] = false;
        p["created_at"] = "2024-01-01T00:00:00.000Z";
        p["updated_at"] = "2024-06-01T12:30:00.000Z";
        p["created_by"] = 1;
        pairMap[code] = std::move(p);
    }
    json::object root;
    root["coins"] = std::move(coinMap);
    root["pairs"] = std::move(pairMap);
    // Names the pair with index 0, which exists only when at least one pair was asked for.
    root["quicktrade"] =
        json::array{json::object{{"type", "pro"}, {"symbol", largePairCode(0, coins)}, {"active", true}}};
    root["transactionLimits"] = json::array{};
    root["networkQuickTrades"] = json::array{};
    return root;
}

// Tickers for the first `pairs` pairs of largeCatalogue, keyed by pair code.
inline boost::json::object largeTickers(int coins = 500, int pairs = 1500)
{
    namespace json = boost::json;
    json::object out;
    out.reserve(static_cast<std::size_t>(pairs));
    std::uint32_t seed = 12345;
    for (int i = 0; i < pairs; ++i) {
        // Wraps modulo 2^32 by design, so the sequence is the same on each platform. Ticker n
        // depends only on n, and a shorter run gives the same values as the start of a longer one.
        seed = seed * 1664525u + 1013904223u;
        // Ranges from 1 to 1000.99 and is unrelated to the pair's estimated_price in the
        // catalogue.
        const double open = 1.0 + (seed % 100000) / 100.0;
        // The cast to int lets the result go negative: a shifted value of 3000 gives 999 - 1000 =
        // -1, a change of -0.01 %.
        const double change = (static_cast<int>(seed >> 20) % 2001 - 1000) / 10000.0; // -10 % .. +10 %
        const double close = open * (1.0 + change);
        // Prices stay unrounded here. High and low are taken from the outer of open and close, so
        // they enclose both.
        out[largePairCode(i, coins)] = json::object{{"open", open},
                                                    {"close", close},
                                                    {"high", std::max(open, close) * 1.01},
                                                    {"low", std::min(open, close) * 0.99},
                                                    {"last", close},
                                                    {"volume", 1000.0 + (seed % 5000)}};
    }
    return out;
}

} // namespace sim
