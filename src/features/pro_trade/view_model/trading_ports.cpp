/*
 * Plays cues through the audio manager's singleton; the coroutine never suspends, so its task
 * completes with that call.
 */
#include "features/pro_trade/view_model/trading_ports.h"

#include "core/managers/audio/audio_manager.h"

namespace mirvex {

QCoro::Task<> AudioManagerCues::playAudioCue(AudioCuesItem cue, std::optional<AudioSwitches> audio)
{
    AudioManager::instance().playAudioCue(cue, audio);
    co_return;
}

} // namespace mirvex
