// The verification plug-ins on the edition's plug-in host: SMS codes, the user's bank accounts, the identity
// token and the identity plug-in's public record.
#include "routes.h"
#include "sim_server.h"

#include <boost/json.hpp>

#include <QRegularExpression>

#include <string>

namespace sim {

namespace {

namespace vj = boost::json;

// The GET route below only records the number, so the code is fixed and a test can post it without
// receiving anything.
constexpr const char* kSmsCode = "123456";

// One state for the whole process, not one per user: callers with different tokens share the
// number and the bank list. The initial values are also what a reset restores.
struct VerificationState
{
    QString smsPhone;      // the last number an SMS went to, as the query carried it
    QString verifiedPhone; // the last number whose code was accepted
    vj::array banks;
    int nextBankId = 1;
    QString kycUrl = QStringLiteral("https://verify.sim-exchange.test/kyc/session-7f3a");
};

// Created on the first call and returned by reference, so an assignment through it, a reset
// included, is seen by every route.
VerificationState& state()
{
    static VerificationState s;
    return s;
}

Response jsonOf(int status, const vj::value& v)
{
    return Response::json(status, QByteArray::fromStdString(vj::serialize(v)));
}

Response message(int status, const char* text)
{
    return jsonOf(status, vj::object{{"message", text}});
}

// Port 0 means there is no separate plug-in port to compare with, and requests on any port pass.
// Otherwise a request that came in on another port gets the callers' 404, as if the route did not
// exist there.
bool onPluginHost(const Server* s, const Request& req)
{
    return s->pluginPort() == 0 || req.localPort == s->pluginPort();
}

// Missing, non-string and empty members all come back empty, so callers treat the three alike.
QString textMember(const vj::object& o, const char* key)
{
    const auto it = o.find(key);
    if (it == o.end() || !it->value().is_string())
        return {};
    return QString::fromStdString(std::string(it->value().as_string()));
}

// Tests for presence only: {"card_number":null} counts as having the member.
bool hasMember(const vj::object& o, const char* key)
{
    return o.find(key) != o.end();
}

// Keeps the value's JSON type and gives null for a missing member, so a stored bank account has
// the same members whichever form was posted.
vj::value copyOf(const vj::object& body, const char* key)
{
    const auto it = body.find(key);
    return it == body.end() ? vj::value(nullptr) : it->value();
}

} // namespace

// Builds a fixed answer from constants and reads no state, so a reset doesn't affect it. It sits
// outside the unnamed namespace, unlike the helpers above, and the registration below doesn't
// route it.
Response matiPluginResponse(const Request& req)
{
    // The record is public: a call that carries the user's token is refused.
    if (!req.header("authorization").isEmpty())
        return message(400, "This plug-in record is public; no authorization header is accepted");
    vj::object meta{
        {"client_id",
         vj::object{
             {"type", "text"}, {"value", "sim-merchant-5c1d"}, {"required", true}, {"description", "Merchant token"}}},
        {"flow_id",
         vj::object{
             {"type", "text"}, {"value", "sim-flow-91ab"}, {"required", true}, {"description", "Verification flow"}}}};
    vj::object record{{"version", 2},
                      {"name", "mati"},
                      {"enabled", true},
                      {"author", "sim"},
                      {"bio", "Identity checks"},
                      {"description", "Automatic identity verification"},
                      {"public_meta", std::move(meta)},
                      {"web_view", vj::array{}},
                      {"type", "kyc"},
                      {"created_at", "2024-01-05T10:00:00.000Z"},
                      {"updated_at", "2024-03-01T08:30:00.000Z"},
                      {"enabled_admin_view", false}};
    return jsonOf(200, record);
}

void registerVerificationRoutes(Server& server)
{
    // Handlers keep this pointer, so the server must outlive them. They ask it for the plug-in
    // port on each call, which lets the port change after registration.
    Server* s = &server;

    server.route("GET", "/plugins/sms/verify", [s](const Request& req) {
        if (!onPluginHost(s, req))
            return message(404, "Not found");
        if (req.bearerToken().trimmed().isEmpty())
            return message(401, "no auth token sent");
        // Full decoding turns %2B into "+" and %20 into a space, the two characters the pattern
        // below insists on.
        const QString phone = req.query.queryItemValue(QStringLiteral("phone"), QUrl::FullyDecoded);
        // "+", the dialling code, one space and the national number.
        static const QRegularExpression form(QStringLiteral(R"(^\+\d{1,3} \d{4,14}$)"));
        // "+49 1234567" passes; "+491234567" fails for want of the space.
        if (!form.match(phone).hasMatch())
            return message(400, "Invalid phone number");
        // Overwrites the previous number, so only the latest one can be verified.
        state().smsPhone = phone;
        return message(200, "A code was sent");
    });

    server.route("POST", "/plugins/sms/verify", [s](const Request& req) {
        if (!onPluginHost(s, req))
            return message(404, "Not found");
        if (req.bearerToken().trimmed().isEmpty())
            return message(401, "no auth token sent");
        vj::error_code ec;
        const vj::value body = vj::parse(req.body.toStdString(), ec);
        if (ec || !body.is_object())
            return message(400, "Invalid request");
        const QString phone = textMember(body.as_object(), "phone");
        const QString code = textMember(body.as_object(), "code");
        QString sent = state().smsPhone;
        // The POST must carry the number without its space: after a GET for "+49 1234567" it has
        // to send "+491234567". Only this copy is changed; the state keeps the spaced form.
        sent.remove(QLatin1Char(' '));
        // Without the empty check, a body with no phone would match the blank state and could be
        // verified before any code was asked for.
        if (sent.isEmpty() || phone != sent)
            return message(400, "No code was sent to this number");
        if (code != QLatin1String(kSmsCode))
            return message(400, "Invalid code");
        state().verifiedPhone = phone;
        return message(200, "Phone number verified");
    });

    server.route("POST", "/plugins/bank/user", [s](const Request& req) {
        if (!onPluginHost(s, req))
            return message(404, "Not found");
        if (req.bearerToken().trimmed().isEmpty())
            return message(401, "no auth token sent");
        vj::error_code ec;
        const vj::value parsed = vj::parse(req.body.toStdString(), ec);
        if (ec || !parsed.is_object())
            return message(400, "Invalid request");
        const vj::object& body = parsed.as_object();
        // Presence is enough at this point; the plain account form below also wants it to be
        // non-empty text.
        if (!hasMember(body, "bank_name"))
            return message(400, "bank_name is required");
        // Either member selects the card form, which then requires both: a card_number without a
        // shaba_number is refused.
        const bool card = hasMember(body, "card_number") || hasMember(body, "shaba_number");
        if (card) {
            // "IR-" and exactly 27 digits. The card number is checked by its length alone.
            static const QRegularExpression shaba(QStringLiteral(R"(^IR-\d{27}$)"));
            if (textMember(body, "card_number").size() != 16 ||
                !shaba.match(textMember(body, "shaba_number")).hasMatch())
                return message(400, "Invalid card or shaba number");
        } else if (textMember(body, "account_name").isEmpty() || textMember(body, "account_number").isEmpty() ||
                   textMember(body, "bank_name").isEmpty()) {
            return message(400, "Missing bank account fields");
        }
        // The id is text, "1" for the first account. It is drawn only after the checks, so a
        // refused request uses none up.
        vj::object account{{"id", std::to_string(state().nextBankId++)},
                           {"note", copyOf(body, "note")},
                           {"status", 1},
                           {"bank_name", copyOf(body, "bank_name")},
                           {"account_name", copyOf(body, "account_name")},
                           {"account_number", copyOf(body, "account_number")},
                           {"card_number", copyOf(body, "card_number")},
                           {"shaba_number", copyOf(body, "shaba_number")}};
        // The answer is the whole list with the new account last, not the new account alone.
        state().banks.push_back(std::move(account));
        return jsonOf(200, state().banks);
    });

    server.route("POST", "/plugins/automatic-kyc/token", [s](const Request& req) {
        if (!onPluginHost(s, req))
            return message(404, "Not found");
        if (req.bearerToken().trimmed().isEmpty())
            return message(401, "no auth token sent");
        return jsonOf(200, vj::object{{"url", state().kycUrl.toStdString()}});
    });

    // Tests: {"reset":true} clears the state; "banks" seeds the account list; "kyc_url" sets the identity page.
    server.route("POST", "/__control/verification", [](const Request& req) {
        vj::error_code ec;
        const vj::value parsed = vj::parse(req.body.toStdString(), ec);
        if (ec || !parsed.is_object())
            return message(400, "Invalid request");
        const vj::object& o = parsed.as_object();
        // Runs before the other members are read, so one call can clear the state and seed it:
        // {"reset":true,"banks":[]} does both.
        if (const auto it = o.find("reset"); it != o.end() && it->value().is_bool() && it->value().as_bool())
            state() = VerificationState{};
        // Replaces the list rather than adding to it, and stores the entries as given, without the
        // checks of the bank route.
        if (const auto it = o.find("banks"); it != o.end() && it->value().is_array())
            state().banks = it->value().as_array();
        if (const auto it = o.find("kyc_url"); it != o.end() && it->value().is_string())
            state().kycUrl = QString::fromStdString(std::string(it->value().as_string()));
        return message(200, "ok");
    });

    server.route("GET", "/__control/verification", [](const Request&) {
        return jsonOf(200, vj::object{{"sms_phone", state().smsPhone.toStdString()},
                                      {"verified_phone", state().verifiedPhone.toStdString()},
                                      {"banks", state().banks}});
    });
}

} // namespace sim
