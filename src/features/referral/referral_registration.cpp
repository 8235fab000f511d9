/*
 * Hands the locator and the provider list factories for the referral service and its view model,
 * and ties the view model's data to the signed-in account.
 */
#include "features/referral/referral_registration.h"

#include "core/constants/network_constants.h"
#include "core/managers/di/di.h"
#include "core/managers/network/i_network_manager.h"
#include "core/providers/provider_list.h"
#include "features/home/store/account_reset.h"
#include "features/home/store/account_store.h"
#include "features/referral/service/referral_service.h"
#include "features/referral/view_model/referral_view_model.h"

namespace mirvex {

void registerReferralFeature(ServiceLocator& locator)
{
    // The network manager is looked up inside the factory, so it is needed when the factory runs,
    // not at registration.
    locator.registerLazySingleton<IReferralService>(
        [] { return std::make_shared<ReferralService>(DI::getI<INetworkManager>()); });
    ProviderList& list = ProviderList::instance();
    // A repeated call keeps the view model factory already declared.
    if (!list.isDeclared<ReferralViewModel>()) {
        list.declare<ReferralViewModel>([] {
            ReferralViewModel::Dependencies deps;
            deps.maxEarningRate = ReferralViewModel::kitMaxEarningRate();
            deps.linkPrefix = NetworkConstants::referralLinkPrefix();
            // The account store is looked up once, here; without one the view model is still
            // returned, but no reset is hooked up.
            auto* vm = new ReferralViewModel(std::move(deps));
            // A sign-out or a change of user leaves none of the last account's codes and earnings.
            if (const auto account = DI::safeGetI<AccountStore>())
                resetWithAccount(*account, vm, [vm] { vm->resetAccount(); });
            return vm;
        });
    }
}

} // namespace mirvex
