/*
 * Answers one GET with the candles of the configured pairs between two times, as an object keyed
 * by pair code. The query is checked first, and a bad one gets a 400 with a message before any
 * candles are built.
 */
#include "chart_candles.h"
#include "demo_data.h"
#include "routes.h"
#include "sim_server.h"

#include <boost/json.hpp>

#include <optional>

namespace sim {

namespace {

Response failure(int status, const char* message)
{
    return Response::json(status,
                          QByteArray::fromStdString(boost::json::serialize(boost::json::object{{"message", message}})));
}

// A missing or non-numeric parameter gives nullopt, which keeps it apart from a real 0.
std::optional<qint64> seconds(const Request& request, const char* key)
{
    bool ok = false;
    const qint64 value = request.query.queryItemValue(QString::fromLatin1(key)).toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

} // namespace

// The markets summary: recent candles of every pair in one public answer.
void registerSummaryRoutes(Server& server)
{
    server.route("GET", "/api/v2/charts", [](const Request& request) {
        const QString resolution = request.query.queryItemValue(QStringLiteral("resolution"));
        const auto from = seconds(request, "from");
        const auto to = seconds(request, "to");
        if (resolution.isEmpty())
            return failure(400, "resolution is required");
        // The null checks must stand before the comparison, which reads both values. An empty
        // range is refused too: from=100 with to=100 gives 400.
        if (!from || !to || *from >= *to)
            return failure(400, "Invalid from or to");
        boost::json::object out;
        const auto& pairs = demo::constants().at("pairs").as_object();
        out.reserve(pairs.size());
        for (const auto& kv : pairs) {
            const std::string code(kv.key());
            out[code] = pairCandles(code, *from, *to);
        }
        return Response::json(200, QByteArray::fromStdString(boost::json::serialize(out)));
    });
}

} // namespace sim
