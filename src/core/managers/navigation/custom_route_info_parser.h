#pragma once

#include "core/managers/navigation/i_navigation_manager.h"

#include <QUrl>

#include <functional>
#include <optional>

namespace mirvex {

// Turns a route path into its config; anything it does not know becomes the default screen.
class CustomRouteInfoParser
{
public:
    using DefaultScreenFn = std::function<ScreenConfig()>;

    explicit CustomRouteInfoParser(DefaultScreenFn defaultScreen);

    [[nodiscard]] ScreenConfig parseRouteInformation(const QUrl& uri) const;
    [[nodiscard]] ScreenConfig parseRouteInformation(const QString& path) const
    {
        return parseRouteInformation(QUrl(path));
    }
    // Nothing for the default screen's path; otherwise the config's path as a URI.
    [[nodiscard]] std::optional<QUrl> restoreRouteInformation(const ScreenConfig& config) const;

private:
    DefaultScreenFn m_defaultScreen;
};

} // namespace mirvex
