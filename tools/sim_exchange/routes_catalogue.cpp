/*
 * Answers catalogue requests from the data in demo, serialized anew for each request. The
 * constants text passes through one more step: its {HOST} markers become https and the request's
 * own host header, so links in it lead back to the address the client used. The icon route looks
 * coins up in the same constants, so a coin has an icon only when the catalogue lists it.
 */
#include "demo_data.h"
#include "routes.h"
#include "sim_server.h"

#include <boost/json.hpp>

namespace sim {

namespace {

Response jsonAnswer(const boost::json::object& body)
{
    return Response::json(200, QByteArray::fromStdString(boost::json::serialize(body)));
}

} // namespace

// The public catalogue: coins and pairs, tickers and tiers. None of them needs a token.
void registerCatalogueRoutes(Server& server)
{
    server.route("GET", "/api/v2/constants", [](const Request& req) {
        const QByteArray host = "https://" + req.header("host");
        return Response::json(
            200, QByteArray::fromStdString(boost::json::serialize(demo::constants())).replace("{HOST}", host));
    });
    // A round badge with the coin's first letters, in the coin's colour.
    server.route("GET", "/static/coin-icons/:file", [](const Request& req) {
        QString code = req.params.value(QStringLiteral("file"));
        // Both btc.svg and btc end up as btc, the form of the keys under coins; chop(0) leaves the
        // text as it is.
        code.chop(code.endsWith(QLatin1String(".svg")) ? 4 : 0);
        const auto* coin = demo::constants().at("coins").as_object().if_contains(code.toStdString());
        if (!coin)
            return Response::json(404, R"({"message":"Not found"})");
        // Used when the coin has no meta object or its color is not a string.
        std::string colour = "#3d7eff";
        if (const auto* meta = coin->as_object().if_contains("meta"); meta && meta->is_object()) {
            if (const auto* c = meta->as_object().if_contains("color"); c && c->is_string())
                colour = std::string(c->as_string());
        }
        // Cut before escaping, so that an escaped character can not be split.
        const QString letters = code.left(3).toUpper().toHtmlEscaped();
        // Each arg fills the lowest marker left, so the order must stay colour, size, letters. BTC
        // has three letters and gets size 17, a two-letter code gets 22.
        const QByteArray body = QStringLiteral(R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" )"
                                               R"(viewBox="0 0 64 64"><circle cx="32" cy="32" r="30" fill="%1"/>)"
                                               R"(<text x="32" y="40" text-anchor="middle" font-family="sans-serif" )"
                                               R"(font-size="%2" font-weight="bold" fill="#ffffff">%3</text></svg>)")
                                    .arg(QString::fromStdString(colour).toHtmlEscaped())
                                    .arg(letters.size() > 2 ? 17 : 22)
                                    .arg(letters)
                                    .toUtf8();
        return Response{200, body, "image/svg+xml", {}};
    });
    server.route("GET", "/api/v2/ticker/all", [](const Request&) { return jsonAnswer(demo::tickers()); });
    server.route("GET", "/api/v2/tiers", [](const Request&) { return jsonAnswer(demo::tiers()); });
}

} // namespace sim
