#include "app/feature_services.h"

#include "core/managers/di/di.h"
#include "core/widgets/dialog/dialog_registration.h"
#include "features/auth/auth_registration.h"
#include "features/security/security_registration.h"
#include "features/splash/splash_registration.h"
#include "features/walkthrough/walkthrough_registration.h"

namespace mirvex {

void registerFeatureServices(ServiceLocator& locator)
{
    registerDialogs(locator);
    registerSplashFeature(locator);
    registerAuthFeature(locator);
    registerSecurityFeature(locator);
    registerWalkthroughFeature(locator);
}

} // namespace mirvex
