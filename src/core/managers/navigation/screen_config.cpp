/*
 * Converts the two route enums to and from their names and builds the route paths that carry them.
 * One table per enum serves both directions, so a name written into a path by errorScreen or
 * invalidCode can be read back by the parser.
 */
#include "core/managers/navigation/i_navigation_manager.h"

#include <array>

namespace mirvex {

namespace {

// The names are part of the route paths and also reach the error screen as its type property, so a
// renamed entry changes both. A new enumerator needs a row here, or its name comes out empty.
constexpr std::array<std::pair<ErrorScreenType, const char*>, 4> kErrorScreenTypes{{
    {ErrorScreenType::server, "server"},
    {ErrorScreenType::maintenance, "maintenance"},
    {ErrorScreenType::tooManyRequests, "tooManyRequests"},
    {ErrorScreenType::websocketConnectionIssue, "websocketConnectionIssue"},
}};

constexpr std::array<std::pair<InvalidCodeType, const char*>, 2> kInvalidCodeTypes{{
    {InvalidCodeType::expired, "expired"},
    {InvalidCodeType::alreadyUsed, "alreadyUsed"},
}};

template <class E, size_t N> QString nameOf(const std::array<std::pair<E, const char*>, N>& table, E value)
{
    for (const auto& [v, name] : table) {
        if (v == value)
            return QString::fromLatin1(name);
    }
    return {};
}

// Ignores case, so "TOOMANYREQUESTS" finds tooManyRequests; an empty or unknown name gives
// nothing.
template <class E, size_t N>
std::optional<E> valueOf(const std::array<std::pair<E, const char*>, N>& table, const QString& name)
{
    for (const auto& [v, n] : table) {
        if (name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
            return v;
    }
    return std::nullopt;
}

} // namespace

QString errorScreenTypeName(ErrorScreenType type)
{
    return nameOf(kErrorScreenTypes, type);
}

std::optional<ErrorScreenType> errorScreenTypeFromName(const QString& name)
{
    return valueOf(kErrorScreenTypes, name);
}

QString invalidCodeTypeName(InvalidCodeType type)
{
    return nameOf(kInvalidCodeTypes, type);
}

std::optional<InvalidCodeType> invalidCodeTypeFromName(const QString& name)
{
    return valueOf(kInvalidCodeTypes, name);
}

// 503 with maintenance gives /error-screen/maintenance/503. Without a code the last segment is the
// word null, which the parser cannot read as a number and so turns back into no code.
ScreenConfig ScreenConfig::errorScreen(std::optional<int> statusCode, ErrorScreenType type)
{
    const QString code = statusCode ? QString::number(*statusCode) : QStringLiteral("null");
    return {QStringLiteral("/error-screen/") + errorScreenTypeName(type) + QLatin1Char('/') + code};
}

ScreenConfig ScreenConfig::invalidCode(InvalidCodeType type)
{
    return {QStringLiteral("/invalid-code/") + invalidCodeTypeName(type)};
}

} // namespace mirvex
