/*
 * Checks when an audio cue sounds, which file and start offset it uses, what reaches the log, and
 * how the start of a WAV clip is cut off. Most manager tests hand AudioManager a fake player that
 * writes accepted plays into a list held by the test, while a recording log manager registered in
 * the locator collects the messages. One test uses the real SoundEffectPlayer, and the last calls
 * clipWavStart directly on generated and shipped bytes. The locator and the clock's interval scale
 * are shared state, so init() sets them and cleanup() puts them back.
 */
#include "core/base/clock.h"
#include "core/managers/audio/audio_manager.h"
#include "core/managers/audio/wav_clip.h"
#include "core/managers/di/di.h"
#include "core/managers/log/log_test_fixtures.h"
#include "test_registry.h"

#include <QFile>
#include <QTest>
#include <QtEndian>

using namespace mirvex;

namespace {

// One accepted call to the player. The defaulted comparison covers all three fields, so a single
// QCOMPARE checks file, volume and offset together; the volumes used are exactly 0.0 and 1.0,
// which compare without rounding trouble.
struct Play
{
    QUrl url;
    double volume;
    int startMs;
    bool operator==(const Play&) const = default;
};

class FakePlayer : public IAudioCuePlayer
{
public:
    // The list is borrowed, not owned, and must outlive the player. The tests declare it before
    // the manager, so it is destroyed after it.
    explicit FakePlayer(QList<Play>* plays) : m_plays(plays) {}
    bool play(const QUrl& source, double volume, int startMs, QString* failure) override
    {
        // QFile wants ":/assets/x.wav" where the URL says "qrc:/assets/x.wav", so the colon is put
        // before the URL's path. A file that is not in the resources is refused and leaves no
        // entry in the list.
        if (!QFile::exists(QLatin1Char(':') + source.path())) {
            *failure = QStringLiteral("missing");
            return false;
        }
        *m_plays << Play{source, volume, startMs};
        return true;
    }

private:
    QList<Play>* m_plays;
};

// Builds a 16-bit PCM file with the plain 44-byte header, so expected sizes can be worked out by
// hand: 16000 mono samples give 32000 data bytes and 32044 in all.
QByteArray makeWav(int rate, int channels, int samples)
{
    QByteArray data(samples * channels * 2, '\x01');
    QByteArray out("RIFF");
    auto u32 = [](quint32 v) {
        QByteArray b(4, 0);
        qToLittleEndian(v, b.data());
        return b;
    };
    auto u16 = [](quint16 v) {
        QByteArray b(2, 0);
        qToLittleEndian(v, b.data());
        return b;
    };
    // The RIFF length is 36 plus the data because it leaves out the first 8 of the 44 header
    // bytes. One second takes rate * channels * 2 bytes and one frame channels * 2.
    out += u32(36 + data.size()) + "WAVE" + "fmt " + u32(16) + u16(1) + u16(channels) + u32(rate) +
           u32(rate * channels * 2) + u16(channels * 2) + u16(16) + "data" + u32(data.size()) + data;
    return out;
}

// Turns on the one switch named by the member pointer and leaves the rest unset, not off. That
// matters for the master switch, which silences a cue when it is off but not when it is unset.
AudioSwitches only(std::optional<bool> AudioSwitches::*member)
{
    AudioSwitches s;
    s.*member = true;
    return s;
}

} // namespace

class TestAudioManager : public QObject
{
    Q_OBJECT
    std::shared_ptr<test::RecordingLogManager> m_log;

private Q_SLOTS:
    void init()
    {
        DI::locator().reset();
        m_log = std::make_shared<test::RecordingLogManager>();
        DI::locator().registerInstance<ILogManager>(m_log);
        // Shrinks the clock's intervals to a hundredth, so the waits in these tests stay short.
        Clock::setIntervalScale(0.01);
    }
    void cleanup()
    {
        DI::locator().reset();
        Clock::setIntervalScale(1.0);
    }

