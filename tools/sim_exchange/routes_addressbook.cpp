// The signed-in account's address book: one document read whole (GET) and replaced whole (POST {"addresses":
// [...]}). The exchange stamps each new entry with its creation time. Tests seed the book, count the saves and make
// loads fail through POST /__control/addressbook (the demo account's unless "account" names the other).
#include "accounts.h"
#include "routes.h"
#include "sim_server.h"

#include <QDateTime>

#include <boost/json.hpp>

#include <memory>

namespace json = boost::json;

namespace sim {

namespace {

// One account's book with its test counters. Every element of addresses is an object with a
// created_at, because both writers, a save and seeding, put one there; the save handler reads old
// entries relying on that.
struct AddressBookState
{
    json::array addresses;
    std::string createdAt = "2024-03-01T09:00:00.000Z";
    std::string updatedAt = "2024-03-01T09:00:00.000Z";
    // Counts accepted saves only: a refused POST returns before the increment, and seeding leaves
    // it alone.
    int saves = 0;
    // How many of the next signed-in loads still have to fail; zero or less means loads succeed.
    int failLoads = 0;

    // Assigning a fresh value puts back the counters and times as well as the entries, and covers
    // a field added later.
    void reset() { *this = AddressBookState{}; }
};

QByteArray toBytes(const json::value& v)
{
    return QByteArray::fromStdString(json::serialize(v));
}

Response message(int status, const char* text)
{
    return Response::json(status, toBytes(json::object{{"message", text}}));
}

// UTC with milliseconds gives the same shape as the fixed default times above, ending in Z.
std::string nowText()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString();
}

// Both ids are constants, so the answer for either account differs only in its entries and times.
json::object book(const AddressBookState& state)
{
    return json::object{{"id", 77},
                        {"user_id", 1},
                        {"addresses", state.addresses},
                        {"created_at", state.createdAt},
                        {"updated_at", state.updatedAt}};
}

bool isText(const json::object& o, const char* key)
{
    const auto* v = o.if_contains(key);
    return v && v->is_string() && !v->as_string().empty();
}

// The entries of a save, or none when one of them is not an entry.
std::optional<json::array> readEntries(const QByteArray& body)
{
    // With an error code passed in, malformed JSON is reported through ec instead of being thrown
    // out of the handler.
    boost::system::error_code ec;
    json::value v = json::parse(std::string_view(body.constData(), static_cast<size_t>(body.size())), ec);
    if (ec || !v.is_object())
        return std::nullopt;
    const auto* list = v.as_object().if_contains("addresses");
    if (!list || !list->is_array())
        return std::nullopt;
    // Entries are collected in a local array, so one bad entry refuses the whole save while the
    // stored book stays untouched. An empty list is valid and empties the book.
    json::array out;
    for (const json::value& e : list->as_array()) {
        if (!e.is_object() || !isText(e.as_object(), "address") || !isText(e.as_object(), "currency"))
            return std::nullopt;
        json::object entry;
        // Only these four keys are copied, so a created_at sent by the client is dropped and the
        // save handler can compare entries by content. A label or network that is not a string is
        // left out without refusing the entry.
        for (const char* key : {"label", "address", "network", "currency"}) {
            if (const auto* f = e.as_object().if_contains(key); f && f->is_string())
                entry[key] = f->as_string();
        }
        out.push_back(std::move(entry));
    }
    return out;
}

json::object seededEntry(int i)
{
    // Every third entry, from the first, has a tagged address: i = 0 gives "rSimSaved1:1000" on
    // xrp, i = 1 gives "0xsaved2" on eth, and i = 3 gives "rSimSaved4:1003".
    const bool tagged = i % 3 == 0;
    return json::object{{"label", "Saved " + std::to_string(i + 1)},
                        {"address", tagged ? "rSimSaved" + std::to_string(i + 1) + ":" + std::to_string(1000 + i)
                                           : "0xsaved" + std::to_string(i + 1)},
                        {"network", tagged ? "xrp" : "eth"},
                        {"currency", tagged ? "xrp" : "usdt"},
                        {"created_at", "2024-03-01T09:00:00.000Z"}};
}

} // namespace

