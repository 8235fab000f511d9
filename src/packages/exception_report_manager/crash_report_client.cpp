/*
 * Stores the collection flag, a running count and the newest record; recordError does not consult
 * the flag, so callers must.
 */
#include "packages/exception_report_manager/crash_report_client.h"

namespace mirvex {

QCoro::Task<> LocalCrashReportClient::setCollectionEnabled(bool enabled)
{
    m_enabled = enabled;
    co_return;
}

QCoro::Task<> LocalCrashReportClient::recordError(CrashRecord record)
{
    ++m_recorded;
    m_last = std::move(record);
    co_return;
}

} // namespace mirvex
