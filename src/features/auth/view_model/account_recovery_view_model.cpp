/*
 * Supplies the password-reset parts of the e-mail request flow: the base class decides when to
 * build, send and reset, and this class holds the request those steps work on.
 */
#include "features/auth/view_model/account_recovery_view_model.h"

#include "features/auth/service/i_auth_service.h"

namespace mirvex {

AccountRecoveryViewModel::AccountRecoveryViewModel(QObject* parent) : EmailRequestViewModel(parent) {}

void AccountRecoveryViewModel::setRequest(RecoverAccountRequest request)
{
    // Compared before the move overwrites the old request, and signalled after it, so listeners
    // read the new address.
    const bool emailChanges = request.email != m_requestModel.email;
    m_requestModel = std::move(request);
    if (emailChanges)
        Q_EMIT emailChanged();
}

void AccountRecoveryViewModel::buildRequest(const QString& email)
{
    setRequest(RecoverAccountRequest{email, QString::fromLatin1(AuthPlaceholders::recoveryCaptcha)});
}

void AccountRecoveryViewModel::resetRequest()
{
    setRequest(RecoverAccountRequest{});
}

QCoro::Task<std::optional<QString>> AccountRecoveryViewModel::send(std::shared_ptr<IAuthService> service)
{
    // The service takes the request by value, so a reset while waiting does not alter it.
    auto pending = service->recoverAccount(m_requestModel);
    const ResponseModel<MessageResponse> response = co_await std::move(pending);
    co_return authErrorText(response);
}

} // namespace mirvex
