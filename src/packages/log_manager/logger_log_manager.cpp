/*
 * Connects a shared logger to the package's stream through a listener registered under this
 * manager's address.
 */
#include "packages/log_manager/logger_log_manager.h"

namespace mirvex::log_manager {

LoggerLogManager::LoggerLogManager(std::shared_ptr<Logger> logger)
    : m_logger(std::move(logger)), m_streamOutput(std::make_unique<CustomStreamOutput>())
{
    m_enabled = true;
    // Named with its class because virtual dispatch in a constructor would not reach a derived
    // override anyway.
    LoggerLogManager::enableLogging();
}

LoggerLogManager::~LoggerLogManager()
{
    // The listener uses this and the stream, so it must go before they do.
    m_loggerOutputWrapper.removeOutputListener(this);
}

void LoggerLogManager::enableLogging()
{
    m_enabled = true;
    m_loggerOutputWrapper.addOutputListener(this, [this](const OutputEvent& e) { m_streamOutput->output(e); });
}

void LoggerLogManager::disableLogging()
{
    m_loggerOutputWrapper.removeOutputListener(this);
    m_enabled = false;
}

} // namespace mirvex::log_manager
