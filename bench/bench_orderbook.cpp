// The order-book road of one stream frame: parse a partial, group it by a price step and cut it to the shown
// depth; and the value of a market order over a deep book. Each is set against the bare JSON parse of the same
// frame, measured in the same run.
#include "features/pro_trade/model/orderbook_response.h"
#include "features/pro_trade/utils/order_helpers.h"
#include "features/pro_trade/utils/pro_trade_helpers.h"

#include <benchmark/benchmark.h>

#include <boost/json.hpp>

#include <string>

namespace json = boost::json;
using namespace mirvex;

namespace {

// levels per side around 64,250.5 with a 0.01 tick, amounts with up to 5 decimals, as an exchange sends them.
std::string makeFrame(int levels)
{
    json::array asks;
    json::array bids;
    for (int i = 0; i < levels; ++i) {
        const double amount = 0.00137 * (1 + (i * 7919) % 97);
        asks.push_back(json::array{64250.51 + 0.37 * i, amount});
        bids.push_back(json::array{64250.49 - 0.37 * i, amount});
    }
    json::object frame{
        {"topic", "orderbook"},
        {"action", "partial"},
        {"symbol", "btc-usdt"},
        {"data", json::object{{"bids", bids}, {"asks", asks}, {"timestamp", "2026-12-14T21:00:00.000Z"}}},
        {"time", 1765746000}};
    return json::serialize(frame);
}

void BM_RawJsonParse(benchmark::State& state)
{
    const std::string frame = makeFrame(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        json::value v = json::parse(frame);
        benchmark::DoNotOptimize(v);
    }
}

// The grouping step is 10 x the 0.01 increment, so several levels share a row.
void BM_PartialParseGroupCut(benchmark::State& state)
{
    const std::string frame = makeFrame(static_cast<int>(state.range(0)));
    const int depth = static_cast<int>(state.range(1));
    const Decimal step = ProTradeHelpers::groupingStep(10, 0.01);
    for (auto _ : state) {
        const OrderbookResponse r = OrderbookResponse::fromJson(json::parse(frame).as_object());
        OrderbookRows rows = ProTradeHelpers::filteredList(r.data.asks, r.data.bids, depth, step);
        benchmark::DoNotOptimize(rows);
    }
}

void BM_CheckMarketPrice(benchmark::State& state)
{
    const std::string frame = makeFrame(static_cast<int>(state.range(0)));
    const OrderbookResponse r = OrderbookResponse::fromJson(json::parse(frame).as_object());
    // A market buy of nearly the whole side walks every level.
    const Decimal size = Decimal::fromDouble(ProTradeHelpers::totalBidAskSize(r.data.asks) * 0.999).value();
    for (auto _ : state) {
        Decimal v = OrderHelpers::checkMarketPrice(r.data.asks, true, true, size, Decimal());
        benchmark::DoNotOptimize(v);
    }
}

} // namespace

BENCHMARK(BM_RawJsonParse)->Arg(50)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PartialParseGroupCut)->ArgsProduct({{50, 500, 5000}, {10, 100}})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CheckMarketPrice)->Arg(5000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
