/*
 * Chooses the picture and the text keys of an error page from its type. The QML-facing methods
 * take the route's text, turn it into a type and pick one field of the matching content. They keep
 * no state, and since they share the same conversion, picture, title and description agree for the
 * same text.
 */
#include "features/splash/view/error_screen_content.h"

namespace mirvex {

ErrorScreenContent ErrorScreenContent::of(ErrorScreenType type)
{
    switch (type) {
    case ErrorScreenType::maintenance:
        return {QStringLiteral("images/error-screens/server_maintenance.svg"), QStringLiteral("server_maintenance"),
                QStringLiteral("server_maintenance_desc")};
    case ErrorScreenType::tooManyRequests:
        return {QStringLiteral("images/error-screens/too_many_requests.svg"), QStringLiteral("too_many_requests"),
                QStringLiteral("too_many_requests_desc")};
    case ErrorScreenType::websocketConnectionIssue:
        return {QStringLiteral("images/error-screens/websocket_connection_issue.svg"),
                QStringLiteral("websocket_connection_issue"), QStringLiteral("websocket_connection_issue_desc")};
    // Leaves the switch for the return below, which also catches a value outside the enumeration.
    // With no default label, a compiler can warn when a new type has no case here.
    case ErrorScreenType::server:
        break;
    }
    return {QStringLiteral("images/error-screens/server_error.svg"), QStringLiteral("server_error"),
            QStringLiteral("server_error_desc")};
}

ErrorScreenType ErrorScreenContent::typeFromRoute(const QString& name)
{
    // The fallback means a mistyped or empty segment still opens a full page, the server error
    // one.
    return errorScreenTypeFromName(name).value_or(ErrorScreenType::server);
}

QString ErrorScreenContent::typeText(ErrorScreenType type)
{
    // For server this gives "ErrorScreenType.server".
    return QStringLiteral("ErrorScreenType.") + errorScreenTypeName(type);
}

QString ErrorScreenContents::image(const QString& type) const
{
    return ErrorScreenContent::of(ErrorScreenContent::typeFromRoute(type)).image;
}

QString ErrorScreenContents::titleKey(const QString& type) const
{
    return ErrorScreenContent::of(ErrorScreenContent::typeFromRoute(type)).titleKey;
}

QString ErrorScreenContents::descriptionKey(const QString& type) const
{
    return ErrorScreenContent::of(ErrorScreenContent::typeFromRoute(type)).descriptionKey;
}

QString ErrorScreenContents::typeName(const QString& type) const
{
    return errorScreenTypeName(ErrorScreenContent::typeFromRoute(type));
}

} // namespace mirvex
