// The tests' side door: script answers, read what a path was sent, drive the stream.
#include "routes.h"
#include "sim_server.h"
#include "stream_hub.h"

#include <boost/json.hpp>

namespace json = boost::json;

namespace sim {

namespace {

QByteArray toBytes(const json::value& v)
{
    return QByteArray::fromStdString(json::serialize(v));
}

// Text that does not parse and JSON that is not an object both give an empty object, so each
// handler meets them as missing keys and falls back to its own default or its 400.
json::object parseObject(const QByteArray& body)
{
    boost::system::error_code ec;
    json::value v = json::parse(std::string_view(body.constData(), static_cast<size_t>(body.size())), ec);
    if (ec || !v.is_object())
        return {};
    return v.as_object();
}

// An absent key and a value that is not a string both give an empty text, which is why the
// handlers test for an empty path.
QString str(const json::object& o, const char* key)
{
    const auto* v = o.if_contains(key);
    if (!v || !v->is_string())
        return {};
    return QString::fromStdString(std::string(v->as_string()));
}

// The fallback also stands in for a value of another kind: 1.5 or the text "5" counts as not
// given.
std::int64_t num(const json::object& o, const char* key, std::int64_t fallback)
{
    const auto* v = o.if_contains(key);
    if (!v)
        return fallback;
    if (v->is_int64())
        return v->as_int64();
    // The parser keeps an integer as int64 when it fits and uses uint64 just for larger ones.
    if (v->is_uint64())
        return static_cast<std::int64_t>(v->as_uint64());
    return fallback;
}

} // namespace

void registerControlRoutes(Server& server)
{
    // The handlers run after this function has returned, so they hold a pointer to the server,
    // which must still exist then.
    Server* s = &server;
    server.route("POST", "/__control/script", [s](const Request& req) {
        const json::object o = parseObject(req.body);
        const QString path = str(o, "path");
        if (path.isEmpty())
            return Response::json(400, R"({"message":"path is required"})");
        Script script;
        script.delayMs = static_cast<int>(num(o, "delay_ms", 0));
        const auto* hang = o.if_contains("hang");
        // Just the JSON value true counts; 1 or a text does not.
        script.hang = hang && hang->is_bool() && hang->as_bool();
        // Without a status the script has no response of its own: {"path": "/x", "delay_ms": 500}
        // queues a delay alone.
        if (o.contains("status")) {
            Response r;
            r.status = static_cast<int>(num(o, "status", 200));
            // The first of json, body_base64 and body wins. A json body leaves the content type at
            // Response's default, the other two use text/plain unless content_type is given.
            if (const auto* j = o.if_contains("json")) {
                r.body = toBytes(*j);
            } else if (o.contains("body_base64")) {
                // Bytes that no JSON text can carry, such as a file that is not UTF-8.
                r.body = QByteArray::fromBase64(str(o, "body_base64").toLatin1());
                r.contentType = o.contains("content_type") ? str(o, "content_type").toUtf8() : QByteArray("text/plain");
            } else {
                r.body = str(o, "body").toUtf8();
                r.contentType = o.contains("content_type") ? str(o, "content_type").toUtf8() : QByteArray("text/plain");
            }
            script.response = r;
        }
        // A count of 3 queues the same script three times; 0 or less queues none and still answers
        // ok.
        const int count = static_cast<int>(num(o, "count", 1));
        for (int i = 0; i < count; ++i)
            s->enqueueScript(path, script);
        return Response::json(200, R"({"ok":true})");
    });

    // A standing delay of every answer of a path: {"path", "delay_ms"}; 0 clears it.
    server.route("POST", "/__control/delay", [s](const Request& req) {
        const json::object o = parseObject(req.body);
        const QString path = str(o, "path");
        // The fallback of -1 fails the range test below, so a missing delay_ms is refused and not
        // taken for the 0 that clears.
        const std::int64_t delay = num(o, "delay_ms", -1);
        if (path.isEmpty() || delay < 0 || delay > 600000)
            return Response::json(400, R"({"message":"path and delay_ms (0 to 600000) are required"})");
        s->setStandingDelay(path, static_cast<int>(delay));
        return Response::json(200, R"({"ok":true})");
    });

    server.route("POST", "/__control/reset", [s](const Request&) {
        s->clearScripts();
        s->stream()->clear();
        return Response::json(200, R"({"ok":true})");
    });

    server.route("GET", "/__control/last", [s](const Request& req) {
        const QString path = req.query.queryItemValue(QStringLiteral("path"), QUrl::FullyDecoded);
        json::object out;
        out["count"] = s->callCount(path);
        out["pending"] = s->pendingAnswers(path);
        out["dropped"] = s->droppedAnswers(path);
        const auto last = s->lastCall(path);
        // A path with no recorded call still gets its three counters; the fields below are added
        // only when found is true.
        out["found"] = last.has_value();
        if (last) {
            out["method"] = last->method.toStdString();
            out["query"] = last->query.toString(QUrl::FullyEncoded).toStdString();
            json::object headers;
            // Lower-case names let a test look a header up without knowing how the client spelled
            // it.
            for (const auto& [k, v] : last->headers)
                headers[k.toLower().toStdString()] = v.toStdString();
            out["headers"] = std::move(headers);
            out["body"] = last->body.toStdString();
        }
        return Response::json(200, toBytes(out));
    });

    server.route("POST", "/__control/stream/push", [s](const Request& req) {
        const json::object o = parseObject(req.body);
        s->stream()->push(str(o, "text"));
        return Response::json(200, R"({"ok":true})");
    });

    server.route("POST", "/__control/stream/drop", [s](const Request&) {
        s->stream()->dropAll();
        return Response::json(200, R"({"ok":true})");
    });

    server.route("POST", "/__control/stream/refuse", [s](const Request& req) {
        const json::object o = parseObject(req.body);
        // An empty body means one refusal with status 503.
        s->stream()->refuseNext(static_cast<int>(num(o, "count", 1)), static_cast<int>(num(o, "status", 503)));
        return Response::json(200, R"({"ok":true})");
    });

    server.route("GET", "/__control/stream/frames", [s](const Request&) {
        json::object out;
        json::array frames;
        for (const QString& f : s->stream()->frames())
            frames.emplace_back(f.toStdString());
        json::array queries;
        for (const QString& q : s->stream()->connectQueries())
            queries.emplace_back(q.toStdString());
        out["frames"] = std::move(frames);
        out["queries"] = std::move(queries);
        out["clients"] = s->stream()->clientCount();
        out["refused"] = s->stream()->refusedCount();
        return Response::json(200, toBytes(out));
    });
}

} // namespace sim
