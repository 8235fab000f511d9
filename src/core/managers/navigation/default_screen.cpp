/*
 * Picks the first screen from facts the caller has gathered and the current time; it reads no
 * storage itself.
 */
#include "core/managers/navigation/default_screen.h"

#include "core/base/clock.h"

namespace mirvex {

ScreenConfig defaultScreen(const DefaultScreenFacts& facts)
{
    // A token without an expiry does not count as good, and one with exactly 60 seconds left is
    // already too old.
    if (facts.hasToken && facts.accessExpiry && *facts.accessExpiry > Clock::now().addSecs(60))
        return ScreenConfig::home();
    return facts.firstOpenStored ? ScreenConfig::login() : ScreenConfig::walkthrough();
}

} // namespace mirvex
