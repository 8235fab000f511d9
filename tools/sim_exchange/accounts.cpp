/*
 * Keeps the live state of the simulated accounts and finds the account behind a token or e-mail.
 * The profiles are the fixed starting point; what can change is copied from them once, and callers
 * edit that copy through the references returned here. user() and balances() lay the live state
 * over a fresh copy of the base data for each answer.
 */
#include "accounts.h"

#include "demo_data.h"
#include "sim_server.h"

#include <algorithm>

namespace json = boost::json;

namespace sim::accounts {

namespace {

struct State
{
    json::object settings;
    std::string username;
    bool twoFactor = false;
    Ledger ledger;
};

// The profile must hold all three keys with these types, as the accessors throw otherwise.
State initial(Id id)
{
    const json::object& p = profile(id);
    return State{p.at("settings").as_object(), std::string(p.at("username").as_string()), p.at("otp_enabled").as_bool(),
                 Ledger{}};
}

State& state(Id account)
{
    // Both accounts are filled on the first access, and their state then lasts until the process
    // ends.
    static PerAccount<State> states(initial);
    return states[account];
}

// A missing key or a value that is no number counts as 0.
double number(const json::value* v)
{
    return v && v->is_number() ? v->to_number<double>() : 0;
}

QHash<QString, Id>& tokens()
{
    static QHash<QString, Id> table;
    return table;
}

} // namespace

Id ofToken(const QString& token)
{
    // Trimmed here and in bind(), so stray spaces around a token don't turn its owner into the
    // Demo fallback.
    return tokens().value(token.trimmed(), Demo);
}

Id of(const Request& request)
{
    return ofToken(request.bearerToken());
}

void bind(const QString& token, Id account)
{
    tokens().insert(token.trimmed(), account);
}

const char* email(Id account)
{
    return account == Second ? "mika@mirvex.example" : "demo@mirvex.example";
}

const char* password(Id account)
{
    return account == Second ? "Mika-Passw0rd" : "Demo-Passw0rd";
}

const json::object& profile(Id account)
{
    return account == Second ? demo::secondUser() : demo::user();
}

json::object& settings(Id account)
{
    return state(account).settings;
}

std::string& username(Id account)
{
    return state(account).username;
}

bool& twoFactorOn(Id account)
{
    return state(account).twoFactor;
}

Ledger& ledger(Id account)
{
    return state(account).ledger;
}

std::optional<Id> byEmail(const QString& address)
{
    for (int i = 0; i < kCount; ++i) {
        const Id id = static_cast<Id>(i);
        if (address.trimmed().compare(QLatin1String(email(id)), Qt::CaseInsensitive) == 0)
            return id;
    }
    return std::nullopt;
}

json::object balances(Id account, const json::object& engineWallet)
{
    // A copy, so the subtraction below leaves the engine's wallet and the profile as they were.
    json::object data = account == Demo ? engineWallet : profile(account).at("balance").as_object();
    const Ledger& l = ledger(account);
    for (auto it = l.withdrawn.cbegin(); it != l.withdrawn.cend(); ++it) {
        for (const char* suffix : {"_balance", "_available"}) {
            const std::string key = (it.key() + QLatin1String(suffix)).toStdString();
            // With 30 withdrawn, a balance of 100 becomes 70 and an available amount of 20 stops
            // at 0. A coin the data lacks gains both keys at 0.
            data[key] = std::max(0.0, number(data.if_contains(key)) - it.value());
        }
    }
    return data;
}

json::object user(Id account)
{
    json::object out = profile(account);
    out["settings"] = settings(account);
    out["username"] = username(account);
    out["otp_enabled"] = twoFactorOn(account);
    return out;
}

} // namespace sim::accounts
