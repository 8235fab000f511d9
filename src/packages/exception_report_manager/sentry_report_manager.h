#pragma once

#include "packages/exception_report_manager/i_exception_report_manager.h"
#include "packages/exception_report_manager/sentry_client.h"

#include <functional>

namespace mirvex {

// The error-tracking reporter ("Sentry"): sends to the DSN in SENTRY_DSN; without one it only logs.
class SentryReportManager : public IExceptionReportManager
{
public:
    using Settings = std::function<QString(const QString&)>;

    SentryReportManager(std::shared_ptr<ILogManager> logManager, Settings settings);
    ~SentryReportManager() override;

    // Builds the reporter and enables it.
    static QCoro::Task<std::shared_ptr<SentryReportManager>> create(std::shared_ptr<ILogManager> logManager,
                                                                    Settings settings);

    QCoro::Task<> enableReporting() override;
    QCoro::Task<> disableReporting() override;
    QCoro::Task<> report(BaseLogMessage message) override;

    [[nodiscard]] SentryClient& client() { return *m_client; }

private:
    Settings m_settings;
    std::unique_ptr<SentryClient> m_client;
};

} // namespace mirvex
