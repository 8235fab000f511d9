#pragma once

#include "core/managers/navigation/i_navigation_manager.h"

#include <QStringList>
#include <QUrl>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace mirvex {

// What a route shows: the screen component, where it is loaded from and the properties it is created with.
struct ScreenRoute
{
    QString screenName;
    QUrl url;
    QVariantMap properties;
};

// One route a feature adds. A route with a segment builder matches every path whose first segment is its path
// ("/error-screen/server/500") and builds the screen's properties from the segments after the first.
struct RouteDefinition
{
    QString path;
    QString screenName;
    // Empty while the feature has no screen for it yet: the placeholder screen is shown.
    QUrl url;
    // false: the route is pushed only, never reached by parsing an address.
    bool parsed = true;
    std::function<QVariantMap(const QStringList& segments)> segmentProperties;
};

// The routes the features registered and the screen each one builds.
class RouteTable
{
public:
    // Adds a route, or replaces the one with the same path.
    static void add(RouteDefinition route);
    // Tests: forget every route.
    static void clear();

    // The routes the parser knows by their first segment.
    [[nodiscard]] static std::optional<ScreenConfig> constantRoute(const QString& path);
    // The screen a config builds; routes whose screen is not part of the app yet show the placeholder screen.
    [[nodiscard]] static ScreenRoute screenFor(const ScreenConfig& config);
    [[nodiscard]] static QUrl placeholderUrl();
    // "qrc:/qt/qml/Mirvex/<module path>", where a module's QML files are served from.
    [[nodiscard]] static QUrl moduleUrl(const QString& relativePath);
};

} // namespace mirvex
