/*
 * Serves the demo account's referral codes and earnings as HTTP routes of a simulated exchange,
 * with everything held in memory. Registration creates one ReferralState that the handlers share,
 * so what a POST changes is what later GETs report. Posting to the unrealized route moves the open
 * earnings into the realized list, and the history answer is computed from that list at each
 * request. A request without a bearer token gets 401 before its body or the state is looked at.
 */
#include "routes.h"
#include "sim_server.h"

#include <boost/json.hpp>

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QTime>

#include <memory>

namespace sim {

namespace {

namespace json = boost::json;

constexpr int kDemoUserId = 1;

constexpr int kSettledReferrals = 45;

// Earnings settled before: one a day back from the demo's fixed date, newest first.
json::array seededSettlements(int& nextId)
{
    // A fixed date keeps the seeded rows the same on every run. The last row, i = 44, falls on
    // 2024-04-14 with fees of 0.5 + 44 * 0.25 = 11.5.
    const QDateTime newest(QDate(2024, 5, 28), QTime(12, 0), Qt::UTC);
    const char* codes[] = {"Dm4Rk2", "Qx7Lp9", "Zt3Vb8"};
    json::array out;
    for (int i = 0; i < kSettledReferrals; ++i) {
        const std::string when = newest.addDays(-i).toString(Qt::ISODateWithMs).toStdString();
        out.push_back(json::object{{"referer", kDemoUserId},
                                   {"accumulated_fees", 0.5 + i * 0.25},
                                   {"id", nextId++},
                                   {"referee", 2000 + i},
                                   {"code", codes[i % 3]},
                                   {"coin", "usdt"},
                                   {"last_settled", when},
                                   {"status", true},
                                   {"created_at", when},
                                   {"updated_at", when}});
    }
    return out;
}

struct ReferralState
{
    // Must stay declared above realized: members initialise in declaration order, and
    // seededSettlements counts this up through a reference. The seeds take ids 1 to 45, so the
    // next new row, code or settlement, gets 46.
    int nextId = 1;
    json::array codes;
    json::array unrealized{json::object{{"referer", kDemoUserId}, {"accumulated_fees", 12.5}},
                           json::object{{"referer", kDemoUserId}, {"accumulated_fees", 3.25}}};
    json::array realized = seededSettlements(nextId);
};

// The earnings history: one entry a settled earning, with the total earned so far.
json::object historyAnswer(const ReferralState& state)
{
    // Braced initialisers run left to right, so the answer below reads the size for "count" before
    // the entries are moved out.
    json::array entries;
    // The 45 seeded rows add up to 270; once the two open earnings of 12.5 and 3.25 are settled,
    // the total is 285.75.
    double total = 0;
    for (const json::value& settled : state.realized) {
        const json::object& o = settled.as_object();
        const double fees = o.at("accumulated_fees").to_number<double>();
        total += fees;
        entries.push_back(json::object{{"date", o.at("last_settled")}, {"accumulated_fees", fees}});
    }
    // The list comes wrapped in an object of its own; count and total stand at the top.
    return json::object{
        {"count", entries.size()}, {"data", json::object{{"data", std::move(entries)}}}, {"total", total}};
}

QByteArray body(const json::value& value)
{
    return QByteArray::fromStdString(json::serialize(value));
}

std::string nowText()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString();
}

// Leaves out untouched when it returns false. A missing value, a string such as "20" and a
// fraction such as 20.5 are all refused.
bool wholeNumber(const json::value* value, std::int64_t& out)
{
    if (!value)
        return false;
    if (value->is_int64()) {
        out = value->as_int64();
        return true;
    }
    if (value->is_uint64()) {
        // The parser yields an unsigned value only above the signed range, so the cast turns it
        // negative (18446744073709551615 becomes -1) and the caller's check for negatives refuses
        // it.
        out = static_cast<std::int64_t>(value->as_uint64());
        return true;
    }
    return false;
}

} // namespace