    void switches_data()
    {
        QTest::addColumn<bool>("hasSettings");
        QTest::addColumn<int>("own"); // -1 unset, 0 off, 1 on
        QTest::addColumn<int>("all"); // -1 unset, 0 off, 1 on
        QTest::addColumn<bool>("plays");
        QTest::newRow("no settings") << false << -1 << -1 << false;
        QTest::newRow("cue on, all unset") << true << 1 << -1 << true;
        QTest::newRow("cue on, all on") << true << 1 << 1 << true;
        // The master switch can only veto: off silences a cue that is on, but on does not rescue a
        // cue that is off or unset, as the next two rows show.
        QTest::newRow("cue on, all off") << true << 1 << 0 << false;
        QTest::newRow("cue off") << true << 0 << 1 << false;
        QTest::newRow("cue unset") << true << -1 << 1 << false;
    }
    void switches()
    {
        QFETCH(bool, hasSettings);
        QFETCH(int, own);
        QFETCH(int, all);
        QFETCH(bool, plays);
        std::optional<AudioSwitches> audio;
        if (hasSettings) {
            audio = AudioSwitches{};
            // A value of -1 leaves the optional empty, which is a different case from storing
            // false.
            if (own >= 0)
                audio->orderPlaced = own == 1;
            if (all >= 0)
                audio->all = all == 1;
        }
        QList<Play> played;
        AudioManager manager(std::make_unique<FakePlayer>(&played));
        manager.playAudioCue(AudioCuesItem::placedOrder, audio);
        if (!plays) {
            // Lets queued work run first, so that a play or message arriving late would still be
            // caught by the two checks below.
            QCoreApplication::processEvents();
            QVERIFY(played.isEmpty());
            QVERIFY(m_log->calls.empty());
            return;
        }
        const QUrl url(QStringLiteral("qrc:/assets/sounds/limit_order_placed.wav"));
        // The first play is silent, starts at 0 and has to happen within playAudioCue itself. The
        // audible one follows later at full volume from 300 ms, which is why only that one is
        // waited for.
        QCOMPARE(played, (QList<Play>{{url, 0.0, 0}}));
        QTRY_COMPARE(played.size(), 2);
        QCOMPARE(played.last(), (Play{url, 1.0, 300}));
        // The two plays make one cue, so the log gets a single message.
        QTRY_COMPARE(m_log->count(QStringLiteral("limit_order_placed played.")), 1);
    }

    void cueSwitchAndOffsets_data()
    {
        QTest::addColumn<int>("cue");
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("startMs");
        QTest::newRow("public trade") << int(AudioCuesItem::publicTrade) << "public_sale" << 300;
        QTest::newRow("partial") << int(AudioCuesItem::partialOrder) << "part-fill" << 300;
        QTest::newRow("canceled") << int(AudioCuesItem::canceledOrder) << "cancel_order" << 300;
        QTest::newRow("filled") << int(AudioCuesItem::fullyFilledOrder) << "order_hit" << 300;
        // This cue starts 500 ms into its file, where the others in the table start at 300 ms.
        QTest::newRow("order book click") << int(AudioCuesItem::orderbookClick) << "orderbook_click" << 500;
        QTest::newRow("quick trade") << int(AudioCuesItem::successfulQuickTrade) << "quick-trade-complete" << 300;
    }
    void cueSwitchAndOffsets()
    {
        QFETCH(int, cue);
        QFETCH(QString, file);
        QFETCH(int, startMs);
        // Each cue reads its own switch only.
        const AudioSwitches on{true, true, true, std::nullopt, true, true, true, true};
        AudioSwitches onlyOthers = on;
        QList<Play> played;
        AudioManager manager(std::make_unique<FakePlayer>(&played));
        manager.playAudioCue(AudioCuesItem(cue), on);
        QTRY_COMPARE(played.size(), 2);
        QCOMPARE(played.last(), (Play{QUrl("qrc:/assets/sounds/" + file + ".wav"), 1.0, startMs}));
        QVERIFY(QFile::exists(":/assets/sounds/" + file + ".wav"));

        const auto [own, all] = AudioCuesItemHelpers::isSoundOpen(AudioCuesItem(cue), onlyOthers);
        QCOMPARE(own, std::optional<bool>(true));
        QVERIFY(all);
    }