void registerAddressBookRoutes(Server& server)
{
    // The handlers outlive this function, so each holds a shared pointer to the same set of
    // states; a save through one is seen by the others.
    auto states =
        std::make_shared<accounts::PerAccount<AddressBookState>>([](accounts::Id) { return AddressBookState{}; });
    const QString path = QStringLiteral("/api/v2/user/addressbook");

    server.route("GET", path, [states](const Request& req) {
        AddressBookState* state = &(*states)[req];
        if (req.bearerToken().trimmed().isEmpty())
            return message(401, "no auth token sent");
        // Checked after the token, so a 401 does not use up a planned failure. With failLoads at
        // 2, two signed-in loads answer 500 and the third succeeds.
        if (state->failLoads > 0) {
            --state->failLoads;
            return message(500, "Address book unavailable");
        }
        return Response::json(200, toBytes(book(*state)));
    });

    server.route("POST", path, [states](const Request& req) {
        AddressBookState* state = &(*states)[req];
        if (req.bearerToken().trimmed().isEmpty())
            return message(401, "no auth token sent");
        std::optional<json::array> entries = readEntries(req.body);
        if (!entries)
            return message(400, "Invalid address book");
        // An entry already in the book keeps its time; a new one is stamped now.
        const std::string now = nowText();
        for (json::value& e : *entries) {
            json::object& entry = e.as_object();
            for (const json::value& old : state->addresses) {
                // Compared on a copy, since erasing the time from the stored entry would damage
                // the book. Object equality ignores key order, but a change in any of the four
                // fields makes the entry count as new.
                json::object same = old.as_object();
                same.erase("created_at");
                if (same == entry) {
                    // Two identical entries in one save both take the time of the first match.
                    entry["created_at"] = old.as_object().at("created_at");
                    break;
                }
            }
            if (!entry.contains("created_at"))
                entry["created_at"] = now;
        }
        // Replaced only after the loop, which still needs the old entries to look up their times.
        state->addresses = std::move(*entries);
        state->updatedAt = now;
        ++state->saves;
        return Response::json(200, toBytes(book(*state)));
    });

    // Tests: {"reset": true}, {"seed": n} entries, {"fail_loads": n}; GET gives the book and the number of saves.
    server.route("GET", "/__control/addressbook", [states](const Request& req) {
        // When byEmail finds no account, the demo account's book is shown. This read ignores
        // failLoads, so a test can inspect the book while loads are set to fail.
        const AddressBookState* state =
            &(*states)[accounts::byEmail(req.query.queryItemValue(QStringLiteral("account"), QUrl::FullyDecoded))
                           .value_or(accounts::Demo)];
        json::object o = book(*state);
        o["saves"] = state->saves;
        return Response::json(200, toBytes(o));
    });
    server.route("POST", "/__control/addressbook", [states](const Request& req) {
        boost::system::error_code ec;
        json::value v = json::parse(std::string_view(req.body.constData(), static_cast<size_t>(req.body.size())), ec);
        // A body that is not a JSON object counts as an empty one: nothing changes and the answer
        // is still 200.
        const json::object body = !ec && v.is_object() ? v.as_object() : json::object{};
        // The key's presence is what counts, not its value, and the reset covers all accounts
        // whatever "account" says. It runs before the other keys, so one request can reset and
        // then seed.
        if (body.contains("reset")) {
            for (int i = 0; i < accounts::kCount; ++i)
                (*states)[static_cast<accounts::Id>(i)].reset();
        }
        const auto* who = body.if_contains("account");
        AddressBookState* state =
            &(*states)[accounts::byEmail(who && who->is_string() ? QString::fromUtf8(who->as_string().c_str())
                                                                 : QString())
                           .value_or(accounts::Demo)];
        if (const auto* n = body.if_contains("seed"); n && n->is_int64()) {
            // Seeding replaces the entries rather than adding to them, so a count of zero leaves
            // an empty book.
            state->addresses.clear();
            for (int i = 0; i < n->as_int64(); ++i)
                state->addresses.push_back(seededEntry(i));
        }
        if (const auto* n = body.if_contains("fail_loads"); n && n->is_int64())
            state->failLoads = static_cast<int>(n->as_int64());
        return message(200, "ok");
    });
}

} // namespace sim
