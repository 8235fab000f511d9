/*
 * Hands a store page address to the URL launcher and returns its result.
 */
#include "features/security/view/authenticator_stores.h"

#include "core/helpers/url_launcher_helper.h"

namespace mirvex {

bool AuthenticatorStores::open(const QString& address)
{
    return UrlLauncherHelper::launch(address);
}

} // namespace mirvex
