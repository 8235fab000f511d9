#pragma once

#include <QString>

#include <optional>

namespace mirvex {

enum class ReportLevel { error, warning, info, debug };

// One error as the reporters receive it.
struct ReportMessage
{
    QString message;
    std::optional<QString> error;
    std::optional<QString> stackTrace;
    ReportLevel level = ReportLevel::error;
};

// An exception reporter. Two are registered: "CrashlyticsManager" (key ExceptionReportManager) and
// "Sentry" (key IExceptionReportManager).
class IExceptionReportManager
{
public:
    virtual ~IExceptionReportManager() = default;
    virtual void report(const ReportMessage& message) = 0;
    [[nodiscard]] virtual bool shouldReport() const = 0;
    virtual void enableReporting() = 0;
    virtual void disableReporting() = 0;
};

// The cloud crash reporter's own key type.
class ExceptionReportManager : public IExceptionReportManager
{
};

} // namespace mirvex
