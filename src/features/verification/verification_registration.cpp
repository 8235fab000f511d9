/*
 * Wires the verification feature into the service locator and the provider list. Services are made
 * through factories, while the view models are declared with callbacks that tie them to the home
 * view model's account. Other features reach the bank step through `VerificationSteps`, which
 * looks up the declared view model on each call.
 */
#include "features/verification/verification_registration.h"

#include "core/managers/di/di.h"
#include "core/managers/network/i_network_manager.h"
#include "core/providers/provider_proxy.h"
#include "features/home/store/account_reset.h"
#include "features/home/view/i_verification_steps.h"
#include "features/home/view_model/home_view_model.h"
#include "features/verification/more_bar/more_bar_view_model.h"
#include "features/verification/service/verification_service.h"
#include "features/verification/view_model/verification_view_model.h"

namespace mirvex {

namespace {

VerificationViewModel* createVerification(HomeViewModel& home)
{
    VerificationViewModel::Dependencies deps;
    // The callbacks can outlive the home view model; the QPointer then turns null and they do
    // nothing, or report signed out.
    QPointer<HomeViewModel> owner(&home);
    deps.updateUser = [owner](GetUserResponse user) {
        if (owner)
            owner->updateUser(std::move(user));
    };
    deps.reloadUser = [owner] {
        if (!owner)
            return;
        // Started without waiting; the caller gets no result from the reload.
        auto loading = owner->getUser(true);
        Q_UNUSED(loading);
    };
    deps.signedIn = [owner] { return owner && owner->isLoggedIn(); };
    auto* vm = new VerificationViewModel(home.account().user(), std::move(deps));
    // A sign-out or another user leaves the page on its overview with the phone form cleared.
    resetWithAccount(home.account(), vm, [vm] { vm->resetAccount(); });
    return vm;
}

// The steps as other features choose them: through the app's one verification view model.
class VerificationSteps : public IVerificationSteps
{
public:
    void chooseBankStep() override
    {
        if (VerificationViewModel* vm = verification()) {
            vm->updateOptionIndex(kBankStep);
            vm->updateScreenType(VerificationScreenType::bank);
        }
    }
    void chooseBankOption() override
    {
        if (VerificationViewModel* vm = verification())
            vm->updateOptionIndex(kBankStep);
    }

private:
    // Shared by both choose methods, so it must stay in step with the option order in
    // `VerificationViewModel`.
    static constexpr int kBankStep = 3;
    static VerificationViewModel* verification()
    {
        ProviderList& list = ProviderList::instance();
        // Gives null when the view model is not declared, which turns both choose methods into
        // no-ops.
        return list.isDeclared<VerificationViewModel>() ? list.get<VerificationViewModel>() : nullptr;
    }
};

} // namespace

void registerVerificationFeature(ServiceLocator& locator)
{
    // The network manager is resolved inside the factory, so it must be registered by the time
    // that runs.
    locator.registerLazySingleton<IVerificationService>(
        [] { return std::make_shared<VerificationService>(DI::getI<INetworkManager>()); });
    locator.registerLazySingleton<IVerificationSteps>([] { return std::make_shared<VerificationSteps>(); });
    ProviderList& list = ProviderList::instance();
    // Home must be declared before this call, otherwise the verification view model is skipped. A
    // repeated call keeps the first declaration.
    if (!list.isDeclared<VerificationViewModel>() && list.isDeclared<HomeViewModel>())
        declareProxy<VerificationViewModel, HomeViewModel>(
            list, [](HomeViewModel& home) { return createVerification(home); },
            [](HomeViewModel& home, VerificationViewModel& vm) { vm.updateData(home.account().user()); });
    if (!list.isDeclared<MoreBarViewModel>())
        list.declare<MoreBarViewModel>([] {
            // `catalogue` and `translate` stay empty on purpose, which selects the registry's
            // store and the app's translations.
            MoreBarViewModel::Dependencies deps;
            deps.home = ProviderList::instance().get<HomeViewModel>();
            return new MoreBarViewModel(std::move(deps));
        });
}

} // namespace mirvex
