#include "features/security/security_registration.h"

#include "core/managers/di/di.h"
#include "core/managers/network/i_network_manager.h"
#include "core/providers/provider_list.h"
#include "features/home/store/account_reset.h"
#include "features/home/store/account_store.h"
#include "features/security/service/home_account_info.h"
#include "features/security/service/security_service.h"
#include "features/security/view_model/security_otp_owner.h"
#include "features/security/view_model/security_view_model.h"
#include "features/security/view_model/two_fa_view_model.h"

namespace mirvex {

void registerSecurityFeature(ServiceLocator& locator)
{
    locator.registerLazySingleton<ISecurityService>(
        [] { return std::make_shared<SecurityService>(DI::getI<INetworkManager>()); });

    // The signed-in user as the home shell holds it, unless the app put another source in place.
    if (!locator.isRegistered<IAccountInfo>() && locator.isRegistered<AccountStore>())
        locator.registerLazySingleton<IAccountInfo>(
            [] { return std::make_shared<HomeAccountInfo>(DI::getI<AccountStore>()); });

    // The security purposes of the one-time-code dialog are ours; the others stay with the resolver before us.
    std::shared_ptr<IOtpOwnerResolver> previous = locator.find<IOtpOwnerResolver>();
    const bool reassign = locator.allowsReassignment();
    locator.allowReassignment(true);
    locator.registerLazySingleton<IOtpOwnerResolver>(
        [previous] { return std::make_shared<SecurityOtpOwnerResolver>(previous); });
    locator.allowReassignment(reassign);

    ProviderList& list = ProviderList::instance();
    // Like the other account view models, both forget the account at a sign-out or a change of user.
    if (!list.isDeclared<TwoFAViewModel>()) {
        list.declare<TwoFAViewModel>([] {
            auto* vm = new TwoFAViewModel(nullptr);
            if (const auto account = DI::safeGetI<AccountStore>())
                resetWithAccount(*account, vm, [vm] { vm->setDefault(); });
            return vm;
        });
    }
    if (!list.isDeclared<SecurityViewModel>()) {
        list.declare<SecurityViewModel>([] {
            auto* vm = new SecurityViewModel(nullptr);
            if (const auto account = DI::safeGetI<AccountStore>()) {
                resetWithAccount(*account, vm, [vm] { vm->setDefault(); });
                // The user's two-factor flag follows the account record.
                QObject::connect(account.get(), &AccountStore::userChanged, vm, &SecurityViewModel::securityChanged);
            }
            return vm;
        });
    }
}

} // namespace mirvex
