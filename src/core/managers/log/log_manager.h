#pragma once

#include "core/managers/log/custom_stream_output.h"
#include "core/managers/log/i_log_manager.h"
#include "core/managers/log/logger.h"

#include <memory>

namespace mirvex {

// The application's log manager on one logger. Errors go to both registered reporters in any case
// (unless the call turns reporting off); lines are printed only while enabled.
class LogManager : public ILogManager
{
public:
    explicit LogManager(std::shared_ptr<Logger> logger);
    ~LogManager() override;
    LogManager(const LogManager&) = delete;
    LogManager& operator=(const LogManager&) = delete;

    void lDebug(const QString& message) override;
    void lInfo(const QString& message) override;
    void lError(const QString& message, const std::optional<QString>& error = std::nullopt,
                const std::optional<QString>& stackTrace = std::nullopt, bool reportError = true) override;

    void enableLogging() override;
    void disableLogging() override;
    int setUp(const StartFunction& start, const BaseLogOptions& options) override;
    [[nodiscard]] CustomStreamOutput* logStream() override { return m_streamOutput.get(); }

    // Installs the process-wide hooks that turn uncaught QML errors and uncaught exceptions into error lines.
    void setFrameworkErrorHandlers();

    [[nodiscard]] const std::shared_ptr<Logger>& logger() const { return m_logger; }

private:
    void outputListener(const OutputEvent& event);

    std::shared_ptr<Logger> m_logger;
    std::unique_ptr<CustomStreamOutput> m_streamOutput;
};

} // namespace mirvex
