#pragma once

#include "core/base/cancel_token.h"
#include "core/managers/di/di.h"
#include "core/managers/network/response_model.h"
#include "features/home/model/user_record.h"

#include <QCoro/QCoroTask>

namespace mirvex {

// The REST calls of the user's account settings and preferences. Feature view models reach it through the registry.
class ISettingsService
{
public:
    virtual ~ISettingsService() = default;
    // PUT /user/settings with the six groups the exchange keeps; the answer is the updated user.
    virtual QCoro::Task<ResponseModel<GetUserResponse>> updateSettings(Settings settings, CancelTokenPtr cancel) = 0;
    // POST /user/username with {"username"}.
    virtual QCoro::Task<ResponseModel<AnyModel>> updateUsername(QString username, CancelTokenPtr cancel) = 0;
};

} // namespace mirvex

MIRVEX_DI_NAME(mirvex::ISettingsService)
