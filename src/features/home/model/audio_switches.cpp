/*
 * Copies the eight audio flags of the user's settings one by one, so a flag added to both records
 * must also be copied here; missing audio settings give no value, not default switches.
 */
#include "features/home/model/audio_switches.h"

namespace mirvex {

std::optional<AudioSwitches> audioSwitches(const std::optional<Settings>& settings)
{
    if (!settings || !settings->audio)
        return std::nullopt;
    const Audio& a = *settings->audio;
    AudioSwitches s;
    s.publicTrade = a.publicTrade;
    s.orderCompleted = a.orderCompleted;
    s.orderPartiallyCompleted = a.orderPartiallyCompleted;
    s.all = a.all;
    s.orderPlaced = a.orderPlaced;
    s.orderCanceled = a.orderCanceled;
    s.clickAmounts = a.clickAmounts;
    s.quickTradeSuccess = a.quickTradeSuccess;
    return s;
}

} // namespace mirvex
