#pragma once

namespace mirvex {

// The result of the dependency set-up: milliseconds spent and whether it completed.
struct InitResult
{
    int msSpent = 0;
    bool isSucceed = false;
};

} // namespace mirvex
