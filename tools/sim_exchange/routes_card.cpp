// The exchange's card plug-in on its own API host ("/api/plugins/<name>/..."), for both providers: Banxa
// (estimate with payment methods per market pair, a transaction with its own checkout address; codes in upper
// case) and Simplex (quote, partner data posted to the hosted checkout page; codes in lower case). Two checkout
// pages stand in for the providers': Banxa's order page and Simplex's form target, which shows the posted values.
// Each page can pay or cancel: Banxa's settles the order on the exchange's side, Simplex's goes on to the return
// address the form carried, as the provider would.
#include "routes.h"
#include "sim_server.h"

#include <QHash>
#include <QUrl>
#include <QUrlQuery>

#include <boost/json.hpp>

namespace json = boost::json;

namespace sim {

namespace {

// Settings the card handlers read on each request, so a change takes effect from the next one. The
// initialisers here double as the values a reset returns to.
struct CardKnobs
{
    // Length of the payment method list for a market pair; zero gives an empty list.
    int methods = 3;
    // Set apart from methods, so an estimate can price fewer or more methods than the pair lists.
    // Both lists number their ids from 100, which is how a price finds its method.
    int prices = 3;
    // The default contains double quotes and a backslash. JSON serialisation escapes them here; a
    // client that places the value in a page or a script has to escape it again for that context.
    std::string partner = "sim \"partner\" \\ one";
    // Leaves the "blockchain" key out of the order altogether, rather than sending it as null.
    bool omitBlockchain = false;
    // The order's checkout address over plain http, as a misconfigured plug-in would send it.
    bool plainCheckout = false;
};

// One set for the whole process, shared by all accounts and both providers.
CardKnobs& cardKnobs()
{
    static CardKnobs knobs;
    return knobs;
}

// How each Banxa order ended on its checkout page: "paid" or "cancelled"; absent while open.
QHash<QString, QString>& orderOutcomes()
{
    // Keyed by order id and written only by the pay and cancel pages, so a missing key means the
    // order has not been settled.
    static QHash<QString, QString> outcomes;
    return outcomes;
}

QByteArray cardBytes(const json::value& v)
{
    return QByteArray::fromStdString(json::serialize(v));
}

Response cardError(int status, const char* message)
{
    return Response::json(status, cardBytes(json::object{{"message", message}}));
}

// On failure out is left as it was. The control route depends on this: it passes an empty object,
// ignores the result and treats a bad body like {}.
bool cardParse(const QByteArray& body, json::object& out)
{
    boost::system::error_code ec;
    json::value v = json::parse(std::string_view(body.constData(), static_cast<size_t>(body.size())), ec);
    if (ec || !v.is_object())
        return false;
    out = v.as_object();
    return true;
}

// The four quote keys in the plug-in's order, the amount a floating-point number, codes in the edition's case.
const char* quoteBodyFault(const json::object& o, bool upper)
{
    static const char* const order[] = {"requested_amount", "requested_currency", "digital_currency", "fiat_currency"};
    // Comes first because the loop below indexes a four-element table with a running counter. Four
    // keys that all match the table also guarantee that the later at() calls find theirs.
    if (o.size() != 4)
        return "the quote takes exactly four keys";
    size_t i = 0;
    // Boost.JSON keeps an object's members in the order they were inserted, so this loop sees the
    // keys as the client sent them.
    for (const auto& kv : o) {
        if (kv.key() != order[i++])
            return "quote keys out of order";
    }
    // The parser types a number by how it is written: 100 becomes an integer and is refused, while
    // 100.0 becomes a double and passes.
    if (!o.at("requested_amount").is_double())
        return "requested_amount must be a floating-point number";
    for (const char* key : {"requested_currency", "digital_currency", "fiat_currency"}) {
        const json::value& v = o.at(key);
        if (!v.is_string())
            return "currency codes must be texts";
        const QString code = QString::fromStdString(std::string(v.as_string()));
        // The code must equal its own converted form, so with upper set "BTC" passes and "Btc"
        // fails. Digits are unaffected by either conversion.
        if (code != (upper ? code.toUpper() : code.toLower()))
            return upper ? "currency codes must be upper case" : "currency codes must be lower case";
    }
    // Null means the body is acceptable. The faults are string literals, so callers can use the
    // pointer without owning or copying it.
    return nullptr;
}

// Expects a lower-case code. Any coin not named here costs 1.0, so the price is never zero and can
// be divided by.
double coinPrice(const std::string& coin)
{
    if (coin == "btc")
        return 64250.5;
    if (coin == "eth")
        return 3150.25;
    return 1.0;
}

// The value must already be known to be a string, since as_string fails on other types; callers
// run quoteBodyFault first. It lets the upper-case codes of an estimate reach coinPrice in the
// form it compares.
std::string lowerText(const json::value& v)
{
    return QString::fromStdString(std::string(v.as_string())).toLower().toStdString();
}

// Ids run on from 100 while the four names repeat: i = 5 gives id 105 and "Mastercard". The limits
// are sent as strings, not numbers, and their fiat code is upper-cased while supported_fiat keeps
// the case of the request.
json::object paymentMethod(int i, const std::string& fiat, const std::string& coin)
{
    static const char* const names[] = {"Visa", "Mastercard", "Apple Pay", "Google Pay"};
    json::object limit{{"fiat_code", QString::fromStdString(fiat).toUpper().toStdString()},
                       {"min", "50"},
                       {"max", "1000"},
                       {"weekly", "5000"}};
    return json::object{{"id", 100 + i},
                        {"paymentType", "CARD"},
                        {"name", names[i % 4]},
                        {"description", "Pay by card"},
                        {"logo_url", nullptr},
                        {"status", "ACTIVE"},
                        {"supported_agents", nullptr},
                        {"type", "card"},
                        {"supported_fiat", json::array{fiat}},
                        {"supported_coin", json::array{coin}},
                        {"transaction_fees", json::array{}},
                        {"transaction_limits", json::array{limit}}};
}

// Converts the angle brackets, the ampersand and the double quote, so the result fits both text
// and double-quoted attributes. A single-quoted attribute would need more.
QByteArray htmlEscaped(const QString& text)
{
    return text.toHtmlEscaped().toUtf8();
}

// Title and body go in as they are, because body carries markup; callers escape any value taken
// from a request before passing it.
Response page(const QByteArray& title, const QByteArray& body)
{
    return Response{200,
                    "<!doctype html><html><head><meta charset=\"utf-8\"><title>" + title + "</title></head><body>" +
                        body + "</body></html>",
                    "text/html; charset=utf-8",
                    {}};
}

// The two buttons of a checkout page, as links a keyboard reaches.
QByteArray payAndCancel(const QByteArray& payHref, const QByteArray& cancelHref)
{
    // The addresses are put into double-quoted attributes unchanged, so they must arrive
    // percent-encoded or HTML-escaped. The element ids stay the same on both providers' pages.
    return "<p><a id=\"pay\" role=\"button\" href=\"" + payHref +
           "\">Pay</a> <a id=\"cancel\" role=\"button\" href=\"" + cancelHref + "\">Cancel</a></p>";
}

// Accepts the words of both flows: "paid" from a stored Banxa order and "success" from the result
// path. Any other word, "fail" included, shows as cancelled. The word itself is not written to the
// page, so it needs no escaping.
Response outcomePage(const QString& outcome)
{
    const bool paid = outcome == QLatin1String("paid") || outcome == QLatin1String("success");
    const QByteArray text = paid ? "Payment complete" : "Payment cancelled";
    return page(text, "<h1 id=\"outcome\">" + text + "</h1>");
}

} // namespace

void registerCardRoutes(Server& server)
{
    // Kept as a pointer for the handlers that build addresses; they ask for mainPort() on each
    // request instead of fixing the port at registration.
    Server* s = &server;
    // Checks only that some token was sent and does not look up whose it is; the card answers are
    // the same for every account. Handlers capture it by value because this local is gone when
    // they run.
    const auto signedIn = [](const Request& req) { return !req.bearerToken().isEmpty(); };

    // The :plugin part is not read here or in the other plug-in handlers, so any name answers.
    // What sets the two providers apart is the endpoint called and the letter case it demands.
    server.route("GET", "/api/plugins/:plugin/currencies", [signedIn](const Request& req) {
        if (!signedIn(req))
            return cardError(401, "Access Denied: User is not authenticated");
        // Mixed case on purpose: the client orders and upper-cases them itself; "notacoin" is no catalogue coin.
        json::object o{{"fiat", json::array{"eur", "usd", "GBP"}},
                       {"coins", json::array{"eth", "btc", "XRP", "notacoin"}}};
        return Response::json(200, cardBytes(o));
    });

    server.route("GET", "/api/plugins/:plugin/market_pair", [signedIn](const Request& req) {
        if (!signedIn(req))
            return cardError(401, "Access Denied: User is not authenticated");
        const QString pair = req.query.queryItemValue(QStringLiteral("pair"));
        const QStringList parts = pair.split(QLatin1Char('_'));
        // "eur_btc" splits into two parts and passes; "eurbtc" gives one part and "EUR_btc" fails
        // the case test. A missing pair also yields a single part, so it is refused before at(1)
        // is reached.
        if (parts.size() != 2 || pair != pair.toLower())
            return cardError(400, "pair must be <fiat>_<coin> in lower case");
        json::array methods;
        for (int i = 0; i < cardKnobs().methods; ++i)
            methods.emplace_back(paymentMethod(i, parts.at(0).toStdString(), parts.at(1).toStdString()));
        return Response::json(200, cardBytes(json::object{{"payment_methods", methods}, {"created", "2026-01-01"}}));
    });

    server.route("POST", "/api/plugins/:plugin/estimate", [signedIn](const Request& req) {
        if (!signedIn(req))
            return cardError(401, "Access Denied: User is not authenticated");
        json::object body;
        if (!cardParse(req.body, body))
            return cardError(400, "body must be a JSON object");
        // Passing true demands upper-case codes. It must run before the amount and the codes are
        // read below, which assume the keys exist and have the right types.
        if (const char* fault = quoteBodyFault(body, true))
            return cardError(400, fault);
        const double amount = body.at("requested_amount").as_double();
        const std::string coin = lowerText(body.at("digital_currency"));
        json::array prices;
        for (int i = 0; i < cardKnobs().prices; ++i) {
            // Each further method costs one more, so the offers differ and can be ranked. For
            // 100.0 in a coin priced at 1.0, the first has fee 1 and yields 100 / 2 = 50 coins,
            // the second 100 / 3, about 33.33, and the third 100 / 4 = 25. The fixed network_fee
            // is reported but takes no part in the sum.
            const double fee = 1.0 + i;
            prices.emplace_back(json::object{{"payment_method_id", 100 + i},
                                             {"type", "card"},
                                             {"spot_price_fee", fee},
                                             {"spot_price_including_fee", coinPrice(coin) + fee},
                                             {"coin_amount", amount / (coinPrice(coin) + fee)},
                                             {"coin_code", body.at("digital_currency")},
                                             {"fiat_amount", amount},
                                             {"fiat_code", body.at("fiat_currency")},
                                             {"fee_amount", fee},
                                             {"network_fee", 0.5}});
        }
        return Response::json(200, cardBytes(json::object{{"spot_price", coinPrice(coin)}, {"prices", prices}}));
    });

    server.route("POST", "/api/plugins/:plugin/quote", [signedIn](const Request& req) {
        if (!signedIn(req))
            return cardError(401, "Access Denied: User is not authenticated");
        json::object body;
        if (!cardParse(req.body, body))
            return cardError(400, "body must be a JSON object");
        // The same check as for an estimate, with lower-case codes demanded instead.
        if (const char* fault = quoteBodyFault(body, false))
            return cardError(400, fault);
        const double amount = body.at("requested_amount").as_double();
        const std::string coin = lowerText(body.at("digital_currency"));
        // The amount in the quote id, so a test can tell which request an answer belongs to.
        const std::string id = "q-" + QString::number(amount).toStdString();
        // The coin amount is the plain division without a fee: 6300.5 in eth at 3150.25 gives 2.
        // In fiat_money, total_amount drops the fraction and goes out as an integer, so 150.75
        // appears as base_amount 150.75 and total_amount 150. The id uses QString's default six
        // significant digits, so 150.5 gives "q-150.5" and larger amounts that agree in six digits
        // share an id.
        json::object o{{"user_id", 7},
                       {"quote_id", id},
                       {"wallet_id", "sim-wallet"},
                       {"digital_money", json::object{{"currency", coin}, {"amount", amount / coinPrice(coin)}}},
                       {"fiat_money", json::object{{"currency", body.at("fiat_currency")},
                                                   {"base_amount", amount},
                                                   {"total_amount", static_cast<std::int64_t>(amount)}}},
                       {"valid_until", "2030-01-01T00:00:00Z"}};
        return Response::json(200, cardBytes(o));
    });

    server.route("POST", "/api/plugins/:plugin/transaction", [s, signedIn](const Request& req) {
        if (!signedIn(req))
            return cardError(401, "Access Denied: User is not authenticated");
        json::object body;
        if (!cardParse(req.body, body))
            return cardError(400, "body must be a JSON object");
        const json::value* id = body.if_contains("payment_method_id");
        // Must be written as an integer: 100 passes and 100.0 does not. The value is not compared
        // with the methods listed for a pair.
        if (!id || !id->is_int64())
            return cardError(400, "payment_method_id must be an integer");
        // The id depends on the payment method alone, so method 101 gives "ord-101" every time.
        // Once that order is settled, a later transaction with the same method opens on the stored
        // outcome until the outcomes are cleared.
        const std::string orderId = "ord-" + std::to_string(id->as_int64());
        // The two currency codes are copied from the request, or sent as null when absent. Nearly
        // everything else is constant; fiat_amount in particular stays 100.0 whatever amount was
        // asked for.
        json::object order{
            {"id", orderId},
            {"account_id", "acc-1"},
            {"account_reference", "ref-1"},
            {"country", "US"},
            {"order_type", "CRYPTO-BUY"},
            {"fiat_code", body.contains("fiat_currency") ? body.at("fiat_currency") : json::value()},
            {"fiat_amount", 100.0},
            {"coin_code", body.contains("digital_currency") ? body.at("digital_currency") : json::value()},
            {"wallet_address", "bc1qsim"},
            {"payment_id", 55},
            {"payment_code", "pc"},
            {"created_at", "2026-01-01 00:00:00"},
            {"checkout_url", std::string(cardKnobs().plainCheckout ? "http" : "https") +
                                 "://127.0.0.1:" + std::to_string(s->mainPort()) + "/checkout/banxa/" + orderId}};
        // Added after the object is built because an initialiser list could not leave a key out.
        if (!cardKnobs().omitBlockchain)
            order["blockchain"] = json::object{{"id", 1}, {"code", "BTC"}, {"description", "Bitcoin"}};
        return Response::json(200, cardBytes(json::object{{"order", order}}));
    });

    server.route("POST", "/api/plugins/:plugin/partner/data", [s, signedIn](const Request& req) {
        if (!signedIn(req))
            return cardError(401, "Access Denied: User is not authenticated");
        json::object body;
        if (!cardParse(req.body, body))
            return cardError(400, "body must be a JSON object");
        // Carried into payment_id, so quote "q-100" comes back as "pay-q-100" and a test can
        // follow one purchase through. Whether the quote was ever issued is not checked.
        const json::value* id = body.if_contains("quote_id");
        if (!id || !id->is_string())
            return cardError(400, "quote_id must be a text");
        // Both return addresses lead to this server's own result page. The client is expected to
        // post them on with the form, where the checkout page turns them into its two buttons.
        json::object o{
            {"partner", cardKnobs().partner},
            {"payment_flow_type", "wallet"},
            {"return_url_success", "https://127.0.0.1:" + std::to_string(s->mainPort()) + "/checkout/result/success"},
            {"return_url_fail", "https://127.0.0.1:" + std::to_string(s->mainPort()) + "/checkout/result/fail"},
            {"payment_id", "pay-" + std::string(id->as_string())}};
        return Response::json(200, cardBytes(o));
    });

    // Asks for no token, since a browser following checkout_url does not send one. Any order id is
    // accepted, even one no transaction produced.
    server.route("GET", "/checkout/banxa/:order", [](const Request& req) {
        const QString id = req.params.value(QStringLiteral("order"));
        // A settled order shows its outcome in place of the buttons, so reloading the page does
        // not offer payment again.
        if (const auto it = orderOutcomes().constFind(id); it != orderOutcomes().cend())
            return outcomePage(*it);
        // The id needs two encodings: HTML escaping where it is shown, percent-encoding where it
        // is part of a link. An id "a b" appears as typed but links through "a%20b", which also
        // keeps quotes out of the attribute.
        const QByteArray order = htmlEscaped(id);
        const QByteArray path = "/checkout/banxa/" + QUrl::toPercentEncoding(id);
        return page("Banxa checkout " + order,
                    "<h1 id=\"order\">" + order + "</h1>" + payAndCancel(path + "/pay", path + "/cancel"));
    });
    // Paying or cancelling settles the order once; a later press shows how it ended.
    for (const char* action : {"pay", "cancel"}) {
        // Worked out here and captured by value, so each of the two handlers carries its own word
        // after the loop has ended.
        const QString outcome =
            QLatin1String(action) == QLatin1String("pay") ? QStringLiteral("paid") : QStringLiteral("cancelled");
        // These are GET routes although they change state, because the page offers plain links and
        // a browser follows those with GET.
        server.route("GET", QStringLiteral("/checkout/banxa/:order/") + QLatin1String(action),
                     [outcome](const Request& req) {
                         const QString id = req.params.value(QStringLiteral("order"));
                         if (!orderOutcomes().contains(id))
                             orderOutcomes().insert(id, outcome);
                         return outcomePage(orderOutcomes().value(id));
                     });
    }
    // Stores nothing, so a purchase that ends here does not appear among the orders of the control
    // route.
    server.route("GET", "/checkout/result/:outcome",
                 [](const Request& req) { return outcomePage(req.params.value(QStringLiteral("outcome"))); });

    // The hosted page the Simplex form is posted to: it lists what it received.
    server.route("POST", "/payments/new", [](const Request& req) {
        // A browser's form body writes spaces as "+"; a literal plus arrives as %2B.
        QByteArray body = req.body;
        // Has to happen before percent-decoding, because QUrlQuery leaves a plus alone and
        // afterwards a space and a real plus could not be told apart. "a+b%2Bc" becomes
        // "a%20b%2Bc" here and then decodes to "a b+c".
        body.replace('+', "%20");
        const QUrlQuery form(QString::fromUtf8(body));
        QByteArray rows;
        // Repeated fields are all listed, in the order they were posted. Names and values both
        // come from the request, so both are escaped.
        for (const auto& [key, value] : form.queryItems(QUrl::FullyDecoded)) {
            rows += "<li id=\"" + htmlEscaped(key) + "\">" + htmlEscaped(value) + "</li>";
        }
        // Only web addresses are followed; anything else the form carried leads to this host's own result page.
        const auto returnTo = [&form](const char* key, const char* fallback) {
            // An absent field gives an empty address, which is not valid, so it ends at the
            // fallback like any malformed one.
            const QUrl url(form.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded));
            // QUrl lower-cases the scheme while parsing, so "HTTPS" passes this comparison too.
            const bool web =
                url.isValid() && (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http"));
            // Percent-encoded first, then HTML-escaped, because an ampersand between query
            // parameters must still be escaped inside the attribute. The fallback is a fixed path
            // and needs neither.
            return web ? htmlEscaped(url.toString(QUrl::FullyEncoded)) : QByteArray(fallback);
        };
        // The success address becomes the Pay link and the fail address the Cancel link.
        return page("Simplex checkout", "<ul>" + rows + "</ul>" +
                                            payAndCancel(returnTo("return_url_success", "/checkout/result/success"),
                                                         returnTo("return_url_fail", "/checkout/result/fail")));
    });

    // The asset host's fiat pictures ("/assets/fiats/usd-usd.svg"): the code on a round badge.
    server.route("GET", "/assets/fiats/:file", [](const Request& req) {
        const QString file = req.params.value(QStringLiteral("file"));
        // Takes what stands before the first hyphen: "usd-usd.svg" gives "USD". Without a hyphen
        // the whole name is taken, so "usd.svg" becomes the seven-character "USD.SVG" and is
        // refused by the length limit below.
        const QString code = file.section(QLatin1Char('-'), 0, 0).toUpper();
        if (!file.endsWith(QLatin1String(".svg")) || code.isEmpty() || code.size() > 5)
            return cardError(404, "no such picture");
        return Response{200,
                        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\">"
                        "<circle cx=\"32\" cy=\"32\" r=\"32\" fill=\"#2e7d32\"/>"
                        "<text x=\"32\" y=\"40\" font-size=\"20\" font-family=\"sans-serif\" fill=\"#fff\" "
                        "text-anchor=\"middle\">" +
                            htmlEscaped(code) + "</text></svg>",
                        "image/svg+xml",
                        {}};
    });

    // The card providers' logos, as the plug-in list names them.
    server.route("GET", "/assets/providers/:file", [](const Request& req) {
        // Only the part before the first dot is compared, so "banxa.svg", "banxa.png" and plain
        // "banxa" all answer the same SVG. The comparison is case-sensitive.
        const QString name = req.params.value(QStringLiteral("file")).section(QLatin1Char('.'), 0, 0);
        if (name != QLatin1String("banxa") && name != QLatin1String("simplex"))
            return cardError(404, "no such picture");
        return Response{200,
                        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"160\" height=\"40\">"
                        "<rect width=\"160\" height=\"40\" rx=\"8\" fill=\"#1565c0\"/>"
                        "<text x=\"80\" y=\"27\" font-size=\"20\" font-family=\"sans-serif\" fill=\"#fff\" "
                        "text-anchor=\"middle\">" +
                            htmlEscaped(name) + "</text></svg>",
                        "image/svg+xml",
                        {}};
    });

    // Tests: how each Banxa order ended on its checkout page.
    server.route("GET", "/__control/card", [](const Request&) {
        json::object orders;
        // QHash has no defined order, so a test should look an order up by its id and not by its
        // position. Orders still open are absent.
        for (auto it = orderOutcomes().cbegin(); it != orderOutcomes().cend(); ++it)
            orders[it.key().toStdString()] = it.value().toStdString();
        return Response::json(200, cardBytes(json::object{{"orders", std::move(orders)}}));
    });

    // Knobs: {"methods": n, "prices": n, "partner": text, "omit_blockchain": bool, "plain_checkout": bool}; {} resets
    // them and forgets how the orders ended.
    server.route("POST", "/__control/card", [](const Request& req) {
        json::object o;
        (void)cardParse(req.body, o);
        // Starts from the defaults and not from the current values, so each POST replaces the
        // whole set: sending only {"prices": 1} puts methods back to 3. A value of the wrong type
        // is skipped and leaves its default.
        CardKnobs knobs;
        if (const auto* v = o.if_contains("methods"); v && v->is_int64())
            knobs.methods = static_cast<int>(v->as_int64());
        if (const auto* v = o.if_contains("prices"); v && v->is_int64())
            knobs.prices = static_cast<int>(v->as_int64());
        if (const auto* v = o.if_contains("partner"); v && v->is_string())
            knobs.partner = std::string(v->as_string());
        if (const auto* v = o.if_contains("omit_blockchain"); v && v->is_bool())
            knobs.omitBlockchain = v->as_bool();
        if (const auto* v = o.if_contains("plain_checkout"); v && v->is_bool())
            knobs.plainCheckout = v->as_bool();
        cardKnobs() = knobs;
        // Outcomes are forgotten only when no key was sent; {"methods": 2} changes the knobs and
        // keeps them. A body that fails to parse leaves o empty and therefore clears them as well.
        if (o.empty())
            orderOutcomes().clear();
        return Response::json(200, R"({"ok":true})");
    });
}

} // namespace sim
