#pragma once

#include <QUrl>

namespace mirvex {

// The device side of the audio cues: plays one sound file; a new sound replaces the one playing.
class ISoundOutput
{
public:
    virtual ~ISoundOutput() = default;
    virtual void play(const QUrl& file, float volume) = 0;
};

} // namespace mirvex
