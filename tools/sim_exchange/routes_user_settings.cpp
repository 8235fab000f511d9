/*
 * Reads and changes the settings object kept for the account that the bearer token stands for. A
 * blank token is refused first, and a body is checked in full before anything is stored, so a
 * refused request changes nothing. The handlers write through the reference that
 * accounts::settings returns, which is how a later read sees the change. The username route works
 * once per account: it leaves a mark in the "chat" group, and the update route carries that mark
 * over when it replaces groups.
 */
#include "accounts.h"
#include "routes.h"
#include "sim_server.h"

#include <boost/json.hpp>

#include <QRegularExpression>

namespace sim {

namespace {

namespace json = boost::json;

// The groups the exchange keeps of the user's settings; anything else in a body is ignored.
constexpr const char* kGroups[] = {"chat", "risk", "audio", "language", "interface", "notification"};
// The device's own lock fields: the exchange never takes them.
constexpr const char* kDeviceFields[] = {"requiresLocalAuth", "pin"};

// True only for a boolean true inside a "chat" object; a missing group, a null or another type
// counts as not set.
bool chatUsernameSet(const json::object& settings)
{
    const json::value* chat = settings.if_contains("chat");
    const json::value* set = chat && chat->is_object() ? chat->as_object().if_contains("set_username") : nullptr;
    return set && set->is_bool() && set->as_bool();
}

} // namespace

// The user's settings: read, and replaced group by group; the answer of an update is the whole user. What an
// account saves stays for the run: GET /user answers it too.
void registerUserSettingsRoutes(Server& server)
{
    server.route("GET", "/api/v2/user/settings", [](const Request& request) {
        if (request.bearerToken().trimmed().isEmpty())
            return Response::json(401, R"({"message":"no auth token sent"})");
        return Response::json(200,
                              QByteArray::fromStdString(json::serialize(accounts::settings(accounts::of(request)))));
    });
    server.route("POST", "/api/v2/user/username", [](const Request& request) {
        if (request.bearerToken().trimmed().isEmpty())
            return Response::json(401, R"({"message":"no auth token sent"})");
        boost::system::error_code ec;
        const json::value body = json::parse(request.body.toStdString(), ec);
        // A parse error, a body that is no object and a missing member all end as a null name, so
        // one check below answers them.
        const json::value* name = !ec && body.is_object() ? body.as_object().if_contains("username") : nullptr;
        // Three to fifteen lower-case letters, digits or underscores: "ab_1" passes, "ab" and
        // "Abc" do not. Being static, it is compiled once.
        static const QRegularExpression pattern(QStringLiteral("^[a-z0-9_]{3,15}$"));
        if (!name || !name->is_string() || !pattern.match(QString::fromUtf8(name->as_string().c_str())).hasMatch())
            return Response::json(400, R"({"message":"Invalid username"})");
        const accounts::Id account = accounts::of(request);
        json::object& settings = accounts::settings(account);
        if (chatUsernameSet(settings))
            return Response::json(400, R"({"message":"Username is already set"})");
        accounts::username(account) = name->as_string().c_str();
        // Starts from the stored group so that its other members survive; a stored value that is
        // no object is replaced.
        json::object chat;
        if (const json::value* old = settings.if_contains("chat"); old && old->is_object())
            chat = old->as_object();
        chat["set_username"] = true;
        settings["chat"] = std::move(chat);
        return Response::json(200, R"({"message":"Success"})");
    });
    server.route("PUT", "/api/v2/user/settings", [](const Request& request) {
        if (request.bearerToken().trimmed().isEmpty())
            return Response::json(401, R"({"message":"no auth token sent"})");
        boost::system::error_code ec;
        const json::value body = json::parse(request.body.toStdString(), ec);
        if (ec || !body.is_object())
            return Response::json(400, R"({"message":"Invalid settings"})");
        // The name alone is enough to refuse the whole body, even with a null value and valid
        // groups beside it.
        for (const char* local : kDeviceFields) {
            if (body.as_object().contains(local))
                return Response::json(400, R"({"message":"Invalid settings field"})");
        }
        // A null language is refused here, whereas a null in another group is skipped by the loop
        // below.
        const json::value* language = body.as_object().if_contains("language");
        if (language && !language->is_string())
            return Response::json(400, R"({"message":"Invalid language"})");
        const accounts::Id account = accounts::of(request);
        json::object& settings = accounts::settings(account);
        // Read before the loop, because a "chat" group in the body would overwrite the mark.
        const bool usernameSet = chatUsernameSet(settings);
        for (const char* group : kGroups) {
            // A group is replaced whole, not merged: members the body leaves out of it are lost.
            if (const json::value* value = body.as_object().if_contains(group); value && !value->is_null())
                settings[group] = *value;
        }
        if (usernameSet) // a username once set stays set
            settings["chat"] = json::object{{"set_username", true}};
        const json::object user = accounts::user(account);
        return Response::json(200, QByteArray::fromStdString(json::serialize(user)));
    });
}

} // namespace sim
