#pragma once

#include "core/base/base_model.h"
#include "core/managers/di/di.h"
#include "core/managers/network/response_model.h"
#include "product/theme/kit/kits_response.h"

#include <QCoro/QCoroTask>

namespace mirvex {

// The start-up calls: the exchange's kit, the plug-in list of the edition's plug-in host, and the health check.
class ISplashService
{
public:
    virtual ~ISplashService() = default;

    // GET "/kit": no session, no error dialog or screen.
    virtual QCoro::Task<ResponseModel<KitsResponse>> getKits() = 0;
    // GET "/plugins" on the plug-in host: no session, no error screen (so nothing is shown).
    virtual QCoro::Task<ResponseModel<AnyModel>> getPlugins() = 0;
    // GET "/health": no session, the usual error presentation.
    virtual QCoro::Task<ResponseModel<AnyModel>> getHealth() = 0;
};

} // namespace mirvex

MIRVEX_DI_NAME(mirvex::ISplashService)
