#include "routes.h"
#include "sim_server.h"

namespace sim {

namespace {

// The exchange's kit: palettes per theme, icon and link overrides, defaults, texts in two languages, facts
// about the exchange and feature switches.
const char* const kKit = R"({
  "logo_image": "https://static.sim-exchange.test/logo.svg",
  "description": "Simulated exchange for tests and demos",
  "native_currency": "usdt",
  "valid_languages": "en,fa,de",
  "color": {
    "dark": {
      "base_background": "#14161a",
      "base_secondary-navigation-bar": "#1d2026",
      "base_wallet-sidebar-and-popup": "#23262d",
      "labels_important-active-labels-text-graphics": "#f0f0f0",
      "labels_secondary-inactive-label-text-graphics": "#9a9ea6",
      "specials_buttons-links-and-highlights": "#3d7eff"
    },
    "light": {
      "base_background": "#fcfcfd",
      "labels_important-active-labels-text-graphics": "#101214",
      "specials_buttons-links-and-highlights": "#1f5fd6",
      "trading_buying-related-elements": "#0c9f6e",
      "trading_selling-related-elements": "#d8344c"
    }
  },
  "icons": {
    "dark": {
      "EXCHANGE_LOGO": "https://static.sim-exchange.test/icons/logo-dark.svg",
      "EXCHANGE_BOARDING_IMAGE": "https://static.sim-exchange.test/icons/boarding-dark.jpg",
      "BTC_ICON": "https://static.sim-exchange.test/coins/btc.svg"
    },
    "light": {
      "EXCHANGE_LOGO": "https://static.sim-exchange.test/icons/logo-light.svg",
      "EXCHANGE_BOARDING_IMAGE": "https://static.sim-exchange.test/icons/boarding-light.png",
      "BTC_ICON": "https://static.sim-exchange.test/coins/btc.svg"
    }
  },
  "defaults": {"theme": "light", "country": "DE", "language": "en"},
  "links": {
    "helpdesk": "https://help.sim-exchange.test",
    "privacy": "https://sim-exchange.test/privacy",
    "terms": "https://sim-exchange.test/terms",
    "api_doc_link": "https://docs.sim-exchange.test/api"
  },
  "strings": [
    {"language": "en", "changes": {"KIT_WELCOME": "Welcome to the simulated exchange", "BTC_FULLNAME": "Bitcoin"}},
    {"language": "fa", "changes": {"KIT_WELCOME": "به صرافی شبیه‌سازی‌شده خوش آمدید", "BTC_FULLNAME": "بیت‌کوین"}}
  ],
  "api_name": "SIMX",
  "dust": {"quote": "usdt", "spread": 5, "maker_id": 1},
  "info": {
    "name": "Sim Exchange", "active": true, "exchange_id": 1, "user_id": 1, "url": "https://sim-exchange.test",
    "is_trial": false, "created_at": "2024-01-01T00:00:00.000Z", "expiry": "2030-01-01T00:00:00.000Z",
    "collateral_level": "member", "type": "Cloud", "plan": "fiat", "period": "year", "status": true,
    "initialized": true
  },
  "meta": {
    "default_sort": "change", "pinned_assets": ["btc", "eth", "usdt"], "pinned_markets": ["btc-usdt", "eth-usdt"],
    "default_wallet_sort": "balance", "default_digital_assets_sort": "change"
  },
  "balance_history_config": {"active": true, "currency": "usdt", "date_enabled": "2024-02-01T00:00:00.000Z"},
  "referral_history_config": {
    "active": true, "currency": "usdt", "date_enabled": "2024-02-01T00:00:00.000Z", "earning_rate": 25,
    "distributor_id": 1, "earning_period": 0, "minimum_amount": 1
  },
  "features": {
    "apps": false, "chat": false, "home_page": true, "pro_trade": true, "cefi_stake": false, "stake_page": false,
    "quick_trade": true, "ultimate_fiat": true, "balance_history_config": true, "referral_history_config": true,
    "defi_stake": false
  },
  "coin_customizations": {"xht": {"symbol": "xht", "fullname": "HollaEx Token", "fee_markup": 0.5}},
  "p2p_config": {"active": false}
})";

} // namespace

void registerKitRoutes(Server& server)
{
    server.route("GET", "/api/v2/kit", [](const Request&) { return Response::json(200, kKit); });
}

} // namespace sim
