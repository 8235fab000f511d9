#include "custom_log_interceptor.h"

#include "core/managers/log/i_log_manager.h"

namespace mirvex {

CustomLogInterceptor::CustomLogInterceptor(std::shared_ptr<ILogManager> logManager, int dataLimit)
    : m_logManager(std::move(logManager)), m_dataLimit(dataLimit)
{}

} // namespace mirvex
