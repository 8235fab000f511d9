#pragma once

#include "core/managers/log/log_level.h"

namespace mirvex {

// Start options of the root log manager. The entry point passes level info, true, true, false.
struct BaseLogOptions
{
    LogLevel level = LogLevel::info;
    bool printTime = true;
    bool printEmojis = true;
    bool printColours = false;
};

} // namespace mirvex
