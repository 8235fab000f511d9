// The edition's plug-in host, served on the second listener only: the plug-in list with the national-currency
// plug-ins (their public settings carry the exchange's bank accounts) and a card-payment plug-in.
#include "routes.h"
#include "sim_server.h"

#include <boost/json.hpp>

#include <memory>
#include <string>
#include <string_view>

namespace json = boost::json;

namespace sim {

namespace {

// A described entry for the public settings, always marked as required. Entries made by setting
// carry a value alone.
json::object detail(const char* type, const char* value, const char* description)
{
    return json::object{{"type", type}, {"value", value}, {"description", description}, {"required", true}};
}

json::object setting(json::value value)
{
    return json::object{{"value", std::move(value)}};
}

// Builds the plug-in from scratch on each call, so a caller may alter the result without affecting
// later answers. "irt" selects one set of amounts and keys, and any other currency gets the DOP
// set.
json::object fiatPlugin(const char* name, const char* currency)
{
    json::object meta;
    // Fees per verification level (DOP also per transfer method) and the limits.
    const bool irt = std::string_view(currency) == "irt";
    // Levels 1 to 4 become key suffixes. At level 3 the IRT withdrawal fee is 15000 and the
    // deposit fee 0; for DOP they are 15 and 3, with 15 for ach and 75 for lbtr.
    for (int level = 1; level <= 4; ++level) {
        const std::string n = std::to_string(level);
        meta["withdrawal_fee_" + n] = setting(irt ? 5000 * level : 5 * level);
        meta["deposit_fee_" + n] = setting(irt ? 0 : level);
        if (!irt) {
            meta["ach_withdrawal_fee_" + n] = setting(5 * level);
            meta["lbtr_withdrawal_fee_" + n] = setting(25 * level);
        }
    }
    // These values are strings, while the fees per level above are numbers, so a reader of the
    // settings meets both forms.
    meta["withdrawal_fee"] = setting(irt ? "10000" : "10");
    meta["min_deposit_amount"] = setting(irt ? "100000" : "100");
    meta["max_deposit_amount"] = setting(irt ? "500000000" : "1000000");
    meta["min_withdrawal_amount"] = setting(irt ? "200000" : "50");
    if (irt) {
        meta["vandarId_generation_min_level"] = setting("2");
        meta["jibit_id_exist"] = setting(true);
        meta["vandar_id_exist"] = setting(true);
    }
    // At most ten accounts are read: this eleventh one never is.
    meta["11_bank_name"] = detail("text", "Banco Undecimo", "Bank");
    // An account's fields are tied together by their number prefix; the first account has none.
    meta["11_account_number"] = detail("text", "0011-0000-1111", "Account number");
    // Accounts 1 and 3 are complete; account 2 lacks its number and is not offered.
    meta["bank_name"] = detail("text", "Banco Simulado", "Bank");
    meta["account_name"] = detail("text", "Sim Exchange SRL", "Holder");
    meta["account_number"] = detail("text", "0001-2345-6789", "Account number");
    meta["account_type"] = detail("text", "checking", "Type");
    // This account must stay without a "2_account_number" entry, since it stands for the
    // incomplete case.
    meta["2_bank_name"] = detail("text", "Banco Segundo", "Bank");
    meta["2_account_name"] = detail("text", "Sim Exchange SRL", "Holder");
    meta["3_bank_name"] = detail("text", "Banco Tercero", "Bank");
    meta["3_account_name"] = detail("text", "Sim Exchange SRL", "Holder");
    meta["3_account_number"] = detail("text", "0003-0000-1111", "Account number");
    meta["3_dominican_rnc_number"] = detail("text", "1-01-00000-1", "RNC");
    return json::object{{"name", name},         {"version", 3},        {"enabled", true},
                        {"currency", currency}, {"public_meta", meta}, {"web_view", json::array{}}};
}

// Unlike the fiat plug-ins it has empty public settings; its icons sit in the meta of its single
// web view.
json::object cardPlugin()
{
    json::object icons{{"dark", json::object{{"banxa", "https://static.sim-exchange.test/plugins/banxa-dark.svg"}}},
                       {"white", json::object{{"banxa", "https://static.sim-exchange.test/plugins/banxa.svg"}}}};
    json::object webView{{"src", "https://static.sim-exchange.test/plugins/banxa.js"},
                         {"meta", json::object{{"icons", icons}}}};
    return json::object{{"name", "Banxa"},
                        {"version", 1},
                        {"enabled", true},
                        {"public_meta", json::object{}},
                        {"web_view", json::array{webView}}};
}

} // namespace

void registerPluginRoutes(Server& server)
{
    Server* s = &server;
    // Tests change a plug-in's public settings: entries set or removed per plug-in name, until a reset.
    auto overrides = std::make_shared<json::object>();
    // The plug-in is taken by value and changed as a copy, so the stored overrides apply afresh to
    // each answer. A null value erases the entry and anything else replaces it or adds it. Reading
    // changes as an object relies on the control route below, which stores nothing but objects.
    const auto withOverrides = [overrides](json::object plugin) {
        const std::string name(plugin.at("name").as_string());
        const json::value* changes = overrides->if_contains(name);
        if (!changes)
            return plugin;
        json::object& meta = plugin.at("public_meta").as_object();
        for (const auto& [key, value] : changes->as_object()) {
            if (value.is_null())
                meta.erase(key);
            else
                meta[key] = value;
        }
        return plugin;
    };
    server.route("POST", "/__control/plugins", [overrides](const Request& req) {
        boost::system::error_code ec;
        const json::value body = json::parse(req.body.toStdString(), ec);
        if (ec || !body.is_object())
            return Response::json(400, R"({"message":"Invalid body"})");
        const json::object& o = body.as_object();
        // The key's presence is enough: {"reset": false} clears as well. Clearing comes before the
        // new changes are stored, so one body can reset and set at once.
        if (o.contains("reset"))
            overrides->clear();
        // {"plugin": name, "meta": {key: entry or null to remove}}
        const json::value* plugin = o.if_contains("plugin");
        const json::value* meta = o.if_contains("meta");
        if (plugin && plugin->is_string() && meta && meta->is_object()) {
            // emplace_object starts from an empty object, so a second post for the same plug-in
            // replaces its earlier changes instead of adding to them. Nulls are stored as they
            // come and take effect as removals when the list is built.
            json::object& changes = (*overrides)[plugin->as_string()].emplace_object();
            for (const auto& [key, value] : meta->as_object())
                changes[key] = value;
        }
        return Response::json(200, R"({"message":"ok"})");
    });
    // The payment gateway's page that a gateway deposit's answer points to.
    server.route("GET", "/gateway/pay/:id", [](const Request& req) {
        // The id comes from the request path, so it is HTML-escaped: a "<" in it shows as text and
        // does not open a tag.
        Response page = Response::text(200, "<!doctype html><html><head><title>Payment gateway</title></head><body>"
                                            "<h1>Simulated payment gateway</h1><p>Payment " +
                                                req.params.value(QStringLiteral("id")).toHtmlEscaped().toUtf8() +
                                                "</p></body></html>");
        // Replaces the type set by Response::text, so that a browser renders the page.
        page.contentType = "text/html";
        return page;
    });
    server.route("GET", "/plugins", [s, withOverrides](const Request& req) {
        // With a plug-in port set, a request arriving on another listener gets a 404. While the
        // port is 0 the check is off and any listener answers.
        if (s->pluginPort() != 0 && req.localPort != s->pluginPort())
            return Response::json(404, R"({"message":"Not found"})");
        // This name has its own response in place of the list; other names are ignored and get the
        // whole list.
        if (req.query.queryItemValue(QStringLiteral("name")) == QLatin1String("mati"))
            return matiPluginResponse(req);
        // Overrides reach the two fiat plug-ins only. The last element is a bare string among
        // objects, so a client has to cope with an entry that is not a plug-in.
        json::array data{withOverrides(fiatPlugin("dop-fiat", "dop")), withOverrides(fiatPlugin("irt-fiat", "irt")),
                         cardPlugin(), json::value("not-a-plugin")};
        return Response::json(200, QByteArray::fromStdString(json::serialize(json::object{{"data", data}})));
    });

    // The ports are read on each request, not at registration, so the answer shows their current
    // values.
    server.route("GET", "/__control/ports", [s](const Request&) {
        return Response::json(200, QByteArray::fromStdString(json::serialize(
                                       json::object{{"port", s->mainPort()}, {"plugin_port", s->pluginPort()}})));
    });
}

} // namespace sim
