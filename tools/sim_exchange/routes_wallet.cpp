// Withdrawals, the withdrawal maximum and deposit addresses of the signed-in account, and the national-currency
// plug-ins of both editions on the plug-in host. Withdrawn amounts (with their fees) are held back from the
// account's balances, every withdrawal pushes the account's "wallet" to its own connections and joins its
// withdrawal history. While the account's two-factor authentication is on (the second account's is from the start;
// POST /__control/wallet sets it, and GET /user answers it) a withdrawal needs the authenticator's code, "123456"
// unless a test sets another.
#include "accounts.h"
#include "demo_data.h"
#include "order_engine.h"
#include "routes.h"
#include "sim_server.h"
#include "stream_hub.h"

#include <QDateTime>
#include <QHash>
#include <QSet>

#include <boost/json.hpp>

#include <algorithm>
#include <cmath>
#include <memory>

namespace json = boost::json;

namespace sim {

namespace {

// What the wallet routes share, whichever account calls. The amounts held back are not here but in
// each account's ledger, so a full reset has to cover both.
struct WalletState
{
    // One code for every account; whether it is asked for is decided per account by
    // accounts::twoFactorOn.
    QString otpCode = QStringLiteral("123456");
    // Every account's, in the order they were made.
    json::array withdrawals;
    json::array deposits;
    // Its size also numbers the next address made.
    json::array addresses;
    // Withdrawals and deposits draw from the same counter, so an id is unique across both: a
    // withdrawal with 9001 is followed by a deposit with 9002.
    int nextId = 9001;
    // Counts the payment ids of both providers together.
    int paymentIds = 0;
    // Paths whose next call answers an empty object.
    QSet<QString> emptyNext;
    // The next wallet push carries a coin entry that is not a number.
    bool badCoinNext = false;

