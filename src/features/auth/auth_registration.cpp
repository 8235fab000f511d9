/*
 * Wires up the sign-in feature: services go into the locator, view model factories into the
 * provider list and screens into the route table. What a service or view model depends on is
 * looked up through DI inside its lambda, so it is needed when that lambda runs, not at the time
 * of registration.
 */
#include "features/auth/auth_registration.h"

#include "core/managers/di/di.h"
#include "core/managers/navigation/route_table.h"
#include "core/managers/network/i_network_manager.h"
#include "core/providers/provider_list.h"
#include "features/auth/service/auth_service.h"
#include "features/auth/view_model/account_recovery_view_model.h"
#include "features/auth/view_model/local_pin_view_model.h"
#include "features/auth/view_model/login_session_links.h"
#include "features/auth/view_model/login_view_model.h"
#include "features/auth/view_model/request_email_view_model.h"
#include "features/auth/view_model/set_new_password_view_model.h"
#include "features/auth/view_model/signup_view_model.h"
#include "features/home/store/account_store.h"
#include "features/home/store/catalogue_store.h"

namespace mirvex {

void registerAuthRoutes()
{
    // The name serves as both screen name and QML file name: "LoginScreen" leads to
    // "Auth/view/LoginScreen.qml". Renaming a screen's file therefore means changing its name here
    // as well.
    const auto screen = [](const char* path, const char* name, bool parsed = true) {
        RouteDefinition route;
        route.path = QString::fromLatin1(path);
        route.screenName = QString::fromLatin1(name);
        route.url = RouteTable::moduleUrl(QStringLiteral("Auth/view/") + route.screenName + QStringLiteral(".qml"));
        route.parsed = parsed;
        // The route is moved away here, so it must be complete by this point.
        RouteTable::add(std::move(route));
    };
    screen("/signup", "SignupScreen");
    screen("/login", "LoginScreen");
    screen("/account-recovery", "AccountRecoveryScreen");
    screen("/email-sent", "EmailSentScreen");
    screen("/request-email", "RequestEmailScreen");
    screen("/success-verification", "SuccessVerificationScreen");
    // The only screen here registered with parsed set to false.
    screen("/password-reset-sent", "PasswordResetSentScreen", false);
    screen("/local-pin", "LocalPinScreen");
    // Filled in by hand because the helper above cannot set segmentProperties. Its parsed flag is
    // not touched and keeps the default of RouteDefinition.
    RouteDefinition invalidCode;
    invalidCode.path = QStringLiteral("/invalid-code");
    invalidCode.screenName = QStringLiteral("InvalidCodeScreen");
    invalidCode.url = RouteTable::moduleUrl(QStringLiteral("Auth/view/InvalidCodeScreen.qml"));
    invalidCode.segmentProperties = [](const QStringList& segments) {
        // The first segment becomes the screen's "type" property. value(0) gives an empty string
        // for an empty list, where at(0) would be out of range, so the property is present either
        // way.
        return QVariantMap{{QStringLiteral("type"), segments.value(0)}};
    };
    RouteTable::add(std::move(invalidCode));
}

void registerAuthFeature(ServiceLocator& locator)
{
    // Registered under the interface, so code that asks for IAuthService does not depend on the
    // concrete class.
    locator.registerLazySingleton<IAuthService>(
        [] { return std::make_shared<AuthService>(DI::getI<INetworkManager>()); });
    locator.registerLazySingleton<IOtpOwnerResolver>([] { return std::make_shared<LoginOtpOwnerResolver>(); });
    locator.registerLazySingleton<ISessionEndHandler>([] { return std::make_shared<LoginSessionEndHandler>(); });
    locator.registerLazySingleton<ILocalPinCheck>([] { return std::make_shared<LocalPinCheck>(); });

    ProviderList& list = ProviderList::instance();
    // A view model that is already declared keeps its earlier factory, so this function can follow
    // another declaration or run again without replacing it. The check is made for each type
    // separately; the services above and the routes below have no such check here.
    if (!list.isDeclared<LoginViewModel>())
        list.declare<LoginViewModel>(
            [] { return new LoginViewModel(DI::getI<AccountStore>(), DI::getI<CatalogueStore>()); });
    if (!list.isDeclared<AccountRecoveryViewModel>())
        list.declare<AccountRecoveryViewModel>([] { return new AccountRecoveryViewModel(nullptr); });
    if (!list.isDeclared<RequestEmailViewModel>())
        list.declare<RequestEmailViewModel>([] { return new RequestEmailViewModel(nullptr); });
    if (!list.isDeclared<SetNewPasswordViewModel>())
        list.declare<SetNewPasswordViewModel>([] { return new SetNewPasswordViewModel(nullptr); });
    if (!list.isDeclared<LocalPinViewModel>())
        list.declare<LocalPinViewModel>([] { return new LocalPinViewModel(nullptr); });
    if (!list.isDeclared<SignupViewModel>())
        list.declare<SignupViewModel>([] { return new SignupViewModel(nullptr); });
    registerAuthRoutes();
}

} // namespace mirvex
