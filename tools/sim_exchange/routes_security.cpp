// Two-factor authentication, e-mailed security codes, API keys, sessions and account deletion of the signed-in
// user. Session 301 is the caller's own: revoking it ends the caller's token. The one-time code that the authenticator
// would show is "123456" unless a test sets another; the e-mailed code is made anew by every
// /user/request-email-confirmation and read back through GET /__control/security. Each account keeps its own; the
// second account starts with two-factor authentication on and sessions and sign-ins of its own.
#include "accounts.h"
#include "routes.h"
#include "sim_server.h"

#include <QDateTime>

#include <boost/json.hpp>

#include <memory>
#include <set>
#include <vector>

namespace json = boost::json;

namespace sim {

namespace {

// An API key of the account. Revoking clears active but leaves the entry in the list, because new
// ids are derived from the list's length.
struct Token
{
    std::int64_t id = 0;
    std::string name;
    std::string key;
    std::string secret;
    bool active = true;
    bool canRead = true;
    bool canTrade = false;
    bool canWithdraw = false;
    bool whitelisting = false;
    std::vector<std::string> ips;
    std::string created;
};

// Filled by position from the brace lists in reset and seedSecond, so a field added or moved here
// shifts the seeded values.
struct Session
{
    std::int64_t id = 0;
    std::string ip;
    std::string device;
    std::string timestamp;
    bool revoked = false;
    // When false, sessionJson leaves the "login" object out of the answer.
    bool hasLogin = true;
    // The session of whoever calls: revoking it ends the caller's token.
    bool caller = false;
    // Last activity, in hours after the session's start.
    int activeHours = 0;
};

// Also filled by position. In the seeds attempt is 0 for a successful sign-in and 1 or 2 for a
// failed one.
struct LoginAttempt
{
    std::string ip;
    std::string device;
    std::string country;
    bool status = true;
    std::string timestamp;
    int attempt = 0;
};

// Everything the routes below read and change for one account; the defaults are the state before
// seeding.
struct SecurityState
{
    QString otpCode = QStringLiteral("123456");
    // The last secret issued. It outlives deactivation, so two-factor authentication can be
    // switched on again without asking for another.
    QString secret;
    // Empty means that no code is outstanding: none was requested yet, or the last one was used
    // up.
    QString emailCode;
    bool otpEnabled = false;
    bool accountDeleted = false;
    // This counter and emailsSent feed makeSecret, so after a reset the same sequence of secrets
    // and mailed codes comes again.
    int secretsIssued = 0;
    int emailsSent = 0;
    std::vector<Token> tokens;
    std::vector<Session> sessions;
    std::vector<LoginAttempt> logins;
    // Bearer tokens, trimmed, whose session was revoked; sessionLive looks them up in the same
    // trimmed form.
    std::set<QString> endedTokens;
    int passwordChanges = 0;
    std::string email;
    std::int64_t userId = 1;

    void reset(accounts::Id account)
    {
        *this = SecurityState{};
        // Has to follow the assignment above, which wipes the e-mail along with the rest.
        email = accounts::email(account);
        if (account != accounts::Demo) {
            seedSecond();
            return;
        }
        // Five sessions, three of them live. 304 has neither a timestamp nor a sign-in record and
        // so exercises the fallback start date in sessionJson.
        sessions = {{301, "203.0.113.7", "Mirvex desktop (Linux)", "2026-03-01T09:15:00.000Z", false, true, true},
                    {302, "198.51.100.23", "Chrome on Windows", "2026-02-27T18:42:10.000Z", false, true},
                    {303, "192.0.2.54", "Safari on iPhone", "2026-02-20T07:05:31.000Z", false, true},
                    {304, "", "", "", true, false},
                    {305, "192.0.2.99", "Firefox on Linux", "2026-01-11T10:00:00.000Z", true, true}};
        // Thirty sign-ins an hour apart, newest first, back to 2026-02-28 04:00. Every third one
        // fails, beginning with i = 2, which makes ten failures; their attempt alternates between
        // 1 (i = 2) and 2 (i = 5).
        const QDateTime start(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC);
        for (int i = 0; i < 30; ++i)
            logins.push_back({"203.0.113." + std::to_string(i + 1), i % 2 ? "Chrome on Windows" : "Mirvex desktop",
                              "DE", i % 3 != 2, start.addSecs(-3600LL * i).toString(Qt::ISODateWithMs).toStdString(),
                              i % 3 != 2 ? 0 : 1 + i % 2});
    }

