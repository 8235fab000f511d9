#include "features/auth/view_model/request_email_view_model.h"

#include "features/auth/service/i_auth_service.h"

namespace mirvex {

RequestEmailViewModel::RequestEmailViewModel(QObject* parent) : EmailRequestViewModel(parent) {}

QCoro::Task<std::optional<QString>> RequestEmailViewModel::send(std::shared_ptr<IAuthService> service)
{
    // Only whether it worked matters; the answer's fields are not read.
    auto pending = service->resendCode(m_requestModel);
    const ResponseModel<ResendCodeResponse> response = co_await std::move(pending);
    co_return authErrorText(response);
}

} // namespace mirvex
