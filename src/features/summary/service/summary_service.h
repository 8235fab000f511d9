#pragma once

#include "features/summary/service/i_summary_service.h"

#include <QThread>

#include <atomic>
#include <memory>

namespace mirvex {

class INetworkManager;

// The summary's charts on the HTTP layer; holds no state.
class SummaryService : public ISummaryService
{
public:
    explicit SummaryService(std::shared_ptr<INetworkManager> network);

    QCoro::Task<ResponseModel<GetChartsResponse>> getCharts(std::optional<std::chrono::seconds> durationAgo,
                                                            std::optional<QString> resolution) override;

    // The records and their index from a received answer; runs on a worker (a full answer is 1-2 MB).
    [[nodiscard]] static ResponseModel<GetChartsResponse> decode(const HttpAnswer& answer);
    // Where the last answer was decoded (tests tell the UI loop from a worker by it).
    [[nodiscard]] QThread* lastDecodeThread() const { return m_lastDecodeThread->load(); }

private:
    std::shared_ptr<INetworkManager> m_network;
    std::shared_ptr<std::atomic<QThread*>> m_lastDecodeThread = std::make_shared<std::atomic<QThread*>>(nullptr);
};

} // namespace mirvex
