#pragma once

#include "core/managers/di/di.h"
#include "core/managers/log/base_log_message.h"

#include <QCoro/QCoroTask>
#include <QObject>

#include <memory>
#include <optional>

namespace mirvex {

class ILogManager;

// The application's exception reporter. One is registered under the instance name "Sentry".
class IExceptionReportManager : public std::enable_shared_from_this<IExceptionReportManager>
{
public:
    explicit IExceptionReportManager(std::shared_ptr<ILogManager> logManager);
    virtual ~IExceptionReportManager();
    IExceptionReportManager(const IExceptionReportManager&) = delete;
    IExceptionReportManager& operator=(const IExceptionReportManager&) = delete;

    // Disables first, then subscribes to the log manager's stream: warnings and errors are reported.
    virtual QCoro::Task<> enableReporting();
    virtual QCoro::Task<> disableReporting();
    // True only while subscribed and when there is an error.
    [[nodiscard]] virtual bool shouldReport(const std::optional<QString>& error) const;
    virtual QCoro::Task<> report(BaseLogMessage message);

    [[nodiscard]] bool isSubscribed() const { return m_subscription != nullptr; }

protected:
    std::shared_ptr<ILogManager> m_logManager;
    // The receiver of the stream connection: deleting it cancels the subscription.
    std::unique_ptr<QObject> m_subscription;
};

} // namespace mirvex

MIRVEX_DI_NAME(mirvex::IExceptionReportManager)
