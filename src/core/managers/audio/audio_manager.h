#pragma once

#include "core/managers/audio/audio_cues_item.h"
#include "core/managers/audio/i_sound_output.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

namespace mirvex {

// Starts one sound; replaces the sound that is playing. Returns false with a reason when it cannot.
class IAudioCuePlayer
{
public:
    virtual ~IAudioCuePlayer() = default;
    virtual bool play(const QUrl& source, double volume, int startMs, QString* failure) = 0;
};

// Plays through one sound output, loaded at the first sound. A machine without an audio device plays nothing and
// reports nothing.
class SoundEffectPlayer : public IAudioCuePlayer
{
public:
    SoundEffectPlayer();
    ~SoundEffectPlayer() override;
    bool play(const QUrl& source, double volume, int startMs, QString* failure) override;

private:
    // A local copy of the sound without its first startMs milliseconds.
    [[nodiscard]] std::optional<QUrl> clipFor(const QUrl& source, int startMs, QString* failure);

    std::unique_ptr<ISoundOutput> m_output;
    QHash<QString, QUrl> m_clips;
};

// The short sounds of trading events, played when the user's audio settings allow them.
class AudioManager : public QObject
{
    Q_OBJECT
public:
    // The process-wide instance with the one player, made at first use.
    static AudioManager& instance();

    explicit AudioManager(std::unique_ptr<IAudioCuePlayer> player, QObject* parent = nullptr);
    ~AudioManager() override;

    void playAudioCue(AudioCuesItem cue, const std::optional<AudioSwitches>& audio);

    // "qrc:/assets/sounds/" by default.
    void setSoundsBase(const QUrl& base) { m_soundsBase = base; }
    [[nodiscard]] QUrl soundUrl(const QString& fileName) const;

private:
    void fail(const QString& text) const;

    std::unique_ptr<IAudioCuePlayer> m_player;
    QUrl m_soundsBase;
};

} // namespace mirvex
