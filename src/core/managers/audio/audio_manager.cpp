/*
 * Plays each cue as two starts of the same sound: a silent one from the beginning, then an audible
 * one from a clip that begins a few hundred milliseconds in. AudioManager checks the switches,
 * builds the URL and schedules the second start, while SoundEffectPlayer turns a URL and an offset
 * into a file for the output. Clips are cut on demand, written to the cache directory and
 * remembered by URL and offset. Failures come back as false with a text, which the manager prints.
 */
#include "core/managers/audio/audio_manager.h"

#include "core/base/backend_library.h"
#include "core/base/clock.h"
#include "core/managers/audio/wav_clip.h"
#include "core/managers/di/di.h"
#include "core/managers/log/i_log_manager.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTimer>

#include <cstdio>

using namespace std::chrono_literals;

namespace mirvex {

namespace {

// The silent start wakes the audio output; the audible start follows this much later.
constexpr auto kWarmUp = 100ms;

// QFile reaches resources through a leading colon, not a URL, so qrc:/assets/sounds/a.wav becomes
// :/assets/sounds/a.wav.
QString localPath(const QUrl& url)
{
    if (url.scheme() == QLatin1String("qrc"))
        return QLatin1Char(':') + url.path();
    return url.toLocalFile();
}

} // namespace

SoundEffectPlayer::SoundEffectPlayer() = default;

SoundEffectPlayer::~SoundEffectPlayer() = default;

std::optional<QUrl> SoundEffectPlayer::clipFor(const QUrl& source, int startMs, QString* failure)
{
    // The offset belongs to the key because one sound cut at 300 ms and at 500 ms gives two clips;
    // the key is also hashed into the file name, so each gets its own file.
    const QString key = source.toString() + QLatin1Char('@') + QString::number(startMs);
    if (const auto it = m_clips.constFind(key); it != m_clips.constEnd())
        return *it;
    QFile file(localPath(source));
    if (!file.open(QIODevice::ReadOnly)) {
        *failure = QStringLiteral("Unable to load asset: ") + source.toString();
        return std::nullopt;
    }
    const std::optional<QByteArray> clip = clipWavStart(file.readAll(), startMs);
    if (!clip) {
        *failure = QStringLiteral("Not a PCM WAV file: ") + source.toString();
        return std::nullopt;
    }
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/sounds");
    QDir().mkpath(dir);
    const QString name = QString::fromLatin1(QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex());
    QFile out(dir + QLatin1Char('/') + name + QStringLiteral(".wav"));
    // A short write counts as a failure too, and the clip is remembered only after a full one, so
    // a later call tries again.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(*clip) != clip->size()) {
        *failure = QStringLiteral("Unable to write ") + out.fileName();
        return std::nullopt;
    }
    const QUrl url = QUrl::fromLocalFile(out.fileName());
    m_clips.insert(key, url);
    return url;
}

bool SoundEffectPlayer::play(const QUrl& source, double volume, int startMs, QString* failure)
{
    QUrl url = source;
    // Without an offset the source is played as it is, so checking that it exists is enough.
    if (startMs > 0) {
        const std::optional<QUrl> clip = clipFor(source, startMs, failure);
        if (!clip)
            return false;
        url = *clip;
    } else if (!QFile::exists(localPath(source))) {
        *failure = QStringLiteral("Unable to load asset: ") + source.toString();
        return false;
    }
    if (!m_output) {
        QString reason;
        // On failure m_output stays null, so the next sound tries to load it again.
        m_output.reset(BackendLibrary::make<ISoundOutput>("mirvex_sound_output", "mirvex_sound_output", &reason));
        if (!m_output) {
            *failure = QStringLiteral("Unable to start the sound output: ") + reason;
            return false;
        }
    }
    m_output->play(url, static_cast<float>(volume));
    return true;
}

AudioManager& AudioManager::instance()
{
    static AudioManager* manager = new AudioManager(std::make_unique<SoundEffectPlayer>());
    return *manager;
}

AudioManager::AudioManager(std::unique_ptr<IAudioCuePlayer> player, QObject* parent)
    : QObject(parent), m_player(std::move(player)), m_soundsBase(QStringLiteral("qrc:/assets/sounds/"))
{}

AudioManager::~AudioManager() = default;

QUrl AudioManager::soundUrl(const QString& fileName) const
{
    // resolved() replaces whatever follows the last slash of the base, so a base set without a
    // trailing slash would lose its last directory.
    return m_soundsBase.resolved(QUrl(fileName + QStringLiteral(".wav")));
}

void AudioManager::fail(const QString& text) const
{
    // Audio trouble goes to the console only; the caller never learns of it.
    std::fprintf(stderr, "%s\n", qPrintable(text));
}

void AudioManager::playAudioCue(AudioCuesItem cue, const std::optional<AudioSwitches>& audio)
{
    // A cue whose own switch is unset counts as off.
    const auto [own, all] = AudioCuesItemHelpers::isSoundOpen(cue, audio);
    if (!own.value_or(false) || !all)
        return;
    const std::optional<QString> name = audioCueFileName(cue);
    if (!name) {
        fail(QStringLiteral("Unable to load asset: the cue has no sound"));
        return;
    }
    const QUrl url = soundUrl(*name);
    QString failure;
    if (!m_player->play(url, 0.0, 0, &failure)) {
        fail(failure);
        return;
    }
    const int startMs = cue == AudioCuesItem::orderbookClick ? 500 : 300;
    // The timer is bound to this object, so destroying the manager during the warm-up drops the
    // second start. The URL and name are captured by value because the locals are gone by then.
    QTimer::singleShot(Clock::interval(kWarmUp), this, [this, url, startMs, fileName = *name] {
        QString error;
        if (!m_player->play(url, 1.0, startMs, &error)) {
            fail(error);
            return;
        }
        if (const auto log = DI::safeGetI<ILogManager>())
            log->lInfo(fileName + QStringLiteral(" played."));
    });
}

} // namespace mirvex
