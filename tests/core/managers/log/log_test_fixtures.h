/*
 * Test doubles for logging: an output, a log manager and two reporters that store what they
 * receive in public vectors, in order of arrival. They do not filter or forward anything, so a
 * test reads the vectors afterwards, and clears them itself when it wants later entries alone.
 */
#pragma once

#include "core/managers/log/custom_stream_output.h"
#include "core/managers/log/i_log_manager.h"
#include "core/managers/log/log_output.h"
#include "packages/exception_report_manager/exception_report_manager.h"
#include "packages/exception_report_manager/i_exception_report_manager.h"

#include <QStringList>

#include <memory>
#include <vector>

namespace mirvex::test {

// Keeps every printed event.
class CapturingOutput : public LogOutput
{
public:
    void output(const OutputEvent& event) override { events.push_back(event); }
    // Joins the lines of all events with newlines, so a boundary between events looks like one
    // between lines.
    [[nodiscard]] QString text() const
    {
        QStringList all;
        for (const auto& e : events)
            all << e.lines;
        return all.join(QLatin1Char('\n'));
    }
    std::vector<OutputEvent> events;
};

// Records the calls it receives.
class RecordingLogManager : public ILogManager
{
public:
    // Debug and info entries leave error and stackTrace unset, which differs from an empty string
    // passed to lError.
    struct Call
    {
        QString level;
        QString message;
        std::optional<QString> error;
        std::optional<QString> stackTrace;
        bool reportError = true;
    };
    void lDebug(const QString& m) override { calls.push_back({QStringLiteral("debug"), m, {}, {}, false}); }
    void lInfo(const QString& m) override { calls.push_back({QStringLiteral("info"), m, {}, {}, false}); }
    void lError(const QString& m, const std::optional<QString>& e, const std::optional<QString>& s, bool r) override
    {
        calls.push_back({QStringLiteral("error"), m, e, s, r});
    }
    // Runs start at once on this object and returns its result, or 0 when start is empty. The
    // options are ignored.
    int setUp(const StartFunction& start, const BaseLogOptions&) override { return start ? start(*this) : 0; }
    // Points at a member, so it is valid only as long as this object and must not be deleted.
    CustomStreamOutput* logStream() override { return &stream; }
    // Matches the whole message exactly and ignores the level.
    [[nodiscard]] int count(const QString& message) const
    {
        int n = 0;
        for (const auto& c : calls)
            n += c.message == message ? 1 : 0;
        return n;
    }
    std::vector<Call> calls;
    CustomStreamOutput stream;
};

// Reporters that only count what reaches them.
class CountingSentry : public IExceptionReportManager
{
public:
    CountingSentry() : IExceptionReportManager(nullptr) {}
    QCoro::Task<> report(BaseLogMessage message) override
    {
        received.push_back(message);
        co_return;
    }
    std::vector<BaseLogMessage> received;
};

// Answers true to each report, so callers see the success path.
class CountingCrashReporter : public ExceptionReportManager
{
public:
    CountingCrashReporter() : ExceptionReportManager(nullptr) {}
    QCoro::Task<bool> report(log_manager::BaseLogMessageModel message) override
    {
        received.push_back(message);
        co_return true;
    }
    std::vector<log_manager::BaseLogMessageModel> received;
};

} // namespace mirvex::test
