#pragma once

#include <QByteArray>

#include <optional>

namespace mirvex {

// The same PCM WAV file without its first `startMs` milliseconds; nothing when the data is not a PCM WAV file.
// QSoundEffect cannot seek, so a cue that starts into its file plays such a clip.
[[nodiscard]] std::optional<QByteArray> clipWavStart(const QByteArray& wav, int startMs);

} // namespace mirvex
