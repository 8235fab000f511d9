/*
 * Passes events in development builds, as decided by NDEBUG or an override.
 */
#include "core/managers/log/log_filter.h"

namespace mirvex {

std::optional<bool>& DevelopmentFilter::overrideRef()
{
    static std::optional<bool> value;
    return value;
}

bool DevelopmentFilter::isDevelopmentBuild()
{
    // An override wins over the build mode: false makes a debug build drop its events.
    if (overrideRef())
        return *overrideRef();
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

void DevelopmentFilter::overrideDevelopmentBuild(std::optional<bool> development)
{
    overrideRef() = development;
}

bool DevelopmentFilter::shouldLog(const LogEvent& event) const
{
    // Level off is rejected even in development.
    return isDevelopmentBuild() && event.level != LogLevel::off;
}

} // namespace mirvex
