#include "core/managers/audio/i_sound_output.h"

#include <QSoundEffect>

#include <memory>

namespace mirvex {

namespace {

// Qt Multimedia's sound effect, made at the first sound.
class QtSoundOutput : public ISoundOutput
{
public:
    void play(const QUrl& file, float volume) override
    {
        if (!m_effect)
            m_effect = std::make_unique<QSoundEffect>();
        m_effect->stop();
        m_effect->setSource(file);
        m_effect->setVolume(volume);
        m_effect->play();
    }

private:
    std::unique_ptr<QSoundEffect> m_effect;
};

} // namespace

} // namespace mirvex

// The caller owns the output.
extern "C" Q_DECL_EXPORT mirvex::ISoundOutput* mirvex_sound_output()
{
    return new mirvex::QtSoundOutput;
}
