#pragma once

#include "packages/exception_report_manager/crash_report_client.h"
#include "packages/exception_report_manager/exception_report_manager.h"

namespace mirvex {

// The crash reporter ("CrashlyticsManager"): records non-fatal errors with the cloud platform's crash-report
// client, rate limited.
class FirebaseExceptionReportManager : public ExceptionReportManager
{
public:
    FirebaseExceptionReportManager(std::shared_ptr<ICrashReportClient> client,
                                   std::shared_ptr<log_manager::LogManager> logManager, int maxReports = 1000);

    // Subscribes, then switches collection on with the client.
    QCoro::Task<> enableReporting() override;
    [[nodiscard]] bool enabledReporting() const override;
    QCoro::Task<bool> report(log_manager::BaseLogMessageModel message) override;

private:
    std::shared_ptr<ICrashReportClient> m_client;
};

} // namespace mirvex
