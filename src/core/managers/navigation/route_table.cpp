#include "core/managers/navigation/route_table.h"

#include <vector>

namespace mirvex {

namespace {

// Route registrations are configuration of the process, made once by the features at start-up.
std::vector<RouteDefinition>& routes()
{
    static std::vector<RouteDefinition> table;
    return table;
}

const RouteDefinition* findExact(const QString& path)
{
    for (const RouteDefinition& r : routes()) {
        if (!r.segmentProperties && r.path == path)
            return &r;
    }
    return nullptr;
}

ScreenRoute make(const RouteDefinition& route, QVariantMap properties = {})
{
    properties.insert(QStringLiteral("screenName"), route.screenName);
    return ScreenRoute{route.screenName, route.url.isEmpty() ? RouteTable::placeholderUrl() : route.url,
                       std::move(properties)};
}

} // namespace

void RouteTable::add(RouteDefinition route)
{
    for (RouteDefinition& r : routes()) {
        if (r.path == route.path) {
            r = std::move(route);
            return;
        }
    }
    routes().push_back(std::move(route));
}

void RouteTable::clear()
{
    routes().clear();
}

QUrl RouteTable::placeholderUrl()
{
    return moduleUrl(QStringLiteral("Core/managers/navigation/PlaceholderScreen.qml"));
}

QUrl RouteTable::moduleUrl(const QString& relativePath)
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Mirvex/") + relativePath);
}

std::optional<ScreenConfig> RouteTable::constantRoute(const QString& path)
{
    const RouteDefinition* route = findExact(path);
    if (route && route->parsed)
        return ScreenConfig{path};
    return std::nullopt;
}

ScreenRoute RouteTable::screenFor(const ScreenConfig& config)
{
    if (const RouteDefinition* route = findExact(config.path))
        return make(*route);
    const QStringList segments = config.path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const QString first = QLatin1Char('/') + segments.value(0);
    for (const RouteDefinition& r : routes()) {
        if (r.segmentProperties && r.path == first)
            return make(r, r.segmentProperties(segments.mid(1)));
    }
    return make(RouteDefinition{config.path, QStringLiteral("UnknownScreen"), {}, false, {}});
}

} // namespace mirvex
