#include "features/auth/view_model/login_session_links.h"

#include "core/providers/provider_list.h"
#include "features/auth/view_model/login_view_model.h"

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
    co_return;
}

} // namespace mirvex
