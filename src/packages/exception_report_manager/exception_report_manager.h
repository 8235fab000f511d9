#pragma once

#include "core/managers/di/di.h"
#include "packages/log_manager/base_log_message_model.h"
#include "packages/log_manager/log_manager.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPair>

#include <memory>
#include <optional>

namespace mirvex {

// The in-house package's reporter base: reports warnings and errors of its own log manager's stream,
// at most `maxReports` until reports pause for more than 60 s.
class ExceptionReportManager : public std::enable_shared_from_this<ExceptionReportManager>
{
public:
    using ReportData = QList<QPair<QString, std::optional<QString>>>;

    explicit ExceptionReportManager(std::shared_ptr<log_manager::LogManager> logManager, int maxReports = 1000);
    virtual ~ExceptionReportManager();
    ExceptionReportManager(const ExceptionReportManager&) = delete;
    ExceptionReportManager& operator=(const ExceptionReportManager&) = delete;

    virtual QCoro::Task<> enableReporting();
    virtual QCoro::Task<> disableReporting();
    // True while collection is enabled and there is an error.
    [[nodiscard]] virtual bool shouldReport(const std::optional<QString>& error) const;
    [[nodiscard]] virtual bool enabledReporting() const { return isSubscribed(); }
    // True when the report was handed on.
    virtual QCoro::Task<bool> report(log_manager::BaseLogMessageModel message) = 0;

    [[nodiscard]] bool isSubscribed() const { return m_subscription != nullptr; }
    [[nodiscard]] int reportCount() const { return m_reportCount; }
    [[nodiscard]] int maxReports() const { return m_maxReports; }
    [[nodiscard]] const std::optional<QDateTime>& lastReportTime() const { return m_lastReportTime; }

    // error, stackTrace, logLevel, message: in this order.
    [[nodiscard]] static ReportData prepareReportData(const log_manager::BaseLogMessageModel& message);
    // "{error: …, stackTrace: null, logLevel: …, message: …}"
    [[nodiscard]] static QString reportDataText(const ReportData& data);

protected:
    // Resets the count after a pause of more than 60 s; true when the limit is reached.
    [[nodiscard]] bool isRateLimited();
    void updateReportCount();

    std::shared_ptr<log_manager::LogManager> m_logManager;
    std::unique_ptr<QObject> m_subscription;
    int m_maxReports;
    int m_reportCount = 0;
    std::optional<QDateTime> m_lastReportTime;
};

} // namespace mirvex

MIRVEX_DI_NAME(mirvex::ExceptionReportManager)