    // Called from reset, which has just cleared the state: the sign-ins are appended, so a call on
    // a filled state would double them.
    void seedSecond()
    {
        otpEnabled = true;
        userId = 2;
        sessions = {
            {401, "198.51.100.77", "Mirvex desktop (Windows)", "2026-02-14T08:55:12.000Z", false, true, true, 3},
            {402, "198.51.100.80", "Firefox on Android", "2026-02-02T19:20:45.000Z", false, true, false, 30}};
        // Six sign-ins two days apart, from 2026-02-14 back to 2026-02-04; the one at i = 4, on
        // 2026-02-06, is the only failure.
        const QDateTime start(QDate(2026, 2, 14), QTime(8, 55), Qt::UTC);
        for (int i = 0; i < 6; ++i)
            logins.push_back({"198.51.100." + std::to_string(77 + i), i % 2 ? "Firefox on Android" : "Mirvex desktop",
                              "FR", i != 4, start.addDays(-2LL * i).toString(Qt::ISODateWithMs).toStdString(),
                              i != 4 ? 0 : 1});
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

// Malformed input, an empty body and JSON that is not an object all become an empty object.
// Handlers therefore need no parse error path: the fields just look absent and their own checks
// refuse the request.
json::object parseObject(const QByteArray& body)
{
    boost::system::error_code ec;
    json::value v = json::parse(std::string_view(body.constData(), static_cast<size_t>(body.size())), ec);
    return (!ec && v.is_object()) ? v.as_object() : json::object{};
}

// Absent, not a string and empty all come back as an empty string, so callers can't tell them
// apart. A one-time code sent as a bare number counts as absent.
QString str(const json::object& o, const char* key)
{
    const auto* v = o.if_contains(key);
    if (!v || !v->is_string())
        return {};
    return QString::fromStdString(std::string(v->as_string()));
}

// Gives -1 for a missing or non-numeric field, which matches no id in use here, so lookups end in
// 404. A fraction is cut off: 301.9 becomes 301.
std::int64_t num(const json::object& o, const char* key)
{
    const auto* v = o.if_contains(key);
    if (!v)
        return -1;
    if (v->is_int64())
        return v->as_int64();
    if (v->is_uint64())
        return static_cast<std::int64_t>(v->as_uint64());
    if (v->is_double())
        return static_cast<std::int64_t>(v->as_double());
    return -1;
}

// Base32 letters, deterministic per issue so tests and the demo see stable secrets.
QString makeSecret(int n)
{
    static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ234567";
    QString out;
    // The result depends on n alone. The shifts below would keep a zero at zero, giving sixteen
    // times "A"; the small n used here stay clear of that.
    quint32 x = 2463534242u + static_cast<quint32>(n) * 7919u;
    for (int i = 0; i < 16; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        // The alphabet has exactly 32 characters, so the remainder is always a valid index.
        out += QLatin1Char(alphabet[x % 32]);
    }
    return out;
}

// The answers to creating and editing a token pass true and carry the full secret; the list and
// the answer to a revocation pass false and carry the mask. "active" and "revoked" are one flag
// told both ways.
json::object tokenJson(const Token& t, bool withSecret)
{
    json::array ips;
    for (const std::string& ip : t.ips)
        ips.push_back(json::string(ip));
    return json::object{{"id", t.id},
                        {"name", t.name},
                        {"key", t.key},
                        {"secret", withSecret ? t.secret : std::string("************")},
                        {"active", t.active},
                        {"revoked", !t.active},
                        {"can_read", t.canRead},
                        {"can_trade", t.canTrade},
                        {"can_withdraw", t.canWithdraw},
                        {"whitelisting_enabled", t.whitelisting},
                        {"whitelisted_ips", ips},
                        {"created", t.created}};
}

// A session lives a month from its start; one without a sign-in record dates from the account's first day here.
json::object sessionJson(const Session& s, const std::string& email)
{
    // An empty or unreadable timestamp gives an invalid date. Session 304 takes this path and is
    // shown as started on 2026-01-05 at 12:00, expiring on 2026-02-04.
    QDateTime started = QDateTime::fromString(QString::fromStdString(s.timestamp), Qt::ISODateWithMs);
    if (!started.isValid())
        started = QDateTime(QDate(2026, 1, 5), QTime(12, 0), Qt::UTC);
    const auto iso = [](const QDateTime& t) { return t.toUTC().toString(Qt::ISODateWithMs).toStdString(); };
    // Session 402 starts on 2026-02-02 at 19:20:45 and has 30 active hours, so it was last seen on
    // 2026-02-04 at 01:20:45.
    const QDateTime seen = started.addSecs(3600LL * s.activeHours);
    json::object out{{"id", s.id},
                     {"login_id", s.id + 1000},
                     {"status", !s.revoked},
                     {"last_seen", iso(seen)},
                     {"expiry_date", iso(started.addDays(30))},
                     {"role", "user"},
                     {"created_at", iso(started)},
                     {"updated_at", iso(seen)}};
    // The id here must equal login_id above, both the session id plus 1000: session 302 has
    // sign-in 1302.
    if (s.hasLogin)
        out["login"] = json::object{{"id", s.id + 1000},        {"ip", s.ip},
                                    {"device", s.device},       {"status", true},
                                    {"timestamp", s.timestamp}, {"User", json::object{{"email", email}}}};
    return out;
}

json::object loginJson(const LoginAttempt& l, std::int64_t userId)
{
    return json::object{
        {"ip", l.ip},         {"device", l.device},   {"domain", "mirvex.example"}, {"attempt", l.attempt},
        {"status", l.status}, {"country", l.country}, {"timestamp", l.timestamp},   {"user_id", userId}};
}

// Rows of the page that "limit" and "page" ask for; every row without them.
template <class T> std::vector<T> pageOf(const Request& req, const std::vector<T>& rows)
{
    // Both parameters are needed; with just one of them the whole list is returned.
    if (!req.query.hasQueryItem(QStringLiteral("limit")) || !req.query.hasQueryItem(QStringLiteral("page")))
        return rows;
    // toInt gives 0 for text that is no number, and the lower bound turns that, zero and negatives
    // into 1, so the start index below can't go negative.
    const int limit = std::max(1, req.query.queryItemValue(QStringLiteral("limit")).toInt());
    const int page = std::max(1, req.query.queryItemValue(QStringLiteral("page")).toInt());
    std::vector<T> out;
    // Pages count from 1: limit 10 and page 3 start at row 20, and a page past the end comes back
    // empty. The product is taken in size_t because two large int values could overflow.
    for (std::size_t i = std::size_t(limit) * std::size_t(page - 1); i < rows.size() && out.size() < std::size_t(limit);
         ++i)
        out.push_back(rows[i]);
    return out;
}

// "status" absent: every row; "true" or "false": the rows of that status.
bool statusMatches(const Request& req, bool status)
{
    if (!req.query.hasQueryItem(QStringLiteral("status")))
        return true;
    // Any value other than exactly "true" counts as false, so "1" or "TRUE" selects the rows whose
    // status is false.
    return (req.query.queryItemValue(QStringLiteral("status")) == QLatin1String("true")) == status;
}

bool wantsCsv(const Request& req)
{
    return req.query.queryItemValue(QStringLiteral("format")) == QLatin1String("csv");
}

// Asks only that a token is present; which account's state is used is decided by the lookup with
// the request.
bool signedIn(const Request& request)
{
    return !request.bearerToken().trimmed().isEmpty();
}

// A token whose session was revoked is refused like any invalid one.
bool sessionLive(const SecurityState& state, const Request& request)
{
    // Revoking trims the token before storing it, so it has to be trimmed here too or the lookup
    // would miss it.
    return signedIn(request) && !state.endedTokens.contains(request.bearerToken().trimmed());
}

// The e-mailed code, and the one-time code while two-factor authentication is on.
std::optional<Response> checkCodes(const SecurityState& state, const json::object& body)
{
    // The test for an empty code has to come first: a body without email_code reads as an empty
    // string, which would otherwise equal the stored one when no code is outstanding. Nothing is
    // used up here; callers clear the code once their request succeeds, so a refused request can
    // be repeated with the same code.
    if (state.emailCode.isEmpty() || str(body, "email_code") != state.emailCode)
        return message(400, "Invalid email code");
    if (state.otpEnabled && str(body, "otp_code") != state.otpCode)
        return message(400, "Invalid OTP Code");
    return std::nullopt;
}

} // namespace

void registerSecurityRoutes(Server& server)
{
    // The function passed in builds the seeded state for an account. The handlers share the
    // container and pick the caller's state from it by request.
    auto states = std::make_shared<accounts::PerAccount<SecurityState>>([](accounts::Id id) {
        SecurityState state;
        state.reset(id);
        return state;
    });
    const QString base = QStringLiteral("/api/v2");

    server.route("GET", base + "/user/request-otp", [states](const Request& req) {
        SecurityState* state = &(*states)[req];
        if (!signedIn(req))
            return message(401, "no auth token sent");
        // An enabled account has to deactivate first; otherwise its current secret would be
        // replaced while in use.
        if (state->otpEnabled)
            return message(400, "OTP is already enabled");
        // Counted up before use, so the first secret is makeSecret(1). Issuing one does not switch
        // anything on; that takes activate-otp with a matching code.
        state->secret = makeSecret(++state->secretsIssued);
        return Response::json(200, toBytes(json::object{{"secret", state->secret.toStdString()}}));
    });

    // Builds the handler for either direction. The one-time code is checked both ways, but a
    // secret is needed only for switching on, which lets the second account, seeded as enabled
    // without a secret, switch off.
    const auto switchOtp = [states](bool on) {
        return [states, on](const Request& req) {
            SecurityState* state = &(*states)[req];
            if (!signedIn(req))
                return message(401, "no auth token sent");
            const json::object body = parseObject(req.body);
            if (str(body, "code") != state->otpCode)
                return message(400, "Invalid OTP Code");
            if (on && state->secret.isEmpty())
                return message(400, "Request an OTP secret first");
            state->otpEnabled = on;
            // The demo account's wallet switch is the tests' own to drive; another account's follows its security.
            if (const accounts::Id account = accounts::of(req); account != accounts::Demo)
                accounts::twoFactorOn(account) = on;
            return message(200, on ? "OTP enabled" : "OTP disabled");
        };
    };
    server.route("POST", base + "/user/activate-otp", switchOtp(true));
    server.route("POST", base + "/user/deactivate-otp", switchOtp(false));

    server.route("GET", base + "/user/request-email-confirmation", [states](const Request& req) {
        SecurityState* state = &(*states)[req];
        if (!signedIn(req))
            return message(401, "no auth token sent");
        // Counted first, so the number in the code equals emails_sent: the first code is "mx1-"
        // and six letters from makeSecret(101). The new code replaces the former one, which stops
        // working.
        ++state->emailsSent;
        state->emailCode =
            QStringLiteral("mx%1-%2").arg(state->emailsSent).arg(makeSecret(100 + state->emailsSent).left(6));
        return message(200, "Security code sent to your email");
    });

    server.route("GET", base + "/user/tokens", [states](const Request& req) {
        SecurityState* state = &(*states)[req];
        if (!signedIn(req))
            return message(401, "no auth token sent");
        // Revoked tokens stay in the list and in the count, marked inactive.
        json::array data;
        for (const Token& t : state->tokens)
            data.push_back(tokenJson(t, false));
        return Response::json(200, toBytes(json::object{{"count", data.size()}, {"data", data}}));
    });

    server.route("POST", base + "/user/token", [states](const Request& req) {
        SecurityState* state = &(*states)[req];
        if (!signedIn(req))
            return message(401, "no auth token sent");
        const json::object body = parseObject(req.body);
        // The codes are checked before the name, and a blank name leaves the e-mailed code usable
        // for another try.
        if (auto refused = checkCodes(*state, body))
            return *refused;
        if (str(body, "name").trimmed().isEmpty())
            return message(400, "Name is required");
        Token t;
        // The first token is 9001, the second 9002. This stays unique only as long as entries are
        // never erased from the list.
        t.id = 9000 + static_cast<std::int64_t>(state->tokens.size()) + 1;
        t.name = str(body, "name").toStdString();
        // Derived from the id, so it repeats between runs: token 9001 takes its key from
        // makeSecret(9201) and its secret from makeSecret(9301) and makeSecret(9401) joined.
        t.key = "mxk_" + makeSecret(200 + static_cast<int>(t.id)).toLower().toStdString();
        t.secret = "mxs_" +
                   (makeSecret(300 + static_cast<int>(t.id)) + makeSecret(400 + static_cast<int>(t.id))).toStdString();
        t.created = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString();
        state->tokens.push_back(t);
        state->emailCode.clear(); // a code is good for one request
        return Response::json(200, toBytes(tokenJson(t, true)));
    });

    server.route("PUT", base + "/user/token", [states](const Request& req) {
        SecurityState* state = &(*states)[req];
        if (!signedIn(req))
            return message(401, "no auth token sent");
        const json::object body = parseObject(req.body);
        if (auto refused = checkCodes(*state, body))
            return *refused;
        const std::int64_t id = num(body, "token_id");
        for (Token& t : state->tokens) {
            // A revoked token is passed over like an unknown one, so editing it ends in 404.
            if (t.id != id || !t.active)
                continue;
            if (const auto* v = body.if_contains("name"); v && v->is_string())
                t.name = std::string(v->as_string());
            // The can_ flags are accepted either inside a "permissions" object or directly in the
            // body. A flag that is absent or not a boolean keeps its present value.
            const json::object* permissions = body.if_contains("permissions") && body.at("permissions").is_object()
                                                  ? &body.at("permissions").as_object()
                                                  : &body;
            if (const auto* v = permissions->if_contains("can_read"); v && v->is_bool())
                t.canRead = v->as_bool();
            if (const auto* v = permissions->if_contains("can_trade"); v && v->is_bool())
                t.canTrade = v->as_bool();
            if (const auto* v = permissions->if_contains("can_withdraw"); v && v->is_bool())
                t.canWithdraw = v->as_bool();
            if (const auto* v = body.if_contains("whitelisting_enabled"); v && v->is_bool())
                t.whitelisting = v->as_bool();
            if (const auto* v = body.if_contains("whitelisted_ips"); v && v->is_array()) {
                // The list sent replaces the stored one as a whole and is not merged; an empty
                // array clears it, and entries that are not strings are skipped.
                t.ips.clear();
                for (const json::value& ip : v->as_array()) {
                    if (ip.is_string())
                        t.ips.emplace_back(ip.as_string());
                }
            }
            // Withdrawal needs a trusted address.
            if (t.canWithdraw && (!t.whitelisting || t.ips.empty()))
                return message(400, "Withdrawal access needs a trusted IP address");
            state->emailCode.clear();
            return Response::json(200, toBytes(tokenJson(t, true)));
        }
        return message(404, "Token not found");
    });

    server.route("DELETE", base + "/user/token", [states](const Request& req) {
        SecurityState* state = &(*states)[req];
        if (!signedIn(req))
            return message(401, "no auth token sent");
        const json::object body = parseObject(req.body);
        if (auto refused = checkCodes(*state, body))
            return *refused;
        const std::int64_t id = num(body, "token_id");
        for (Token& t : state->tokens) {
            if (t.id == id && t.active) {
                // Marked and kept, not erased, so that the length-based ids of later tokens don't
                // repeat. Revoking the same token again gives 404.
                t.active = false;
                state->emailCode.clear();
                return Response::json(200, toBytes(tokenJson(t, false)));
            }
        }
        return message(404, "Token not found");
    });

    server.route("DELETE", base + "/user", [states](const Request& req) {
        SecurityState* state = &(*states)[req];
        if (!signedIn(req))
            return message(401, "no auth token sent");
        const json::object body = parseObject(req.body);
        if (auto refused = checkCodes(*state, body))
            return *refused;
        // Deletion is only recorded for the control route to report; the account's sessions and
        // tokens stay as they are.
        state->accountDeleted = true;
        state->emailCode.clear();
        return message(200, "Account deleted");
    });

    server.route("GET", base + "/user/sessions", [states](const Request& req) {
        SecurityState* state = &(*states)[req];
        if (!signedIn(req))
            return message(401, "no auth token sent");
        if (!sessionLive(*state, req))
            return message(401, "Token is invalid");
        std::vector<Session> rows;
        for (const Session& s : state->sessions) {
            // The status is the reverse of revoked: for the demo account "true" selects 301, 302
            // and 303, "false" selects 304 and 305.
            if (statusMatches(req, !s.revoked))
                rows.push_back(s);
        }
        // Paging comes after the filter, and "count" below is taken from the filtered rows:
        // status=true with limit 2 and page 2 returns session 303 alone with a count of 3.
        const std::vector<Session> page = pageOf(req, rows);
        if (wantsCsv(req)) {
            // Fields are written without quoting, so the seeded texts must not contain commas.
            // Session 304 becomes "304,revoked,,,".
            QByteArray csv = "id,status,ip,device,timestamp\n";
            for (const Session& s : page)
                csv += QByteArray::number(s.id) + ',' + (s.revoked ? "revoked" : "active") + ',' +
                       QByteArray::fromStdString(s.ip) + ',' + QByteArray::fromStdString(s.device) + ',' +
                       QByteArray::fromStdString(s.timestamp) + '\n';
            return Response{200, csv, "text/csv", {}};
        }
        json::array data;
        for (const Session& s : page)
            data.push_back(sessionJson(s, state->email));
        return Response::json(200, toBytes(json::object{{"count", rows.size()}, {"data", data}}));
    });

    server.route("GET", base + "/user/logins", [states](const Request& req) {
        SecurityState* state = &(*states)[req];
        if (!signedIn(req))
            return message(401, "no auth token sent");
        if (!sessionLive(*state, req))
            return message(401, "Token is invalid");
        std::vector<LoginAttempt> rows;
        for (const LoginAttempt& l : state->logins) {
            // For the demo account status=false leaves ten rows, so limit 4 and page 3 give the
            // last two with a count of 10.
            if (statusMatches(req, l.status))
                rows.push_back(l);
        }
        const std::vector<LoginAttempt> page = pageOf(req, rows);
        if (wantsCsv(req)) {
            QByteArray csv = "ip,device,country,status,timestamp\n";
            for (const LoginAttempt& l : page)
                csv += QByteArray::fromStdString(l.ip) + ',' + QByteArray::fromStdString(l.device) + ',' +
                       QByteArray::fromStdString(l.country) + ',' + (l.status ? "success" : "failed") + ',' +
                       QByteArray::fromStdString(l.timestamp) + '\n';
            return Response{200, csv, "text/csv", {}};
        }
        json::array data;
        // The attempts don't hold a user id themselves, so it comes from the account's state.
        for (const LoginAttempt& l : page)
            data.push_back(loginJson(l, state->userId));
        return Response::json(200, toBytes(json::object{{"count", rows.size()}, {"data", data}}));
    });

    server.route("POST", base + "/user/change-password", [states](const Request& req) {
        SecurityState* state = &(*states)[req];
        if (!signedIn(req))
            return message(401, "no auth token sent");
        const json::object body = parseObject(req.body);
        // No password is stored here: any old password that isn't empty passes, and the new one
        // needs at least 8 characters.
        if (str(body, "old_password").isEmpty() || str(body, "new_password").size() < 8)
            return message(400, "Invalid password");
        if (state->otpEnabled && str(body, "otp_code") != state->otpCode)
            return message(400, "Invalid OTP Code");
        // The counter is the only trace of the change, and tests read it as password_changes.
        ++state->passwordChanges;
        return message(200, "Verification email to change password is sent");
    });

    server.route("POST", base + "/user/revoke-session", [states](const Request& req) {
        SecurityState* state = &(*states)[req];
        if (!signedIn(req))
            return message(401, "no auth token sent");
        // A missing session_id becomes -1 and ends in 404, as does a session that is already
        // revoked.
        const std::int64_t id = num(parseObject(req.body), "session_id");
        for (Session& s : state->sessions) {
            if (s.id == id && !s.revoked) {
                s.revoked = true;
                // Only the seeded caller sessions, 301 and 401, end a token, namely the one this
                // request carries. From then on the session and sign-in lists answer it with 401,
                // until a reset empties the set.
                if (s.caller)
                    state->endedTokens.insert(req.bearerToken().trimmed());
                return Response::json(200, toBytes(sessionJson(s, state->email)));
            }
        }
        return message(404, "Session not found");
    });

    // Tests: read the mailed code and the switches; set the authenticator's code; start afresh.
    // "account" (an e-mail) picks whose state; the demo account's by default. A reset starts every account afresh.
    server.route("GET", "/__control/security", [states](const Request& req) {
        // Full decoding turns escapes such as %2B in the address into plain characters before the
        // lookup.
        const SecurityState* state =
            &(*states)[accounts::byEmail(req.query.queryItemValue(QStringLiteral("account"), QUrl::FullyDecoded))
                           .value_or(accounts::Demo)];
        json::object out{{"email_code", state->emailCode.toStdString()},
                         {"emails_sent", state->emailsSent},
                         {"otp_enabled", state->otpEnabled},
                         {"secret", state->secret.toStdString()},
                         {"account_deleted", state->accountDeleted},
                         {"tokens", state->tokens.size()},
                         {"password_changes", state->passwordChanges}};
        return Response::json(200, toBytes(out));
    });
    server.route("POST", "/__control/security", [states](const Request& req) {
        const json::object body = parseObject(req.body);
        // The key's presence is enough, whatever its value. The reset runs before the other fields
        // are applied, so a body with both "reset" and "otp_code" ends with the new code in force.
        if (body.contains("reset")) {
            // Relies on the account ids running from 0 to kCount - 1 without gaps.
            for (int i = 0; i < accounts::kCount; ++i)
                (*states)[static_cast<accounts::Id>(i)].reset(static_cast<accounts::Id>(i));
        }
        SecurityState* state = &(*states)[accounts::byEmail(str(body, "account")).value_or(accounts::Demo)];
        // An empty code is ignored; were it stored, a request without any one-time code would
        // match it.
        if (const QString code = str(body, "otp_code"); !code.isEmpty())
            state->otpCode = code;
        // Sets the switch directly, without the code or the secret that activate-otp asks for.
        if (const auto* v = body.if_contains("otp_enabled"); v && v->is_bool())
            state->otpEnabled = v->as_bool();
        return message(200, "ok");
    });
}

} // namespace sim
