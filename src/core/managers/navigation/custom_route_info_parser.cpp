/*
 * Maps a URI to a ScreenConfig by its first path segment, and a config back to a URI. Parsing
 * tries the constant routes, then the two routes that carry data in later segments, and falls back
 * to the default screen. That screen comes from a callback asked anew at each use, so both
 * directions follow the current state.
 */
#include "core/managers/navigation/custom_route_info_parser.h"

#include "core/managers/navigation/route_table.h"

#include <QStringList>

namespace mirvex {

CustomRouteInfoParser::CustomRouteInfoParser(DefaultScreenFn defaultScreen) : m_defaultScreen(std::move(defaultScreen))
{}

ScreenConfig CustomRouteInfoParser::parseRouteInformation(const QUrl& uri) const
{
    const QStringList segments = uri.path().split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (segments.isEmpty())
        return m_defaultScreen();
    const QString first = QLatin1Char('/') + segments.first();
    if (auto constant = RouteTable::constantRoute(first))
        return *constant;
    if (first == QLatin1String("/error-screen")) {
        // A missing or unknown type becomes server: /error-screen/foo/500 still gives an error
        // screen with code 500.
        const ErrorScreenType type = segments.size() >= 2
                                         ? errorScreenTypeFromName(segments.at(1)).value_or(ErrorScreenType::server)
                                         : ErrorScreenType::server;
        // Stays empty for text that is not a decimal int, such as the "null" that
        // ScreenConfig::errorScreen writes for no code.
        std::optional<int> code;
        if (segments.size() >= 3) {
            bool ok = false;
            const int parsed = segments.at(2).toInt(&ok, 10);
            if (ok)
                code = parsed;
        }
        return ScreenConfig::errorScreen(code, type);
    }
    if (first == QLatin1String("/invalid-code")) {
        const InvalidCodeType type = segments.size() >= 2
                                         ? invalidCodeTypeFromName(segments.at(1)).value_or(InvalidCodeType::expired)
                                         : InvalidCodeType::expired;
        return ScreenConfig::invalidCode(type);
    }
    return m_defaultScreen();
}

std::optional<QUrl> CustomRouteInfoParser::restoreRouteInformation(const ScreenConfig& config) const
{
    if (config.path == m_defaultScreen().path)
        return std::nullopt;
    return QUrl(config.path);
}

} // namespace mirvex
