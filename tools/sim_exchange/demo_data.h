#pragma once

#include <boost/json.hpp>

namespace sim {

// The simulated exchange's fixed demo data: same answers on every run.
namespace demo {

// GET /constants: coins and pairs keyed by code, in a fixed order; quick-trade entries, limits.
[[nodiscard]] const boost::json::object& constants();
// GET /ticker/all: one ticker per pair, keyed by pair code, in the pairs' order.
[[nodiscard]] const boost::json::object& tickers();
// GET /user for the demo account.
[[nodiscard]] const boost::json::object& user();
// Whether the demo account has two-factor authentication on: the wallet's control route sets it (a withdrawal then
// needs the authenticator's code) and GET /user answers it as "otp_enabled".
[[nodiscard]] bool& twoFactorOn();
// GET /tiers: one tier per numeric key.
[[nodiscard]] const boost::json::object& tiers();

} // namespace demo
} // namespace sim
