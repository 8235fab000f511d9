#include "core/managers/navigation/route_table.h"

#include <QStringList>

#include <array>

namespace mirvex {

namespace {

struct RouteEntry
{
    const char* path;
    const char* screen;
    bool parsed;
};

constexpr std::array<RouteEntry, 13> kRoutes{{
    {"/", "HomeScreenLoader", true},
    {"/walkthrough", "WalkThroughScreens", true},
    {"/signup", "SignupScreen", true},
    {"/login", "LoginScreen", true},
    {"/account-recovery", "AccountRecoveryScreen", true},
    {"/email-sent", "EmailSentScreen", true},
    {"/request-email", "RequestEmailScreen", true},
    {"/success-verification", "SuccessVerificationScreen", true},
    {"/local-pin", "LocalPinScreen", true},
    {"/password-reset-sent", "PasswordResetSentScreen", false},
    {"/scan-qr", "ScanQrScreen", true},
    {"/buy-crypto", "CreditCardScreen", true},
    {"/checkout", "CheckoutScreen", true},
}};

// Screens register here as their modules land; until then a route shows the placeholder.
QUrl screenUrl(const QString& screenName)
{
    if (screenName == QLatin1String("LoginScreen"))
        return QUrl(QStringLiteral("qrc:/qt/qml/Mirvex/Auth/view/LoginScreen.qml"));
    if (screenName == QLatin1String("SignupScreen"))
        return QUrl(QStringLiteral("qrc:/qt/qml/Mirvex/Auth/view/SignupScreen.qml"));
    if (screenName == QLatin1String("EmailSentScreen"))
        return QUrl(QStringLiteral("qrc:/qt/qml/Mirvex/Auth/view/EmailSentScreen.qml"));
    if (screenName == QLatin1String("PasswordResetSentScreen"))
        return QUrl(QStringLiteral("qrc:/qt/qml/Mirvex/Auth/view/PasswordResetSentScreen.qml"));
    if (screenName == QLatin1String("SuccessVerificationScreen"))
        return QUrl(QStringLiteral("qrc:/qt/qml/Mirvex/Auth/view/SuccessVerificationScreen.qml"));
    return RouteTable::placeholderUrl();
}

ScreenRoute make(const QString& screen, QVariantMap properties = {})
{
    properties.insert(QStringLiteral("screenName"), screen);
    return ScreenRoute{screen, screenUrl(screen), std::move(properties)};
}

} // namespace

QUrl RouteTable::placeholderUrl()
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Mirvex/Core/managers/navigation/PlaceholderScreen.qml"));
}

std::optional<ScreenConfig> RouteTable::constantRoute(const QString& path)
{
    for (const RouteEntry& r : kRoutes) {
        if (r.parsed && path == QLatin1String(r.path))
            return ScreenConfig{path};
    }
    return std::nullopt;
}

ScreenRoute RouteTable::screenFor(const ScreenConfig& config)
{
    for (const RouteEntry& r : kRoutes) {
        if (config.path == QLatin1String(r.path))
            return make(QString::fromLatin1(r.screen));
    }
    const QStringList segments = config.path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (segments.value(0) == QLatin1String("error-screen")) {
        QVariantMap props;
        props.insert(QStringLiteral("type"), segments.value(1));
        bool ok = false;
        const int code = segments.value(2).toInt(&ok);
        props.insert(QStringLiteral("code"), ok ? QVariant(code) : QVariant());
        return make(QStringLiteral("ErrorScreen"), props);
    }
    if (segments.value(0) == QLatin1String("invalid-code"))
        return make(QStringLiteral("InvalidCodeScreen"), {{QStringLiteral("type"), segments.value(1)}});
    return make(QStringLiteral("UnknownScreen"));
}

} // namespace mirvex
