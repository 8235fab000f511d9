/*
 * Answers questions about the signed-in user from the account store, and changes the two-factor
 * flag through the home view model or, when none is declared, in the store itself.
 */
#include "features/security/service/home_account_info.h"

#include "core/providers/provider_list.h"
#include "features/home/store/account_store.h"
#include "features/home/view_model/home_view_model.h"

namespace mirvex {

HomeAccountInfo::HomeAccountInfo(std::shared_ptr<AccountStore> account) : m_account(std::move(account)) {}

QString HomeAccountInfo::email() const
{
    const auto& user = m_account->user();
    return user && user->email ? *user->email : QString();
}

bool HomeAccountInfo::otpEnabled() const
{
    // No user and a flag that is not known both count as off.
    const auto& user = m_account->user();
    return user && user->otpEnabled.value_or(false);
}

void HomeAccountInfo::setOtpEnabled(bool enabled)
{
    ProviderList& list = ProviderList::instance();
    if (list.isDeclared<HomeViewModel>()) {
        list.get<HomeViewModel>()->setOtp(enabled);
        return;
    }
    // Changes a copy and hands it back through setUser. With no user stored, this stores a record
    // that holds only the flag.
    GetUserResponse user = m_account->user().value_or(GetUserResponse{});
    user.otpEnabled = enabled;
    m_account->setUser(std::move(user));
}

} // namespace mirvex
