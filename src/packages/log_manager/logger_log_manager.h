#pragma once

#include "core/managers/log/logger.h"
#include "packages/log_manager/log_manager.h"
#include "packages/log_manager/log_stream_output.h"

#include <functional>
#include <memory>

namespace mirvex::log_manager {

// Registers and removes the package manager's listener with the logging library.
class LoggerOutputWrapperImpl
{
public:
    void addOutputListener(const void* owner, std::function<void(const OutputEvent&)> listener) const
    {
        Logger::addOutputListener(owner, std::move(listener));
    }
    void removeOutputListener(const void* owner) const { Logger::removeOutputListener(owner); }
};

// Held by the manager; nothing asks it anything yet.
class LoggerBuildModeImpl
{};

// The package's manager on a shared logger. Its calls do not test the enabled flag and never report.
class LoggerLogManager : public LogManager
{
public:
    explicit LoggerLogManager(std::shared_ptr<Logger> logger);
    ~LoggerLogManager() override;
    LoggerLogManager(const LoggerLogManager&) = delete;
    LoggerLogManager& operator=(const LoggerLogManager&) = delete;

    void lDebug(const QString& message) override { m_logger->d(message); }
    void lInfo(const QString& message) override { m_logger->i(message); }
    void lWarning(const QString& message) override { m_logger->w(message); }
    void lError(const QString& message) override { m_logger->e(message); }

    void enableLogging() override;
    void disableLogging() override;
    [[nodiscard]] CustomStreamOutput* logStream() override { return m_streamOutput.get(); }

private:
    std::shared_ptr<Logger> m_logger;
    LoggerOutputWrapperImpl m_loggerOutputWrapper;
    std::unique_ptr<CustomStreamOutput> m_streamOutput;
    LoggerBuildModeImpl m_buildMode;
};

} // namespace mirvex::log_manager
