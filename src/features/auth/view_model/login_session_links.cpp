/*
 * Lets the session and one-time-code code reach the sign-in view model, which is looked up anew on
 * each call instead of being held. While LoginViewModel is not declared, the code owner is null,
 * loggedOut() is false and setLoggedOut() does nothing.
 */
#include "features/auth/view_model/login_session_links.h"

#include "core/providers/provider_list.h"
#include "features/auth/view_model/login_view_model.h"
#include "features/home/view_model/home_view_model.h"

#include <QPointer>

namespace mirvex {

namespace {

LoginViewModel* loginViewModel()
{
    ProviderList& list = ProviderList::instance();
    return list.isDeclared<LoginViewModel>() ? list.get<LoginViewModel>() : nullptr;
}

} // namespace

IOtpCodeOwner* LoginOtpOwnerResolver::owner(OtpDialogTypes type)
{
    if (type != OtpDialogTypes::login)
        return nullptr;
    return loginViewModel();
}

bool LoginSessionEndHandler::loggedOut() const
{
    const LoginViewModel* vm = loginViewModel();
    return vm && vm->loggedOut();
}

void LoginSessionEndHandler::setLoggedOut(bool value)
{
    if (LoginViewModel* vm = loginViewModel())
        vm->setLoggedOut(value);
}

QCoro::Task<void> LoginSessionEndHandler::resetSignedInState()
{
    if (LoginViewModel* vm = loginViewModel())
        vm->clearCredentials();
    // Fetched only after the credentials are emptied, so they go even when there is no home view
    // model to reset.
    QPointer<HomeViewModel> home = ProviderList::instance().get<HomeViewModel>();
    if (!home)
        co_return;
    home->loadDefaultScreen();
    auto deleting = home->logoutDataDelete();
    co_await std::move(deleting);
}

} // namespace mirvex
