#pragma once

#include "core/managers/di/di.h"
#include "core/managers/network/response_model.h"
#include "features/summary/model/chart_records.h"

#include <QString>

#include <chrono>
#include <optional>

#include <QCoro/QCoroTask>

namespace mirvex {

// The REST calls of the markets summary and asset overview. Feature view models reach it through the registry.
class ISummaryService
{
public:
    virtual ~ISummaryService() = default;
    // GET "/charts" without the token: candles of every pair from now minus durationAgo (24 h when none) to now,
    // at the resolution ("1h" when none).
    virtual QCoro::Task<ResponseModel<GetChartsResponse>> getCharts(std::optional<std::chrono::seconds> durationAgo,
                                                                    std::optional<QString> resolution) = 0;
};

} // namespace mirvex

MIRVEX_DI_NAME(mirvex::ISummaryService)
