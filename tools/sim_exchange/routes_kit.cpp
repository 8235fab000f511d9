/*
 * Serves the exchange's kit and the pictures it refers to, all built from constants in the code. A
 * kit request copies the JSON text and puts the requesting host into its picture links, so that a
 * client fetches the pictures from the server it is already talking to. The logo and boarding
 * routes build their SVG anew on each request from colours written into the route. No state is
 * shared between requests.
 */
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
      "EXCHANGE_LOGO": "{HOST}/static/kit/logo-dark.svg",
      "EXCHANGE_BOARDING_IMAGE": "{HOST}/static/kit/boarding-dark.svg",
      "BTC_ICON": "{HOST}/static/coin-icons/btc.svg"
    },
    "light": {
      "EXCHANGE_LOGO": "{HOST}/static/kit/logo-light.svg",
      "EXCHANGE_BOARDING_IMAGE": "{HOST}/static/kit/boarding-light.svg",
      "BTC_ICON": "{HOST}/static/coin-icons/btc.svg"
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

// The exchange's logo: a mark and the exchange's short name, in the theme's text colour.
QByteArray logoSvg(const char* text)
{
    // The first literal is wrapped in a QByteArray because two plain char pointers cannot be
    // joined with +. It stops inside the open fill attribute, so text must be a bare colour such
    // as "#f0f0f0"; it goes in unescaped and the last piece closes the quote. Only the lettering
    // follows the theme, while the circle and triangle keep fixed colours.
    return QByteArray(
               R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="240" height="80" viewBox="0 0 240 80">)svg"
               R"svg(<circle cx="40" cy="40" r="30" fill="#3d7eff"/><path d="M25 52 L40 22 L55 52 Z" fill="#ffffff"/>)svg"
               R"svg(<text x="82" y="54" font-family="sans-serif" font-size="38" font-weight="bold" fill=")svg") +
           text + R"svg(">SIMX</text></svg>)svg";
}

// The boarding picture behind the sign-in card: a diagonal gradient with soft circles.
QByteArray boardingSvg(const char* from, const char* to, const char* accent)
{
    // The raw strings need the svg delimiter: the text contains url(#g) followed by a quote, which
    // would end a plain R"( literal. The gradient runs from the top left (from) to the bottom
    // right (to), and accent fills both circles at low opacity. The circles reach past the picture
    // on purpose of their geometry: the first spans y from 400 to 1040 in a height of 900.
    return QByteArray(
               R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="1600" height="900" viewBox="0 0 1600 900">)svg"
               R"svg(<defs><linearGradient id="g" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color=")svg") +
           from + R"svg("/><stop offset="1" stop-color=")svg" + to +
           R"svg("/></linearGradient></defs><rect width="1600" height="900" fill="url(#g)"/>)svg"
           R"svg(<circle cx="260" cy="720" r="320" fill=")svg" +
           accent + R"svg(" fill-opacity="0.18"/><circle cx="1380" cy="160" r="260" fill=")svg" + accent +
           R"svg(" fill-opacity="0.14"/></svg>)svg";
}

// The content type matters here: browsers draw an SVG in an image element only when it is sent as
// image/svg+xml. The last field of the response is left empty.
Response svg(const QByteArray& body)
{
    return Response{200, body, "image/svg+xml", {}};
}

} // namespace

void registerKitRoutes(Server& server)
{
    // Pictures of the kit point at the host that served it.
    server.route("GET", "/api/v2/kit", [](const Request& req) {
        // QByteArray(kKit) is a fresh copy, so replacing the marker leaves the constant intact for
        // the next request. All six {HOST} markers change, three in each theme; links written out
        // in full stay as they are. The scheme is fixed to https, whatever the listener speaks.
        const QByteArray host = "https://" + req.header("host");
        return Response::json(200, QByteArray(kKit).replace("{HOST}", host));
    });
    // The lettering repeats each theme's colour for active labels in kKit. Nothing ties the two
    // together, so a palette change has to be made here as well.
    server.route("GET", "/static/kit/logo-dark.svg", [](const Request&) { return svg(logoSvg("#f0f0f0")); });
    server.route("GET", "/static/kit/logo-light.svg", [](const Request&) { return svg(logoSvg("#101214")); });
    // The gradient ends in the dark theme's base_background and the accent is its highlight
    // colour, so the picture blends into the page around it.
    server.route("GET", "/static/kit/boarding-dark.svg",
                 [](const Request&) { return svg(boardingSvg("#0d1b3d", "#14161a", "#3d7eff")); });
    // The same pairing with the light palette: "#fcfcfd" is its background and "#1f5fd6" its
    // highlight colour.
    server.route("GET", "/static/kit/boarding-light.svg",
                 [](const Request&) { return svg(boardingSvg("#dfe8ff", "#fcfcfd", "#1f5fd6")); });
}

} // namespace sim
