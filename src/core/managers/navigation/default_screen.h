#pragma once

#include "core/managers/navigation/i_navigation_manager.h"

#include <QDateTime>

#include <optional>

namespace mirvex {

// The two stored facts the first screen depends on.
struct DefaultScreenFacts
{
    bool firstOpenStored = false;
    // The stored token response, when there is one with a token: its access expiry (nothing when it has none).
    bool hasToken = false;
    std::optional<QDateTime> accessExpiry;
};

// Home when the token is still good for more than a minute; otherwise the walkthrough on a first open, else login.
[[nodiscard]] ScreenConfig defaultScreen(const DefaultScreenFacts& facts);

} // namespace mirvex