// The demo account's referral codes and earnings: codes are registered with their split, open earnings are settled
// into realized ones.
void registerReferralRoutes(Server& server)
{
    // Each handler holds its own copy of this pointer, which keeps the state alive after this
    // function returns.
    auto state = std::make_shared<ReferralState>();
    const auto unauthorised = [] { return Response::json(401, R"({"message":"no auth token sent"})"); };

    server.route("GET", "/api/v2/user/referral/code", [state, unauthorised](const Request& request) {
        if (request.bearerToken().trimmed().isEmpty())
            return unauthorised();
        return Response::json(200, body(json::object{{"count", state->codes.size()}, {"data", state->codes}}));
    });
    server.route("POST", "/api/v2/user/referral/code", [state, unauthorised](const Request& request) {
        if (request.bearerToken().trimmed().isEmpty())
            return unauthorised();
        boost::system::error_code ec;
        // With an error code passed in, malformed or empty input sets ec instead of throwing.
        const json::value parsed = json::parse(request.body.toStdString(), ec);
        if (ec || !parsed.is_object())
            return Response::json(400, R"({"message":"Invalid request"})");
        const json::object& in = parsed.as_object();
        const json::value* code = in.if_contains("code");
        std::int64_t earning = 0;
        std::int64_t discount = 0;
        // Static, so the expression is compiled once and not at every request.
        static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9]{6}$"));
        if (!code || !code->is_string() ||
            !pattern.match(QString::fromStdString(std::string(code->as_string()))).hasMatch())
            return Response::json(400, R"({"message":"Invalid referral code"})");
        // The two rates share one hundred percent: 70 and 30 pass, 70 and 31 are refused.
        if (!wholeNumber(in.if_contains("earning_rate"), earning) ||
            !wholeNumber(in.if_contains("discount"), discount) || earning < 0 || discount < 0 ||
            earning + discount > 100)
            return Response::json(400, R"({"message":"Invalid earning rate or discount"})");
        for (const json::value& existing : state->codes) {
            // Case counts here, so codes that differ only in case are two codes.
            if (existing.as_object().at("code") == *code)
                return Response::json(409, R"({"message":"Referral code already exists"})");
        }
        // Built only after the checks have passed, so a refused request uses up no id.
        json::object entry{{"id", state->nextId++},   {"user_id", kDemoUserId}, {"code", *code},
                           {"earning_rate", earning}, {"discount", discount},   {"referral_count", 0},
                           {"created_at", nowText()}, {"updated_at", nowText()}};
        state->codes.push_back(entry);
        return Response::json(201, body(entry));
    });
    server.route("GET", "/api/v2/user/referral/history", [state, unauthorised](const Request& request) {
        if (request.bearerToken().trimmed().isEmpty())
            return unauthorised();
        return Response::json(200, body(historyAnswer(*state)));
    });
    server.route("GET", "/api/v2/user/referral/unrealized", [state, unauthorised](const Request& request) {
        if (request.bearerToken().trimmed().isEmpty())
            return unauthorised();
        return Response::json(200, body(json::object{{"data", state->unrealized}}));
    });
    server.route("GET", "/api/v2/user/referral/realized", [state, unauthorised](const Request& request) {
        if (request.bearerToken().trimmed().isEmpty())
            return unauthorised();
        return Response::json(200, body(json::object{{"count", state->realized.size()}, {"data", state->realized}}));
    });
    server.route("POST", "/api/v2/user/referral/unrealized", [state, unauthorised](const Request& request) {
        if (request.bearerToken().trimmed().isEmpty())
            return unauthorised();
        if (state->unrealized.empty())
            return Response::json(400, R"({"message":"No unrealized earnings to settle"})");
        for (const json::value& open : state->unrealized) {
            // A copy, extended with the fields of a settled row. historyAnswer reads
            // accumulated_fees and last_settled with at(), which throws if either is missing.
            json::object settled = open.as_object();
            settled["id"] = state->nextId++;
            settled["last_settled"] = nowText();
            settled["status"] = true;
            state->realized.push_back(std::move(settled));
        }
        // Emptied only after the loop has copied the rows; a second POST then finds nothing open
        // and gets 400.
        state->unrealized.clear();
        return Response::json(200, R"({"message":"Success"})");
    });
}

} // namespace sim
