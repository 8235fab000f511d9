#pragma once

#include <QHash>
#include <QString>

#include <boost/json.hpp>

#include <array>
#include <optional>
#include <vector>

namespace sim {

struct Request;

// The exchange's accounts. Each sign-in token belongs to one account, and every route answers the account the
// caller's token belongs to. A token this server never issued (tests often send a made-up one) is the demo
// account's, so the demo account stays the default.
namespace accounts {

enum Id : int
{
    Demo = 0,
    Second = 1,
};
constexpr int kCount = 2;

// What a withdrawal left behind in the account: the amounts (with fees) that left each coin, and the records the
// withdrawal history lists besides its seeded rows, oldest first.
struct Ledger
{
    QHash<QString, double> withdrawn;
    boost::json::array withdrawals;
};

// The account of the request's bearer token.
[[nodiscard]] Id of(const Request& request);
[[nodiscard]] Id ofToken(const QString& token);
// A sign-in issued `token` to `account`.
void bind(const QString& token, Id account);

// The account's e-mail, password and the profile its GET /user starts from (balances, addresses, verification).
[[nodiscard]] const char* email(Id account);
[[nodiscard]] const char* password(Id account);
[[nodiscard]] const boost::json::object& profile(Id account);

// Live state, kept for the whole run: what the user saved, whether two-factor authentication is on, the ledger.
[[nodiscard]] boost::json::object& settings(Id account);
[[nodiscard]] std::string& username(Id account);
[[nodiscard]] bool& twoFactorOn(Id account);
[[nodiscard]] Ledger& ledger(Id account);

// The account of a sign-in e-mail, if it is one of the two.
[[nodiscard]] std::optional<Id> byEmail(const QString& email);

// The account's balances ("<coin>_balance", "<coin>_available") less what it withdrew. The demo account trades, so
// its balances come from the matching engine (`engineWallet`); the second account's from its profile.
[[nodiscard]] boost::json::object balances(Id account, const boost::json::object& engineWallet);

// GET /user as it reads now: the profile with the saved settings, username and two-factor switch.
[[nodiscard]] boost::json::object user(Id account);

// One value of T per account, the first made by `make(Id)`.
template <class T> class PerAccount
{
public:
    template <class Make> explicit PerAccount(Make make)
    {
        for (int i = 0; i < kCount; ++i)
            m_values[static_cast<std::size_t>(i)] = make(static_cast<Id>(i));
    }
    T& operator[](Id account) { return m_values[static_cast<std::size_t>(account)]; }
    T& operator[](const Request& request) { return (*this)[of(request)]; }

private:
    std::array<T, kCount> m_values{};
};

} // namespace accounts
} // namespace sim