    // Assigns in place, so handlers that share this object see the cleared state. Emptying the
    // ledgers gives the withdrawn amounts back and drops the histories; each two-factor switch
    // returns to its profile's "otp_enabled", which has to be there as a boolean.
    void reset()
    {
        *this = WalletState{};
        for (int i = 0; i < accounts::kCount; ++i) {
            const auto id = static_cast<accounts::Id>(i);
            accounts::ledger(id) = accounts::Ledger{};
            accounts::twoFactorOn(id) = accounts::profile(id).at("otp_enabled").as_bool();
        }
    }
};

QByteArray toBytes(const json::value& v)
{
    return QByteArray::fromStdString(json::serialize(v));
}

Response message(int status, const char* text)
{
    return Response::json(status, toBytes(json::object{{"message", text}}));
}

// Nothing for text that doesn't parse and for JSON that is no object, such as an array. The
// account routes answer that with a 400, while the control route carries on with an empty object.
std::optional<json::object> bodyObject(const Request& request)
{
    boost::system::error_code ec;
    json::value v =
        json::parse(std::string_view(request.body.constData(), static_cast<size_t>(request.body.size())), ec);
    if (ec || !v.is_object())
        return std::nullopt;
    return v.as_object();
}

// A member of another type reads as empty, like a missing one: {"otp_code":123456} has no code,
// only {"otp_code":"123456"} has.
QString text(const json::object& o, const char* key)
{
    const auto* v = o.if_contains(key);
    return v && v->is_string() ? QString::fromStdString(std::string(v->as_string())) : QString();
}

// Asks only for a token that isn't blank; which account it stands for is left to accounts::of.
bool signedIn(const Request& request)
{
    return !request.bearerToken().trimmed().isEmpty();
}

// Looks the code up in lower case, so "BTC" finds "btc". The result points into the demo constants
// and is not the caller's to free; it is null for an unknown or empty code.
const json::object* coinOf(const QString& code)
{
    const auto* v = demo::constants().at("coins").as_object().if_contains(code.toLower().toStdString());
    return v && v->is_object() ? &v->as_object() : nullptr;
}

// A coin without a "type" counts as not fiat.
bool isFiatCoin(const json::object& coin)
{
    return text(coin, "type").compare(QLatin1String("fiat"), Qt::CaseInsensitive) == 0;
}

// Null pointers and non-numbers count as 0, so a coin missing from the wallet has a zero balance
// and a missing fee is free.
double number(const json::value* v)
{
    return v && v->is_number() ? v->to_number<double>() : 0;
}

// A withdrawal's fee and the coin it is paid in.
struct Fee
{
    double value = 0;
    QString coin;
};

// The coin's fee on the network: the network's entry when it has one (paid in the entry's symbol, which may be
// another coin), else the coin's own fee; "email" transfers are free.
Fee feeOf(const json::object& coin, const QString& network)
{
    const QString code = text(coin, "code").toLower();
    if (network == QLatin1String("email"))
        return Fee{0, code};
    const auto* fees = coin.if_contains("withdrawal_fees");
    if (fees && fees->is_object()) {
        // The key is lower-cased because the maximum route passes the network just as the query
        // gave it.
        const auto* entry = fees->as_object().if_contains(network.toLower().toStdString());
        if (entry && entry->is_object()) {
            // For a coin "usdt", an entry {"value":1.5,"symbol":"trx"} gives 1.5 in "trx"; without
            // the symbol it is 1.5 in "usdt". An entry without a value means no fee: it does not
            // fall through to the coin's own.
            const QString symbol = text(entry->as_object(), "symbol").toLower();
            return Fee{number(entry->as_object().if_contains("value")), symbol.isEmpty() ? code : symbol};
        }
    }
    return Fee{number(coin.if_contains("withdrawal_fee")), code};
}

// The part of the fee that comes off the coin itself.
double ownFee(const json::object& coin, const QString& network)
{
    // Used for the maximum: with 100 available, a fee of 1 in the same coin leaves 99, while a fee
    // in another coin leaves the full 100.
    const Fee fee = feeOf(coin, network);
    return fee.coin.compare(text(coin, "code"), Qt::CaseInsensitive) == 0 ? fee.value : 0;
}

// Searches the server's direct children on each call, so the engine may be attached after the
// routes are registered. It may find none; balances() accepts null and starts from an empty
// wallet.
OrderEngine* engineOf(Server& server)
{
    for (QObject* child : server.children()) {
        if (auto* engine = dynamic_cast<OrderEngine*>(child))
            return engine;
    }
    return nullptr;
}

// The account's balances less what it withdrew.
json::object balances(OrderEngine* engine, accounts::Id account)
{
    return accounts::balances(account, engine ? engine->walletData() : json::object{});
}

// Reads a member such as "btc_available" after the withdrawn amounts are taken off; a coin the
// wallet doesn't list gives 0.
double available(OrderEngine* engine, accounts::Id account, const QString& coin)
{
    const json::object data = balances(engine, account);
    const auto* v = data.if_contains((coin.toLower() + QStringLiteral("_available")).toStdString());
    return number(v);
}

// Sends the whole wallet as it stands now, so a caller has to update the ledger first.
void pushWallet(StreamHub* stream, OrderEngine* engine, WalletState& state, accounts::Id account)
{
    json::object data = balances(engine, account);
    // The flag is cleared before the push so that one message alone is malformed; the array
    // replaces just this entry and the rest stays valid.
    if (state.badCoinNext) {
        state.badCoinNext = false;
        data["btc_balance"] = json::array{1, 2};
    }
    // The last argument picks the receivers: a connection gets the message only if its token
    // belongs to this account. The user_id is the account's index plus one, so index 0 is sent as
    // 1.
    stream->push(QString::fromStdString(json::serialize(json::object{{"topic", "wallet"},
                                                                     {"action", "partial"},
                                                                     {"user_id", account + 1},
                                                                     {"data", std::move(data)},
                                                                     {"time", QDateTime::currentSecsSinceEpoch()}})),
                 [account](const QString& token) { return accounts::ofToken(token) == account; });
}

// Checks and books a withdrawal. A plug-in's (`fiatCurrency` set) is of its own currency, to a bank account, with
// the fee as text; the plug-in pays out from the bank side, so no exchange balance changes.
Response withdraw(const Request& request, Server* server, WalletState& state, const char* fiatCurrency)
{
    // The checks run from token to balance and the first that fails answers. Nothing is written
    // and no id is drawn until all have passed, so a refused request leaves no trace.
    if (!signedIn(request))
        return message(401, "no auth token sent");
    const auto body = bodyObject(request);
    if (!body)
        return message(400, "Invalid body");
    const bool fiat = fiatCurrency != nullptr;
    const QString currency = text(*body, "currency");
    const json::object* coin = fiat ? nullptr : coinOf(currency);
    // A plug-in takes its own currency alone, in any letter case, and leaves coin null, so code
    // below may use coin only when fiat is false. The exchange route needs a known coin that is
    // not fiat.
    if (fiat ? currency.compare(QLatin1String(fiatCurrency), Qt::CaseInsensitive) != 0 : (!coin || isFiatCoin(*coin)))
        return message(400, "Invalid currency");
    const auto* amountValue = body->if_contains("amount");
    // Text such as "5" is refused, as are 0 and negatives; booking a negative amount would raise
    // the balance.
    if (!amountValue || !amountValue->is_number() || amountValue->to_number<double>() <= 0)
        return message(400, "Invalid amount");
    const double amount = amountValue->to_number<double>();
    const QString address = text(*body, "address");
    if (address.trimmed().isEmpty())
        return message(400, "Invalid address");
    const QString network = text(*body, "network");
    const QString code = currency.toLower();
    Fee fee{0, code};
    if (fiat) {
        // Both members must be the same non-empty text; a numeric bank_id reads as empty and is
        // refused.
        if (text(*body, "bank_id").isEmpty() || text(*body, "userbank") != text(*body, "bank_id"))
            return message(400, "Invalid bank account");
        // The JSON type matters: "25" is accepted, the number 25 is not.
        const auto* feeValue = body->if_contains("fee");
        if (!feeValue || !feeValue->is_string())
            return message(400, "Invalid fee");
        fee.value = text(*body, "fee").toDouble();
        const QString type = text(*body, "withdrawal_type");
        // Only "dop" is held to these two types; the other plug-in's type is not looked at.
        if (QLatin1String(fiatCurrency) == QLatin1String("dop") && type != QLatin1String("ach") &&
            type != QLatin1String("lbtr"))
            return message(400, "Invalid withdrawal type");
    } else {
        // The coin lists its networks as comma-separated text. With "eth,trx" a request for "trx"
        // passes and "TRX" does not, since the match is exact. A coin without a list takes any
        // network.
        const QStringList networks = text(*coin, "network").split(QLatin1Char(','), Qt::SkipEmptyParts);
        if (network != QLatin1String("email") && !networks.isEmpty() && !networks.contains(network))
            return message(400, "Invalid network");
        fee = feeOf(*coin, network);
    }
    const accounts::Id account = accounts::of(request);
    // Checked before the balance, so a wrong code is reported even when the amount is too high.
    // With two-factor off, a code in the body is ignored.
    if (accounts::twoFactorOn(account) && text(*body, "otp_code") != state.otpCode)
        return message(400, "Invalid OTP Code");
    OrderEngine* engine = engineOf(*server);
    // A reference: the amounts added below are what balances() takes off from then on.
    accounts::Ledger& ledger = accounts::ledger(account);
    if (!fiat) {
        // A fee in another coin (a token's network coin) comes off that coin's balance.
        const bool sameCoin = fee.coin == code;
        // Withdrawing 10 with a fee of 1 in the same coin costs 11; with a fee of 1.5 in another
        // coin it costs 10 here and 1.5 there.
        const double cost = sameCoin ? amount + fee.value : amount;
        // The small margin absorbs rounding: 0.1 + 0.2 comes out just above 0.3 and would
        // otherwise be refused against a balance of 0.3. Both balances are checked before either
        // is charged, so a fee that can't be paid leaves no half-booked withdrawal.
        if (available(engine, account, code) + 1e-12 < cost ||
            (!sameCoin && available(engine, account, fee.coin) + 1e-12 < fee.value))
            return message(400, "Insufficient balance");
        ledger.withdrawn[code] += cost;
        if (!sameCoin)
            ledger.withdrawn[fee.coin] += fee.value;
    }
    const int id = state.nextId++;
    json::object record{{"id", id},
                        {"currency", code.toStdString()},
                        {"amount", amount},
                        {"fee", fee.value},
                        {"fee_coin", fee.coin.toStdString()},
                        {"address", address.toStdString()},
                        {"network", network.toStdString()},
                        {"path", request.path.toStdString()}};
    // The list for tests, across all accounts; the path in the record tells which route made the
    // withdrawal.
    state.withdrawals.push_back(record);
    // As the history lists it: pending until the e-mail confirms it.
    ledger.withdrawals.push_back(
        json::object{{"id", id},
                     {"fee", fee.value},
                     {"fee_coin", fee.coin.toStdString()},
                     {"amount", amount},
                     {"address", address.toStdString()},
                     {"transaction_id", ""},
                     {"status", false},
                     {"dismissed", false},
                     {"rejected", false},
                     {"processing", false},
                     {"waiting", true},
                     {"type", "withdrawal"},
                     {"currency", code.toStdString()},
                     {"network", network.toStdString()},
                     {"created_at", QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString()}});
    // Comes after the ledger is charged so that the push shows the reduced balances. A plug-in's
    // withdrawal changes none, so it sends no push.
    if (!fiat)
        pushWallet(server->stream(), engine, state, account);
    return Response::json(200, toBytes(json::object{{"message", "Withdrawal request sent. Confirm it by e-mail."},
                                                    {"amount", amount},
                                                    {"transaction_id", "sim-tx-" + std::to_string(id)},
                                                    {"currency", code.toStdString()},
                                                    {"id", id},
                                                    {"fee", fee.value},
                                                    {"fee_coin", fee.coin.toStdString()}}));
}

// The gateway's payment page is served by the exchange itself (GET /gateway/pay/:id on the main listener).
Response deposit(const Request& request, WalletState& state, const char* currency, bool gateway, quint16 pagePort)
{
    if (!signedIn(request))
        return message(401, "no auth token sent");
    const auto body = bodyObject(request);
    if (!body)
        return message(400, "Invalid body");
    const auto* amount = body->if_contains("amount");
    if (!amount || !amount->is_number() || amount->to_number<double>() <= 0)
        return message(400, "Invalid amount");
    const QString transaction = text(*body, "transaction_id");
    // A bank transfer must name its transaction; the gateway ignores one in the body and answers
    // null in its place.
    if (!gateway && transaction.trimmed().isEmpty())
        return message(400, "Invalid transaction id");
    const int id = state.nextId++;
    // The deposit is only recorded, as waiting: no ledger is touched, so the balances stay as they
    // were.
    json::object out{{"id", id},
                     {"amount", amount->to_number<double>()},
                     {"transaction_id", gateway ? json::value(nullptr) : json::value(transaction.toStdString())},
                     {"currency", currency},
                     {"status", false},
                     {"processing", false},
                     {"rejected", false},
                     {"dismissed", false},
                     {"waiting", true},
                     {"fee", 0},
                     {"type", "deposit"},
                     {"user_id", accounts::profile(accounts::of(request)).at("id")},
                     {"updated_at", QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString()}};
    // Uses the main listener's port, because the request itself arrives on the plug-in host. The
    // id ends the path, /gateway/pay/9002 for deposit 9002, and the member is added before the
    // record is stored so that the list has it too.
    if (gateway)
        out["redirectUrl"] = "https://127.0.0.1:" + std::to_string(pagePort) + "/gateway/pay/" + std::to_string(id);
    state.deposits.push_back(out);
    return Response::json(200, toBytes(out));
}

} // namespace

void registerWalletRoutes(Server& server)
{
    Server* s = &server;
    // Each handler holds a copy of this pointer, so they all work on one state, which lives on
    // after this function returns.
    auto state = std::make_shared<WalletState>();
    const QString base = QStringLiteral("/api/v2");
    // Answers an empty object when a test asked for one, else runs the handler.
    auto guarded = [s, state](Handler handler, bool pluginHost) {
        return [s, state, handler = std::move(handler), pluginHost](const Request& req) {
            // The port is checked first, so a call on the wrong port doesn't use up an empty
            // answer meant for the right one.
            if (pluginHost && s->pluginPort() != 0 && req.localPort != s->pluginPort())
                return message(404, "Not found");
            // remove() is true only if the path was in the set, so this tests and clears in one
            // step. It comes before the handler's own checks: even a call without a token gets the
            // empty object.
            if (state->emptyNext.remove(req.path))
                return Response::json(200, "{}");
            return handler(req);
        };
    };

    // The null currency selects the exchange's own rules in withdraw(): a listed coin, its
    // networks and a balance check.
    server.route("POST", base + "/user/request-withdrawal",
                 guarded([s, state](const Request& req) { return withdraw(req, s, *state, nullptr); }, false));

    server.route(
        "GET", base + "/user/withdrawal/max",
        guarded(
            [s, state](const Request& req) {
                if (!signedIn(req))
                    return message(401, "no auth token sent");
                const QString currency = req.query.queryItemValue(QStringLiteral("currency"), QUrl::FullyDecoded);
                const QString network = req.query.queryItemValue(QStringLiteral("network"), QUrl::FullyDecoded);
                const json::object* coin = coinOf(currency);
                if (!coin)
                    return message(400, "Invalid currency");
                // Never below zero: 0.5 available with a fee of 1 gives 0, not -0.5.
                const double max =
                    std::max(0.0, available(engineOf(*s), accounts::of(req), currency) - ownFee(*coin, network));
                return Response::json(200, toBytes(json::object{{"amount", max}}));
            },
            false));

    server.route(
        "GET", base + "/user/create-address",
        guarded(
            [state](const Request& req) {
                if (!signedIn(req))
                    return message(401, "no auth token sent");
                const QString crypto = req.query.queryItemValue(QStringLiteral("crypto"), QUrl::FullyDecoded);
                const QString network = req.query.queryItemValue(QStringLiteral("network"), QUrl::FullyDecoded);
                const json::object* coin = coinOf(crypto);
                if (!coin || isFiatCoin(*coin))
                    return message(400, "Invalid crypto");
                // With two addresses already made, "USDT" on "trx" gives "simusdt-trx-3", and
                // without a network "simusdt-3".
                std::string address = "sim" + crypto.toLower().toStdString();
                if (!network.isEmpty())
                    address.append("-").append(network.toStdString());
                // The count is read before the new address is stored. It covers every coin and
                // account, so each call makes a different address until a reset starts again at 1.
                address.append("-").append(std::to_string(state->addresses.size() + 1));
                state->addresses.push_back(json::object{
                    {"currency", crypto.toStdString()}, {"network", network.toStdString()}, {"address", address}});
                return Response::json(200, toBytes(json::object{{"address", address}}));
            },
            false));

    // The national-currency plug-ins: bank transfers (dop-fiat) and the payment gateway with payment ids (irt-fiat).
    server.route(
        "POST", "/plugins/dop-fiat/deposit",
        guarded([s, state](const Request& req) { return deposit(req, *state, "dop", false, s->mainPort()); }, true));
    // Here "dop" is the one currency accepted, and true restricts the route to the plug-in host.
    server.route("POST", "/plugins/dop-fiat/withdraw",
                 guarded([s, state](const Request& req) { return withdraw(req, s, *state, "dop"); }, true));
    server.route(
        "POST", "/plugins/irt-fiat/deposit-request",
        guarded([s, state](const Request& req) { return deposit(req, *state, "irt", true, s->mainPort()); }, true));
    server.route("POST", "/plugins/irt-fiat/request-withdrawal",
                 guarded([s, state](const Request& req) { return withdraw(req, s, *state, "irt"); }, true));
    for (const char* kind : {"jibit", "vandar"}) {
        const QString path = QStringLiteral("/plugins/irt-fiat/%1-id-request").arg(QLatin1String(kind));
        // Compared as a std::string because == on two char pointers would compare addresses, not
        // text.
        const std::string prefix = kind == std::string("jibit") ? "JIB-" : "VAN-";
        server.route("POST", path,
                     guarded(
                         [state, prefix](const Request& req) {
                             if (!signedIn(req))
                                 return message(401, "no auth token sent");
                             // Incremented before use: the first id ends in 1001. If the first is
                             // "JIB-1001" and the other provider is asked next, it answers
                             // "VAN-1002".
                             const std::string code = prefix + std::to_string(1000 + ++state->paymentIds);
                             return Response::json(200, toBytes(json::object{{"message", "Success"}, {"code", code}}));
                         },
                         true));
    }

    // Tests: the withdrawals, deposits and addresses made; two-factor authentication; one-off malformed answers.
    // "account" (an e-mail) picks whose switch and balances; the demo account's by default.
    server.route("GET", "/__control/wallet", [s, state](const Request& req) {
        // An unknown e-mail also falls back to the demo account. The choice affects the switch and
        // the balances only; the three lists cover all accounts.
        const accounts::Id account =
            accounts::byEmail(req.query.queryItemValue(QStringLiteral("account"), QUrl::FullyDecoded))
                .value_or(accounts::Demo);
        return Response::json(200, toBytes(json::object{{"withdrawals", state->withdrawals},
                                                        {"deposits", state->deposits},
                                                        {"addresses", state->addresses},
                                                        {"otp_enabled", accounts::twoFactorOn(account)},
                                                        {"balances", balances(engineOf(*s), account)}}));
    });
    server.route("POST", "/__control/wallet", [state](const Request& req) {
        // A body that can't be read counts as empty: nothing changes and the answer is still "ok".
        const json::object body = bodyObject(req).value_or(json::object{});
        const accounts::Id account = accounts::byEmail(text(body, "account")).value_or(accounts::Demo);
        // Comes before the settings below, which a reset would otherwise undo:
        // {"reset":true,"otp_code":"654321"} ends with the new code in force.
        if (body.contains("reset"))
            state->reset();
        if (const auto* v = body.if_contains("otp_enabled"); v && v->is_bool())
            accounts::twoFactorOn(account) = v->as_bool();
        if (const QString code = text(body, "otp_code"); !code.isEmpty())
            state->otpCode = code;
        // The paths form a set, so asking twice before the call still gives one empty answer. The
        // text must equal the request's path in full, the /api/v2 part included.
        if (const QString path = text(body, "empty_next"); !path.isEmpty())
            state->emptyNext.insert(path);
        // Stays armed until a coin withdrawal pushes a wallet; a false disarms it.
        if (const auto* v = body.if_contains("bad_coin_next_push"); v && v->is_bool())
            state->badCoinNext = v->as_bool();
        return message(200, "ok");
    });
}

} // namespace sim
