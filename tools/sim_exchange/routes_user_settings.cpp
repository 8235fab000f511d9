#include "demo_data.h"
#include "routes.h"
#include "sim_server.h"

#include <boost/json.hpp>

#include <QRegularExpression>

#include <memory>

namespace sim {

namespace {

namespace json = boost::json;

// The groups the exchange keeps of the user's settings; anything else in a body is ignored.
constexpr const char* kGroups[] = {"chat", "risk", "audio", "language", "interface", "notification"};
// The device's own lock fields: the exchange never takes them.
constexpr const char* kDeviceFields[] = {"requiresLocalAuth", "pin"};

struct AccountSettings
{
    json::object settings;
    std::string username;
};

bool chatUsernameSet(const json::object& settings)
{
    const json::value* chat = settings.if_contains("chat");
    const json::value* set = chat && chat->is_object() ? chat->as_object().if_contains("set_username") : nullptr;
    return set && set->is_bool() && set->as_bool();
}

} // namespace

// The user's settings: read, and replaced group by group; the answer of an update is the whole user.
void registerUserSettingsRoutes(Server& server)
{
    auto account = std::make_shared<AccountSettings>();
    account->settings = demo::user().at("settings").as_object();
    account->username = demo::user().at("username").as_string().c_str();
    auto settings = std::shared_ptr<json::object>(account, &account->settings);
    server.route("GET", "/api/v2/user/settings", [settings](const Request& request) {
        if (request.bearerToken().trimmed().isEmpty())
            return Response::json(401, R"({"message":"no auth token sent"})");
        return Response::json(200, QByteArray::fromStdString(json::serialize(*settings)));
    });
    server.route("POST", "/api/v2/user/username", [account](const Request& request) {
        if (request.bearerToken().trimmed().isEmpty())
            return Response::json(401, R"({"message":"no auth token sent"})");
        boost::system::error_code ec;
        const json::value body = json::parse(request.body.toStdString(), ec);
        const json::value* name = !ec && body.is_object() ? body.as_object().if_contains("username") : nullptr;
        static const QRegularExpression pattern(QStringLiteral("^[a-z0-9_]{3,15}$"));
        if (!name || !name->is_string() || !pattern.match(QString::fromUtf8(name->as_string().c_str())).hasMatch())
            return Response::json(400, R"({"message":"Invalid username"})");
        if (chatUsernameSet(account->settings))
            return Response::json(400, R"({"message":"Username is already set"})");
        account->username = name->as_string().c_str();
        json::object chat;
        if (const json::value* old = account->settings.if_contains("chat"); old && old->is_object())
            chat = old->as_object();
        chat["set_username"] = true;
        account->settings["chat"] = std::move(chat);
        return Response::json(200, R"({"message":"Success"})");
    });
    server.route("PUT", "/api/v2/user/settings", [account, settings](const Request& request) {
        if (request.bearerToken().trimmed().isEmpty())
            return Response::json(401, R"({"message":"no auth token sent"})");
        boost::system::error_code ec;
        const json::value body = json::parse(request.body.toStdString(), ec);
        if (ec || !body.is_object())
            return Response::json(400, R"({"message":"Invalid settings"})");
        for (const char* local : kDeviceFields) {
            if (body.as_object().contains(local))
                return Response::json(400, R"({"message":"Invalid settings field"})");
        }
        const json::value* language = body.as_object().if_contains("language");
        if (language && !language->is_string())
            return Response::json(400, R"({"message":"Invalid language"})");
        const bool usernameSet = chatUsernameSet(*settings);
        for (const char* group : kGroups) {
            if (const json::value* value = body.as_object().if_contains(group); value && !value->is_null())
                (*settings)[group] = *value;
        }
        if (usernameSet) // a username once set stays set
            (*settings)["chat"] = json::object{{"set_username", true}};
        json::object user = demo::user();
        user["settings"] = *settings;
        user["username"] = account->username;
        return Response::json(200, QByteArray::fromStdString(json::serialize(user)));
    });
}

} // namespace sim
