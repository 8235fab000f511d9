/*
 * Resolves route paths in two steps: constantRoute tells the parser which paths are plain routes,
 * and screenFor turns a config into a screen name, a QML URL and creation properties. Both read
 * the same constant table, while the error and invalid-code routes are taken apart in screenFor
 * because their later segments become properties. A screen without a registered QML file gets the
 * placeholder, so a lookup always yields something to load.
 */
#include "core/managers/navigation/route_table.h"

#include <QHash>
#include <QStringList>

#include <array>

namespace mirvex {

namespace {

struct RouteEntry
{
    const char* path;
    const char* screen;
    // When false, constantRoute skips the entry but screenFor still finds it: the route can be
    // pushed, yet parsing its path gives the default screen.
    bool parsed;
};

// The size must follow the number of rows: one row too many does not compile, and a missing one
// leaves an entry with a null path.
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
    // Keys must match the screen names in kRoutes and those given in screenFor exactly.
    // CheckoutScreen, for one, has no entry here and so shows the placeholder.
    static const QHash<QString, QString> screens{
        {QStringLiteral("LoginScreen"), QStringLiteral("Auth/view/LoginScreen.qml")},
        {QStringLiteral("AccountRecoveryScreen"), QStringLiteral("Auth/view/AccountRecoveryScreen.qml")},
        {QStringLiteral("RequestEmailScreen"), QStringLiteral("Auth/view/RequestEmailScreen.qml")},
        {QStringLiteral("InvalidCodeScreen"), QStringLiteral("Auth/view/InvalidCodeScreen.qml")},
        {QStringLiteral("ErrorScreen"), QStringLiteral("Splash/view/ErrorScreen.qml")},
        {QStringLiteral("SignupScreen"), QStringLiteral("Auth/view/SignupScreen.qml")},
        {QStringLiteral("EmailSentScreen"), QStringLiteral("Auth/view/EmailSentScreen.qml")},
        {QStringLiteral("PasswordResetSentScreen"), QStringLiteral("Auth/view/PasswordResetSentScreen.qml")},
        {QStringLiteral("SuccessVerificationScreen"), QStringLiteral("Auth/view/SuccessVerificationScreen.qml")},
        {QStringLiteral("LocalPinScreen"), QStringLiteral("Auth/view/LocalPinScreen.qml")},
        {QStringLiteral("WalkThroughScreens"), QStringLiteral("Walkthrough/view/WalkThroughScreens.qml")},
    };
    const auto it = screens.constFind(screenName);
    if (it == screens.cend())
        return RouteTable::placeholderUrl();
    return QUrl(QStringLiteral("qrc:/qt/qml/Mirvex/") + *it);
}

ScreenRoute make(const QString& screen, QVariantMap properties = {})
{
    // Every screen gets its own name as a property, replacing a screenName already in the map. The
    // placeholder has one URL for many routes, so this is what tells them apart.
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
    // The whole path must match here, unlike in the parser, which cuts /login/x down to /login
    // before it asks.
    for (const RouteEntry& r : kRoutes) {
        if (config.path == QLatin1String(r.path))
            return make(QString::fromLatin1(r.screen));
    }
    // /error-screen/maintenance/503 splits into error-screen, maintenance and 503. value() gives
    // an empty string for a missing segment, so short paths need no size check.
    const QStringList segments = config.path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (segments.value(0) == QLatin1String("error-screen")) {
        QVariantMap props;
        props.insert(QStringLiteral("type"), segments.value(1));
        bool ok = false;
        const int code = segments.value(2).toInt(&ok);
        // An invalid QVariant stands for no code, so the screen can tell that from a real 0.
        props.insert(QStringLiteral("code"), ok ? QVariant(code) : QVariant());
        return make(QStringLiteral("ErrorScreen"), props);
    }
    if (segments.value(0) == QLatin1String("invalid-code"))
        return make(QStringLiteral("InvalidCodeScreen"), {{QStringLiteral("type"), segments.value(1)}});
    // This name is not registered in screenUrl, so an unmatched path ends at the placeholder.
    return make(QStringLiteral("UnknownScreen"));
}

} // namespace mirvex
