#pragma once

#include "core/managers/navigation/i_navigation_manager.h"

#include <QUrl>
#include <QVariantMap>

#include <optional>

namespace mirvex {

// What a route shows: the screen component, where it is loaded from and the properties it is created with.
struct ScreenRoute
{
    QString screenName;
    QUrl url;
    QVariantMap properties;
};

// The constant routes and the screen each one builds.
class RouteTable
{
public:
    // The routes the parser knows by their first segment ("/password-reset-sent" is pushed, never parsed).
    [[nodiscard]] static std::optional<ScreenConfig> constantRoute(const QString& path);
    // The screen a config builds; routes whose screen is not part of the app yet show the placeholder screen.
    [[nodiscard]] static ScreenRoute screenFor(const ScreenConfig& config);
    [[nodiscard]] static QUrl placeholderUrl();
};

} // namespace mirvex
