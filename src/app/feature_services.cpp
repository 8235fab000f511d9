/*
 * Gathers the registration of the dialogs, the streams and the app's features into one call that
 * hands the same service locator to each of them. It also adds placeholder routes to the route
 * table for paths whose feature has no screen.
 */
#include "app/feature_services.h"

#include "app/stream_services.h"

#include "core/managers/di/di.h"
#include "core/managers/navigation/route_table.h"
#include "core/widgets/dialog/dialog_registration.h"
#include "features/auth/auth_registration.h"
#include "features/credit_card/credit_card_registration.h"
#include "features/history/history_registration.h"
#include "features/home/home_registration.h"
#include "features/home/stream/stream_registration.h"
#include "features/pro_trade/pro_trade_registration.h"
#include "features/quick_trade/quick_trade_registration.h"
#include "features/referral/referral_registration.h"
#include "features/security/security_registration.h"
#include "features/settings/settings_registration.h"
#include "features/splash/splash_registration.h"
#include "features/summary/summary_registration.h"
#include "features/verification/verification_registration.h"
#include "features/walkthrough/walkthrough_registration.h"
#include "features/wallet/wallet_registration.h"

#include <utility>

namespace mirvex {

namespace {

// Routes whose feature has no screen in this build yet: reachable, showing the placeholder.
void registerPendingRoutes()
{
    // Each entry is a path and the name of its screen. Once a feature registers such a path
    // itself, its entry has to go from here, or the route is added twice.
    const std::pair<const char*, const char*> pending[] = {{"/scan-qr", "ScanQrScreen"}};
    for (const auto& [path, screen] : pending)
        RouteTable::add({QString::fromLatin1(path), QString::fromLatin1(screen), {}, true, {}});
}

} // namespace

void registerFeatureServices(ServiceLocator& locator)
{
    registerDialogs(locator);
    registerHomeFeature(locator);
    registerStreamFeature(locator);
    registerStreamServices(locator);
    // The one call without the locator: it writes to the static route table and registers no
    // service.
    registerPendingRoutes();
    registerSplashFeature(locator);
    registerAuthFeature(locator);
    registerCreditCardFeature(locator);
    registerProTradeFeature(locator);
    registerQuickTradeFeature(locator);
    registerReferralFeature(locator);
    registerHistoryFeature(locator);
    registerSecurityFeature(locator);
    registerSettingsFeature(locator);
    registerSummaryFeature(locator);
    registerVerificationFeature(locator);
    registerWalkthroughFeature(locator);
    registerWalletFeature(locator);
}

} // namespace mirvex