    void failuresArePrintedNotLogged()
    {
        QList<Play> played;
        AudioManager manager(std::make_unique<FakePlayer>(&played));
        // The master cue has no sound.
        manager.playAudioCue(AudioCuesItem::all, only(&AudioSwitches::all));
        // Points the manager at a folder that does not exist, so the fake player refuses the cue
        // and fills in the failure text.
        manager.setSoundsBase(QUrl(QStringLiteral("qrc:/nowhere/")));
        manager.playAudioCue(AudioCuesItem::placedOrder, only(&AudioSwitches::orderPlaced));
        QCoreApplication::processEvents();
        QVERIFY(played.isEmpty());
        // Neither the cue without a sound nor the missing file may reach the log manager.
        QVERIFY(m_log->calls.empty());
    }

    void withoutAudioDeviceNothingFails()
    {
        // The real player on this machine (no sound card in CI): no exception, no log error.
        AudioManager manager(std::make_unique<SoundEffectPlayer>());
        manager.playAudioCue(AudioCuesItem::orderbookClick, only(&AudioSwitches::clickAmounts));
        QTRY_COMPARE(m_log->count(QStringLiteral("orderbook_click played.")), 1);
        // The same cue again through the same manager: it must be reported a second time, not just
        // on first use.
        manager.playAudioCue(AudioCuesItem::orderbookClick, only(&AudioSwitches::clickAmounts));
        QTRY_COMPARE(m_log->count(QStringLiteral("orderbook_click played.")), 2);
        for (const auto& c : m_log->calls)
            QCOMPARE(c.level, QStringLiteral("info"));

        SoundEffectPlayer player;
        QString failure;
        // A file that is missing is a real failure, unlike a missing device: play() returns false
        // and says why.
        QVERIFY(!player.play(QUrl(QStringLiteral("qrc:/assets/sounds/none.wav")), 1.0, 300, &failure));
        QVERIFY(!failure.isEmpty());
    }

    void clipsWavStart()
    {
        // At 16000 Hz, 300 ms are 4800 samples, or 9600 of the 32000 data bytes.
        const QByteArray wav = makeWav(16000, 1, 16000); // one second
        const auto clip = clipWavStart(wav, 300);
        QVERIFY(clip);
        QCOMPARE(clip->size(), wav.size() - 9600);
        // Both length fields must shrink with the data: the one at offset 40 holds the data bytes
        // left, the one at offset 4 the whole file less its first 8 bytes.
        QCOMPARE(qFromLittleEndian<quint32>(clip->constData() + 40), quint32(32000 - 9600));
        QCOMPARE(qFromLittleEndian<quint32>(clip->constData() + 4), quint32(clip->size() - 8));
        // Stereo keeps whole frames; beyond the end leaves no data.
        QCOMPARE(clipWavStart(makeWav(44100, 2, 44100), 500)->size(), 44 + 4 * 44100 - 4 * 22050);
        // Cutting 5000 ms from a one-second clip leaves the bare 44-byte header, not a negative
        // length or an empty result.
        QCOMPARE(clipWavStart(wav, 5000)->size(), 44);
        // Bytes that are not a RIFF file give no clip at all.
        QVERIFY(!clipWavStart(QByteArray("ID3\x04 not a wav"), 300));
        QFile shipped(QStringLiteral(":/assets/sounds/orderbook_click.wav"));
        QVERIFY(shipped.open(QIODevice::ReadOnly));
        // Makes sure a shipped file's own header can be read too, with the 500 ms offset its cue
        // uses.
        QVERIFY(clipWavStart(shipped.readAll(), 500));
    }
};

MIRVEX_TEST(TestAudioManager)
#include "tst_audio_manager.moc"
