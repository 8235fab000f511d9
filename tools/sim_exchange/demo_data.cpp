/*
 * Builds the simulated exchange's JSON answers in memory, each on first use and then kept for the
 * life of the process. A coin table supplies prices, steps and networks, and a pair list is
 * derived from it. The catalogue, the tickers and the fee tiers all walk that same list, so their
 * pair codes and order agree. Ticker moves come from an integer generator with a fixed seed, so a
 * pair's place in the list decides its numbers. The two accounts are written out by hand, and
 * nothing checks their currencies against the coin table.
 */
#include "demo_data.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace sim::demo {

namespace json = boost::json;

namespace {

// One row of the coin table. It holds plain pointers to string literals, which live as long as the
// program, so rows and the pairs built from them can be copied freely.
struct CoinSpec
{
    const char* code;
    const char* name;
    const char* networks; // comma-separated; "" for national currencies
    const char* standard;
    // Smallest amount step of the coin. It is also the published minimum, and its number of
    // decimals sets decimal_points and the rounding of withdrawal_fee.
    double incrementUnit;
    double price; // in USDT
    // Published as it is and also divided by the price to get the supply, so changing the price
    // alone changes the supply too.
    double marketCap;
    const char* color;
    // True makes the network and the withdrawal_fees null, sets the type to "fiat" and keeps the
    // coin out of the automatic USDT pairs. Rows that leave it out get false.
    bool fiat = false;
};

// Roughly the shape and order of a live exchange's listing.
const std::vector<CoinSpec>& coinSpecs()
{
    // Row order matters: ids are counted from it, the JSON objects keep it, and the USDT pairs
    // follow it. A row put in the middle renumbers the coins after it and shifts the generated
    // tickers, so append where stable ids count.
    static const std::vector<CoinSpec> specs = {
        {"usdt", "Tether", "eth,trx,bnb,sol", "erc-20", 0.01, 1.0, 110e9, "#26a17b"},
        {"btc", "Bitcoin", "btc", "", 0.00000001, 64250.5, 1.26e12, "#f7931a"},
        {"eth", "Ethereum", "eth", "", 0.000001, 3150.25, 378e9, "#627eea"},
        {"xrp", "Ripple", "xrp", "", 0.000001, 0.52, 28e9, "#23292f"},
        {"xlm", "Stellar", "xlm", "", 0.0000001, 0.11, 3.2e9, "#14b6e7"},
        {"ton", "Toncoin", "ton", "", 0.000000001, 6.85, 23e9, "#0098ea"},
        {"trx", "Tron", "trx", "", 0.000001, 0.12, 10.5e9, "#ff060a"},
        {"bnb", "BNB", "bnb,eth", "bep-20", 0.00001, 585.4, 86e9, "#f3ba2f"},
        {"sol", "Solana", "sol", "", 0.000001, 148.9, 66e9, "#9945ff"},
        {"ada", "Cardano", "ada", "", 0.000001, 0.45, 16e9, "#0033ad"},
        {"doge", "Dogecoin", "doge", "", 0.0001, 0.155, 22e9, "#c2a633"},
        {"ltc", "Litecoin", "ltc", "", 0.00000001, 82.3, 6.1e9, "#345d9d"},
        {"dot", "Polkadot", "dot", "", 0.0001, 7.05, 9.8e9, "#e6007a"},
        {"matic", "Polygon", "eth,matic", "erc-20", 0.0001, 0.71, 6.6e9, "#8247e5"},
        {"avax", "Avalanche", "avax", "", 0.0001, 35.4, 13.5e9, "#e84142"},
        {"link", "Chainlink", "eth,bnb", "erc-20", 0.0001, 14.6, 8.5e9, "#2a5ada"},
        {"uni", "Uniswap", "eth", "erc-20", 0.0001, 9.8, 5.9e9, "#ff007a"},
        {"atom", "Cosmos", "atom", "", 0.0001, 8.6, 3.3e9, "#2e3148"},
        {"etc", "Ethereum Classic", "etc", "", 0.0001, 26.7, 3.9e9, "#328332"},
        {"bch", "Bitcoin Cash", "bch", "", 0.00000001, 455.1, 9.0e9, "#8dc351"},
        {"fil", "Filecoin", "fil", "", 0.0001, 5.9, 3.3e9, "#0090ff"},
        {"near", "Near", "near", "", 0.0001, 6.4, 6.9e9, "#00c08b"},
        {"apt", "Aptos", "apt", "", 0.0001, 8.9, 3.8e9, "#2ed8a7"},
        {"arb", "Arbitrum", "arb,eth", "erc-20", 0.0001, 1.05, 3.0e9, "#28a0f0"},
        {"op", "Optimism", "op,eth", "erc-20", 0.0001, 2.4, 2.6e9, "#ff0420"},
        {"shib", "Shiba Inu", "eth", "erc-20", 1, 0.0000235, 13.8e9, "#ffa409"},
        {"pepe", "Pepe", "eth", "erc-20", 1, 0.0000112, 4.7e9, "#479f53"},
        {"usdc", "USD Coin", "eth,trx,sol", "erc-20", 0.01, 1.0, 32e9, "#2775ca"},
        {"dai", "Dai", "eth", "erc-20", 0.01, 1.0, 5.3e9, "#f5ac37"},
        {"xmr", "Monero", "xmr", "", 0.000000000001, 165.2, 3.0e9, "#ff6600"},
        {"eur", "Euro", "", "", 0.01, 1.08, 0, "#003399", true},
        {"usd", "US Dollar", "", "", 0.01, 1.0, 0, "#85bb65", true},
    };
    return specs;
}

// A market as two coin codes. The published pair code is base, hyphen, quote, for example
// "eth-btc".
struct PairSpec
{
    const char* base;
    const char* quote;
};

// Lists the markets in a fixed order: each non-fiat coin except usdt against usdt, then the btc,
// eur and eth quotes. Callers derive ids and ticker numbers from the position, so the order is
// part of the data.
std::vector<PairSpec> pairSpecs()
{
    std::vector<PairSpec> out;
    for (const auto& c : coinSpecs()) {
        // The std::string is needed because == on two const char* would compare addresses, not
        // text. Skipping usdt avoids a usdt-usdt pair.
        if (!c.fiat && std::string(c.code) != "usdt")
            out.push_back({c.code, "usdt"});
    }
    // These codes must match rows of the coin table by spelling. A misspelt one would still
    // produce a pair, priced by the fallback in priceOf.
    for (const char* base : {"eth", "xrp", "ltc", "bnb", "sol", "ada", "doge", "dot", "link", "trx"})
        out.push_back({base, "btc"});
    for (const char* base : {"btc", "eth", "usdt"})
        out.push_back({base, "eur"});
    out.push_back({"link", "eth"});
    out.push_back({"uni", "eth"});
    return out;
}

// Looks up the USDT price by a linear search. Dividing two results gives a cross price: eth-btc is
// 3150.25 / 64250.5, about 0.049031.
double priceOf(const std::string& code)
{
    for (const auto& c : coinSpecs()) {
        if (code == c.code)
            return c.price;
    }
    // An unknown code counts as one USDT, which also keeps a division by the result from dividing
    // by zero.
    return 1.0;
}

// Decimal places of a step such as 0.0001.
int placesOf(double step)
{
    int places = 0;
    // Multiplies by ten until the value is whole: 0.01 becomes 0.1, then 1, giving 2. A step of 1
    // gives 0 at once. The comparison has a tolerance because repeated multiplication of decimal
    // fractions is not exact, and the cap ends the loop for a step that never becomes whole, such
    // as one third.
    while (places < 12 && std::fabs(step - std::round(step)) > 1e-12) {
        step *= 10;
        ++places;
    }
    return places;
}

// Picks a finer price step as the price falls, so that cheap coins keep several significant
// digits. The lower bounds are inclusive: a price of exactly 1 gets 0.0001.
double priceStep(double price)
{
    if (price >= 1000)
        return 0.01;
    if (price >= 1)
        return 0.0001;
    if (price >= 0.01)
        return 0.000001;
    // Six places would be too coarse here: trx-btc is about 0.0000018677 and would round to
    // 0.000002.
    return 0.0000000001;
}

// Rounds to the given number of decimals, with halves going away from zero. With 6 places
// 0.04903075 is scaled to 49030.75, rounded to 49031 and scaled back to 0.049031.
double roundTo(double value, int places)
{
    const double f = std::pow(10.0, places);
    return std::round(value * f) / f;
}

// What one transfer costs on a chain, in the chain's own coin: roughly what such networks charge.
double nativeFee(const std::string& network)
{
    static const std::vector<std::pair<std::string, double>> fees = {
        {"btc", 0.0002}, {"eth", 0.002}, {"xrp", 0.2},    {"xlm", 0.01},  {"ton", 0.05},   {"trx", 1},
        {"bnb", 0.0005}, {"sol", 0.01},  {"ada", 1},      {"doge", 5},    {"ltc", 0.001},  {"dot", 0.1},
        {"matic", 0.1},  {"avax", 0.01}, {"atom", 0.01},  {"etc", 0.01},  {"bch", 0.001},  {"fil", 0.01},
        {"near", 0.01},  {"apt", 0.01},  {"arb", 0.0001}, {"op", 0.0001}, {"xmr", 0.0001},
    };
    for (const auto& [net, fee] : fees) {
        if (net == network)
            return fee;
    }
    // The table has an entry for each network the coin table names, so this default applies only
    // to a network added there without a fee here.
    return 0.01;
}

// A fee together with the coin it is paid in, which may differ from the coin being sent.
struct NetworkFee
{
    double value;
    std::string symbol;
};

// A coin on its own chain pays the chain's fee; a token pays twice that in the chain's coin (a contract call costs
// more gas), except on the tron network, where exchanges charge stablecoins one unit of the token itself.
NetworkFee networkFee(const std::string& coin, const std::string& network)
{
    // The coin and network codes are compared directly, so a chain's own coin must use the chain's
    // code. For arb this gives 0.0001 arb on arb, while arb on eth falls through to 0.004 eth.
    if (coin == network)
        return {nativeFee(network), network};
    if (network == "trx")
        return {1, coin};
    // For example usdt on eth costs 2 * 0.002 = 0.004 eth, and on sol 2 * 0.01 = 0.02 sol.
    return {2 * nativeFee(network), network};
}

// Assembles the catalogue in one pass over the coins and one over the pairs, then adds the
// quick-trade entries and the limits. Finished parts are moved into the root rather than copied.
json::object buildConstants()
{
    json::object coins;
    int id = 1;
    for (const auto& c : coinSpecs()) {
        const std::string code = c.code;
        json::object fees;
        std::string networks = c.networks;
        // Splits the comma-separated list and adds one fee per network. For "bnb,eth" the first
        // turn takes "bnb" and sets start to 4; the second finds no comma, takes the rest and
        // breaks. An empty list never enters the loop, so no fee with an empty key appears.
        for (std::size_t start = 0; !networks.empty() && start <= networks.size();) {
            const std::size_t comma = networks.find(',', start);
            const std::string net =
                networks.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
            const NetworkFee fee = networkFee(code, net);
            fees[net] = json::object{{"value", fee.value}, {"symbol", fee.symbol}};
            if (comma == std::string::npos)
                break;
            start = comma + 1;
        }
        json::object coin;
        coin["id"] = id;
        coin["fullname"] = c.name;
        coin["symbol"] = code;
        coin["active"] = true;
        coin["verified"] = true;
        coin["allow_deposit"] = true;
        // xmr is the one coin with withdrawals off, while its deposits stay on. This gives clients
        // a case where the two flags differ.
        coin["allow_withdrawal"] = code != "xmr";
        // The flat fee is about one USDT worth of the coin, rounded to its step: btc gives 1 /
        // 64250.5, so 0.00001556, and shib gives 42553. A fee that rounds to zero is replaced by
        // one step. The floor on the price keeps the division finite and the fee at no more than a
        // million units.
        coin["withdrawal_fee"] = roundTo(1.0 / std::max(c.price, 0.000001), placesOf(c.incrementUnit)) == 0
                                     ? c.incrementUnit
                                     : roundTo(1.0 / std::max(c.price, 0.000001), placesOf(c.incrementUnit));
        coin["min"] = c.incrementUnit;
        coin["max"] = 10000000;
        coin["increment_unit"] = c.incrementUnit;
        // Served by this exchange; the catalogue route puts in the host the request came to.
        coin["logo"] = "{HOST}/static/coin-icons/" + code + ".svg";
        coin["code"] = code;
        coin["is_public"] = true;
        // The supply is market cap over price, cut to a whole number and sent as text: btc gives
        // "19610742". A national currency has a market cap of 0, so its supply is "0".
        coin["meta"] =
            json::object{{"color", c.color},
                         {"supply", std::to_string(static_cast<long long>(c.marketCap / std::max(c.price, 1e-9)))},
                         {"decimal_points", placesOf(c.incrementUnit)},
                         {"website", "https://" + code + ".example.org"},
                         {"explorer", c.fiat ? "" : "https://explorer.example.org/" + code + "/tx/"}};
        coin["estimated_price"] = c.price;
        coin["description"] = std::string("<p>") + c.name + " (" + code + ").</p>";
        coin["type"] = c.fiat ? "fiat" : "blockchain";
        // A conditional expression would not do here: mixing nullptr with a const char* yields a
        // null char pointer, not the JSON null wanted for national currencies.
        if (c.fiat)
            coin["network"] = nullptr;
        else
            coin["network"] = c.networks;
        coin["standard"] = c.standard;
        coin["issuer"] = "";
        // Both branches are wrapped in json::value because a conditional needs one common type.
        // The fees object is moved from here and must not be read afterwards.
        coin["withdrawal_fees"] = c.fiat ? json::value(nullptr) : json::value(std::move(fees));
        coin["created_at"] = "2023-03-01T10:00:00.000Z";
        coin["updated_at"] = "2024-05-20T08:15:00.000Z";
        coin["created_by"] = 1;
        coin["owner_id"] = 1;
        coin["display_name"] = c.name;
        coin["market_cap"] = c.marketCap;
        // Boost.JSON objects keep insertion order while nothing is erased, so the coins come out
        // in table order.
        coins[code] = std::move(coin);
        ++id;
    }

    json::object pairs;
    // Pair ids start again at 1, so a coin and a pair can share an id.
    id = 1;
    for (const auto& p : pairSpecs()) {
        const std::string code = std::string(p.base) + "-" + p.quote;
        // Both prices are in USDT, so the ratio is the price of one base unit in the quote coin:
        // usdt-eur is 1 / 1.08, about 0.925926.
        const double price = priceOf(p.base) / priceOf(p.quote);
        const double step = priceStep(price);
        json::object pair;
        pair["id"] = id++;
        pair["name"] = code;
        pair["pair_base"] = p.base;
        pair["pair_2"] = p.quote;
        // Dearer coins trade in smaller sizes: btc-usdt 0.0001, eth-btc 1. The comparison is
        // strict, unlike the one in priceStep, so usdc-usdt at exactly 1 gets size 1 with a price
        // step of 0.0001. Keep it the same as increment_size below, so that the minimum is a whole
        // number of steps.
        pair["min_size"] = price > 1000 ? 0.0001 : (price > 1 ? 0.01 : 1);
        pair["max_size"] = 2000000;
        pair["min_price"] = step;
        // The ceiling is a hundred times the current price, so it moves with the coin table:
        // btc-usdt gets 6425050.
        pair["max_price"] = roundTo(price * 100, placesOf(step));
        pair["increment_size"] = price > 1000 ? 0.0001 : (price > 1 ? 0.01 : 1);
        pair["increment_price"] = step;
        pair["active"] = true;
        pair["verified"] = true;
        pair["code"] = code;
        pair["is_public"] = true;
        // buildTickers rounds the same ratio in the same way for its close, so the catalogue and
        // the ticker show the same price. Change both together.
        pair["estimated_price"] = roundTo(price, placesOf(step));
        pair["circuit_breaker"] = false;
        pair["created_at"] = "2023-03-01T10:00:00.000Z";
        pair["updated_at"] = "2024-05-20T08:15:00.000Z";
        pair["created_by"] = 1;
        pairs[code] = std::move(pair);
    }

    // The symbols here are typed by hand and each exists in pairSpecs. Removing a pair there
    // leaves its entry here unless it is removed too.
    json::array quick;
    for (const char* s : {"btc-usdt", "eth-usdt", "xrp-usdt", "sol-usdt", "ton-usdt", "eth-btc"})
        quick.push_back(json::object{{"type", "pro"}, {"symbol", s}, {"active", true}});
    quick.push_back(json::object{{"type", "broker"}, {"symbol", "usdt-eur"}, {"active", true}});
    quick.push_back(json::object{{"type", "network"}, {"symbol", "btc-eur"}, {"active", true}});

    json::array limits;
    int limitId = 1;
    // Each tier adds three rows, so ids run from 1 to 12. The USDT amounts grow with the square of
    // the tier (1000, 4000, 9000, 16000), the btc ones in proportion to it (0.5 to 2).
    for (int tier = 1; tier <= 4; ++tier) {
        limits.push_back(json::object{{"id", limitId++},
                                      {"tier", tier},
                                      {"amount", 1000.0 * tier * tier},
                                      {"monthly_amount", 20000.0 * tier * tier},
                                      {"currency", "usdt"},
                                      {"limit_currency", "default"},
                                      {"type", "withdrawal"},
                                      {"created_at", "2023-03-01T10:00:00.000Z"},
                                      {"updated_at", "2024-05-20T08:15:00.000Z"}});
        limits.push_back(json::object{{"id", limitId++},
                                      {"tier", tier},
                                      {"amount", 0.5 * tier},
                                      {"monthly_amount", 10.0 * tier},
                                      {"currency", "btc"},
                                      {"limit_currency", "btc"},
                                      {"type", "withdrawal"},
                                      {"created_at", "2023-03-01T10:00:00.000Z"},
                                      {"updated_at", "2024-05-20T08:15:00.000Z"}});
        // Unlike the withdrawal rows, the deposit row has the same amounts for each tier.
        limits.push_back(json::object{{"id", limitId++},
                                      {"tier", tier},
                                      {"amount", -1},
                                      {"monthly_amount", -1},
                                      {"currency", "usdt"},
                                      {"limit_currency", "default"},
                                      {"type", "deposit"},
                                      {"created_at", "2023-03-01T10:00:00.000Z"},
                                      {"updated_at", "2024-05-20T08:15:00.000Z"}});
    }

    // Sizes for the two euro symbols also listed under quicktrade. Their steps are written here
    // and do not follow the increment_size of the same pairs.
    json::array networkQuick;
    networkQuick.push_back(json::object{{"symbol", "btc-eur"},
                                        {"min_size", 0.0001},
                                        {"max_size", 5},
                                        {"increment_size", 0.00001},
                                        {"quote_expiry_time", 30}});
    networkQuick.push_back(json::object{{"symbol", "usdt-eur"},
                                        {"min_size", 10},
                                        {"max_size", 100000},
                                        {"increment_size", 0.01},
                                        {"quote_expiry_time", 60}});

    json::object root;
    root["coins"] = std::move(coins);
    root["pairs"] = std::move(pairs);
    root["quicktrade"] = std::move(quick);
    root["networkQuickTrades"] = std::move(networkQuick);
    root["transactionLimits"] = std::move(limits);
    return root;
}

// Makes one ticker per pair, with the pair's catalogue price as the close and an invented daily
// move behind it. The open is worked out backwards from the close.
json::object buildTickers()
{
    json::object out;
    // Fixed so that runs repeat. The sequence advances once per pair, so inserting a pair changes
    // the move and volume of those after it.
    std::uint32_t seed = 20240601;
    for (const auto& p : pairSpecs()) {
        // Unsigned arithmetic is needed: the product overflows on purpose and wraps modulo 2^32,
        // which is undefined for signed integers.
        seed = seed * 1664525u + 1013904223u;
        const std::string code = std::string(p.base) + "-" + p.quote;
        const double price = priceOf(p.base) / priceOf(p.quote);
        const int places = placesOf(priceStep(price));
        // Takes the upper bits, since the low bits of such a generator repeat with short periods.
        // A shifted value of 5000 gives 5000 % 1601 = 197, less 800 is -603, so -6.03 %. Without
        // the cast to int the subtraction would wrap to a huge positive number.
        const double change = (static_cast<int>(seed >> 16) % 1601 - 800) / 10000.0; // -8 % .. +8 %
        // The divisor lies between 0.92 and 1.08, so it cannot be zero. With a close of 100 and a
        // change of 5 % the open is 95.2381.
        const double open = roundTo(price / (1.0 + change), places);
        const double close = roundTo(price, places);
        // High and low start from the larger and smaller of open and close, so they enclose both.
        // The volume shrinks as the price rises: btc-usdt stays near 1000, while the 0.01 floor on
        // the divisor keeps very cheap coins below about 90 million.
        out[code] = json::object{{"open", open},
                                 {"close", close},
                                 {"high", roundTo(std::max(open, close) * 1.021, places)},
                                 {"low", roundTo(std::min(open, close) * 0.983, places)},
                                 {"last", close},
                                 {"volume", roundTo(1000.0 + (seed % 900000) / std::max(price, 0.01), 4)},
                                 {"time", "2024-06-01T12:00:00.000Z"}};
    }
    return out;
}

namespace {

// Starting funds in one coin. Available should not exceed total; the helper copies both without
// checking.
struct SeedBalance
{
    const char* coin;
    double total;
    double available;
};

// One deposit address. The same currency may appear several times, once per network.
struct SeedAddress
{
    const char* currency;
    const char* address;
    const char* network;
    const char* standard;
};

// Flattens each row into two keys, for example "btc_balance" and "btc_available". A coin listed
// twice keeps its last values, and a coin not listed has no keys at all, which differs from one
// listed with zeros.
json::object seedBalances(std::initializer_list<SeedBalance> balances)
{
    json::object balance;
    for (const auto& b : balances) {
        balance[std::string(b.coin) + "_balance"] = b.total;
        balance[std::string(b.coin) + "_available"] = b.available;
    }
    return balance;
}

// Returns an array rather than an object keyed by currency, so usdt can hold one address on eth
// and another on trx. All the addresses of a call share one creation time and are marked valid.
json::array seedAddresses(std::initializer_list<SeedAddress> addresses, const char* createdAt)
{
    json::array wallet;
    for (const auto& a : addresses) {
        wallet.push_back(json::object{{"currency", a.currency},
                                      {"address", a.address},
                                      {"network", a.network},
                                      {"standard", a.standard},
                                      {"is_valid", true},
                                      {"created_at", createdAt}});
    }
    return wallet;
}

} // namespace

json::object buildUser()
{
    // Total and available differ for three coins: usdt has 1300 tied up, btc 0.03 and ton 2.5. The
    // sol row keeps its keys although it holds nothing.
    json::object balance = seedBalances({{"usdt", 12500.75, 11200.75},
                                         {"btc", 0.4821, 0.4521},
                                         {"eth", 3.25, 3.25},
                                         {"xrp", 1520.0, 1520.0},
                                         {"ton", 42.5, 40.0},
                                         {"trx", 0.35, 0.35},
                                         {"doge", 2.0, 2.0},
                                         {"eur", 850.0, 850.0},
                                         {"sol", 0.0, 0.0}});

    // The eth entry and the usdt entry on eth share one address, because a token lives at the
    // account's address on its chain. The xrp and ton strings carry a second part after a colon,
    // which a client must split off itself.
    json::array wallet = seedAddresses(
        {
            {"btc", "bc1qdemo0y8x4w5e6r7t8y9u0i1o2p3a4s5d6f7g8h", "btc", ""},
            {"eth", "0x4f1c2b3a5d6e7f8091a2b3c4d5e6f708192a3b4c", "eth", ""},
            {"usdt", "0x4f1c2b3a5d6e7f8091a2b3c4d5e6f708192a3b4c", "eth", "erc-20"},
            {"usdt", "TQdemoT7k2mG1u8v9w3x4y5z6a7b8c9d0e", "trx", "trc-20"},
            {"xrp", "rDemoRippleAddr9xY7wV5u3t1s:104857", "xrp", ""},
            {"ton", "UQDemoTonAddress0aBcDeFgHiJkLmNoPq:7788", "ton", ""},
        },
        "2024-02-10T09:30:00.000Z");

    json::array banks;
    banks.push_back(json::object{{"id", 11},
                                 {"note", ""},
                                 {"status", 3},
                                 {"bank_name", "Demo Bank"},
                                 {"account_name", "Dana Demo"},
                                 {"account_number", "DE89370400440532013000"},
                                 {"card_number", ""},
                                 {"shaba_number", ""}});
    banks.push_back(json::object{{"id", 12},
                                 {"note", "awaiting review"},
                                 {"status", 1},
                                 {"bank_name", "Second Demo Bank"},
                                 {"account_name", "Dana Demo"},
                                 {"account_number", "FR1420041010050500013M02606"},
                                 {"card_number", ""},
                                 {"shaba_number", ""}});

    // Keep these groups and keys in step with buildSecondUser, which fills the same set with other
    // values.
    json::object settings;
    settings["chat"] = json::object{{"set_username", false}};
    settings["risk"] = json::object{{"order_portfolio_percentage", 20}, {"popup_warning", false}};
    settings["audio"] = json::object{{"public_trade", false},
                                     {"order_completed", true},
                                     {"order_partially_completed", true},
                                     {"all", true},
                                     {"order_placed", true},
                                     {"order_canceled", true},
                                     {"click_amounts", false},
                                     {"get_quote_quick_trade", true},
                                     {"quick_trade_success", true},
                                     {"quick_trade_timeout", true}};
    settings["language"] = "en";
    settings["interface"] = json::object{{"theme", "dark"}, {"order_book_levels", 20}};
    settings["notification"] = json::object{
        {"popup_order_completed", true}, {"popup_order_confirmation", true}, {"popup_order_partially_filled", true}};

    json::object u;
    u["id"] = 1001;
    u["email"] = "demo@mirvex.example";
    u["full_name"] = "Dana Demo";
    u["gender"] = false;
    u["nationality"] = "DE";
    u["dob"] = "1990-04-12T00:00:00.000Z";
    u["phone_number"] = "+4915123456789";
    u["address"] =
        json::object{{"city", "Berlin"}, {"address", "Demostrasse 1"}, {"country", "DE"}, {"postal_code", "10115"}};
    u["id_data"] = json::object{{"status", 3}, {"basic_status", 3}, {"idenfy", json::object{{"scanRef", "demo-scan"}}}};
    u["bank_account"] = std::move(banks);
    u["verification_level"] = 2;
    u["email_verified"] = true;
    u["otp_enabled"] = false;
    u["activated"] = true;
    u["username"] = "dana";
    u["affiliation_code"] = "DEMO42";
    u["settings"] = std::move(settings);
    u["affiliation_rate"] = 0;
    u["network_id"] = 1;
    u["discount"] = 0;
    u["created_at"] = "2023-09-01T08:00:00.000Z";
    u["updated_at"] = "2024-05-28T17:45:00.000Z";
    u["balance"] = std::move(balance);
    u["wallet"] = std::move(wallet);
    u["meta"] = json::object{};
    return u;
}

// A younger account: smaller balances, its own addresses, identity still under review, no bank account, two-factor on.
json::object buildSecondUser()
{
    // Only eth has funds that are not available here: 0.731 in total, 0.631 free.
    json::object balance = seedBalances({{"usdt", 845.3, 845.3},
                                         {"btc", 0.0264, 0.0264},
                                         {"eth", 0.731, 0.631},
                                         {"sol", 12.4, 12.4},
                                         {"ltc", 3.5, 3.5},
                                         {"eur", 0.0, 0.0}});

    json::array wallet = seedAddresses(
        {
            {"btc", "bc1qmika3n5v7x9z2b4d6f8h0j2k4m6p8r0t2v4x6z", "btc", ""},
            {"eth", "0x9a8b7c6d5e4f30211f2e3d4c5b6a79881a2b3c4d", "eth", ""},
            {"sol", "MikaSoL4dDr3ss9xQw8Er7Ty6Ui5Op4As3Df2Gh1Jk", "sol", ""},
        },
        "2025-11-03T14:20:00.000Z");

    json::object settings;
    settings["chat"] = json::object{{"set_username", false}};
    settings["risk"] = json::object{{"order_portfolio_percentage", 10}, {"popup_warning", true}};
    // All the sounds are off, the opposite of most of the first account's, so a client that fails
    // to reload settings on switching accounts shows it.
    settings["audio"] = json::object{{"public_trade", false},
                                     {"order_completed", false},
                                     {"order_partially_completed", false},
                                     {"all", false},
                                     {"order_placed", false},
                                     {"order_canceled", false},
                                     {"click_amounts", false},
                                     {"get_quote_quick_trade", false},
                                     {"quick_trade_success", false},
                                     {"quick_trade_timeout", false}};
    settings["language"] = "fr";
    settings["interface"] = json::object{{"theme", "white"}, {"order_book_levels", 10}};
    settings["notification"] = json::object{
        {"popup_order_completed", true}, {"popup_order_confirmation", false}, {"popup_order_partially_filled", false}};

    json::object u;
    u["id"] = 1002;
    u["email"] = "mika@mirvex.example";
    u["full_name"] = "Mika Second";
    u["gender"] = true;
    u["nationality"] = "FR";
    u["dob"] = "1995-09-30T00:00:00.000Z";
    u["phone_number"] = "";
    u["address"] =
        json::object{{"city", "Lyon"}, {"address", "2 rue Exemple"}, {"country", "FR"}, {"postal_code", "69002"}};
    u["id_data"] = json::object{{"status", 1}, {"basic_status", 3}, {"idenfy", json::object{}}};
    // An empty array, not null, so readers can loop over the accounts without a special case.
    u["bank_account"] = json::array{};
    u["verification_level"] = 1;
    u["email_verified"] = true;
    u["otp_enabled"] = true;
    u["activated"] = true;
    u["username"] = "mika";
    u["affiliation_code"] = "MIKA21";
    u["settings"] = std::move(settings);
    u["affiliation_rate"] = 0;
    u["network_id"] = 1;
    u["discount"] = 0;
    u["created_at"] = "2025-11-03T14:05:00.000Z";
    u["updated_at"] = "2026-02-14T09:10:00.000Z";
    u["balance"] = std::move(balance);
    u["wallet"] = std::move(wallet);
    u["meta"] = json::object{};
    return u;
}

// Builds four account levels under the string keys "1" to "4". The limits here and the
// transactionLimits rows in buildConstants are separate figures, so a change to one does not reach
// the other.
json::object buildTiers()
{
    json::object makerFees;
    json::object takerFees;
    json::object out;
    // Indexed by tier - 1, so it needs at least as many names as the loop below has tiers.
    const char* names[] = {"Basic", "Verified", "Pro", "VIP"};
    for (int tier = 1; tier <= 4; ++tier) {
        // Declared inside the loop because both maps are moved into the tier at the end of each
        // turn, and the next tier needs fresh ones.
        json::object maker;
        json::object taker;
        for (const auto& p : pairSpecs()) {
            const std::string code = std::string(p.base) + "-" + p.quote;
            // Fees are the same for all pairs of a tier and fall by 0.04 per level: maker 0.2,
            // 0.16, 0.12, 0.08 and taker 0.25, 0.21, 0.17, 0.13. They are not rounded, so compare
            // them with a tolerance.
            maker[code] = 0.2 - 0.04 * (tier - 1);
            taker[code] = 0.25 - 0.04 * (tier - 1);
        }
        // Level 1 has both limits at 0. From level 2 on they grow in proportion to the tier:
        // deposits 200000, 300000, 400000 and withdrawals half of that.
        out[std::to_string(tier)] = json::object{
            {"id", tier},
            {"name", names[tier - 1]},
            {"icon", ""},
            {"description", std::string("Account level ") + std::to_string(tier)},
            {"deposit_limit", tier == 1 ? 0 : 100000 * tier},
            {"withdrawal_limit", tier == 1 ? 0 : 50000 * tier},
            {"fees", json::object{{"maker", std::move(maker)}, {"taker", std::move(taker)}}},
            {"note", tier == 1 ? "<p>Verify your e-mail to trade.</p>" : "<ul><li>Higher limits</li></ul>"},
            {"created_at", "2023-03-01T10:00:00.000Z"},
            {"updated_at", "2024-05-20T08:15:00.000Z"}};
    }
    return out;
}

} // namespace

// Built on the first call; C++ guarantees that concurrent first callers wait for one
// initialization. The reference stays valid until static objects are destroyed at exit.
const json::object& constants()
{
    static const json::object value = buildConstants();
    return value;
}

// Builds its prices from the coin table directly, so it may be called before or after constants().
const json::object& tickers()
{
    static const json::object value = buildTickers();
    return value;
}

// The starting state is const and shared by its callers, so code that changes balances or settings
// has to work on its own copy.
const json::object& user()
{
    static const json::object value = buildUser();
    return value;
}

const json::object& secondUser()
{
    static const json::object value = buildSecondUser();
    return value;
}

// Has fee entries for exactly the pairs in constants(), because both come from pairSpecs.
const json::object& tiers()
{
    static const json::object value = buildTiers();
    return value;
}

} // namespace sim::demo
