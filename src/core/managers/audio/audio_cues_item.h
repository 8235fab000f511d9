#pragma once

#include <QString>

#include <optional>
#include <utility>

namespace mirvex {

// The audio cues, each behind one switch of the user's audio settings.
enum class AudioCuesItem
{
    all, // the master switch; has no sound
    publicTrade,
    partialOrder,
    placedOrder,
    canceledOrder,
    fullyFilledOrder,
    orderbookClick,
    successfulQuickTrade
};

// The switches of the user's audio settings that the cues read; a missing value is "not set".
struct AudioSwitches
{
    std::optional<bool> publicTrade;
    std::optional<bool> orderCompleted;
    std::optional<bool> orderPartiallyCompleted;
    std::optional<bool> all;
    std::optional<bool> orderPlaced;
    std::optional<bool> orderCanceled;
    std::optional<bool> clickAmounts;
    std::optional<bool> quickTradeSuccess;
};

// The cue's sound file name without extension; nothing for `all`.
[[nodiscard]] std::optional<QString> audioCueFileName(AudioCuesItem cue);

struct AudioCuesItemHelpers
{
    // (the cue's own switch, nothing without settings; the master switch, true without settings or value)
    [[nodiscard]] static std::pair<std::optional<bool>, bool> isSoundOpen(AudioCuesItem cue,
                                                                          const std::optional<AudioSwitches>& audio);
};

} // namespace mirvex
