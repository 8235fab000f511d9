#pragma once

#include "core/managers/log/log_event.h"

#include <optional>

namespace mirvex {

// Decides whether an event is printed and handed to the output listeners.
class LogFilter
{
public:
    virtual ~LogFilter() = default;
    [[nodiscard]] virtual bool shouldLog(const LogEvent& event) const = 0;
};

// Lets events through only in development (non-NDEBUG) builds.
class DevelopmentFilter : public LogFilter
{
public:
    [[nodiscard]] bool shouldLog(const LogEvent& event) const override;

    [[nodiscard]] static bool isDevelopmentBuild();
    // Tests: act as a development (true) or release (false) build; nullopt restores the build's own mode.
    static void overrideDevelopmentBuild(std::optional<bool> development);

private:
    static std::optional<bool>& overrideRef();
};

} // namespace mirvex
