#pragma once

#include <boost/json.hpp>

namespace sim {

// The simulated exchange's fixed demo data: same answers on every run.
namespace demo {

// GET /constants: coins and pairs keyed by code, in a fixed order; quick-trade entries, limits.
[[nodiscard]] const boost::json::object& constants();
// GET /ticker/all: one ticker per pair, keyed by pair code, in the pairs' order.
[[nodiscard]] const boost::json::object& tickers();
// GET /user for the demo account, as it starts.
[[nodiscard]] const boost::json::object& user();
// GET /user for the second account, as it starts: other balances, addresses, verification; two-factor on.
[[nodiscard]] const boost::json::object& secondUser();
// GET /tiers: one tier per numeric key.
[[nodiscard]] const boost::json::object& tiers();

} // namespace demo
} // namespace sim
