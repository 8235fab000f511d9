#pragma once

#include "core/managers/audio/audio_cues_item.h"
#include "features/home/model/settings_record.h"

#include <optional>

namespace mirvex {

// The switches the audio cues read from the user's settings; none without audio settings.
[[nodiscard]] std::optional<AudioSwitches> audioSwitches(const std::optional<Settings>& settings);

} // namespace mirvex
