/*
 * Cuts the start off a PCM WAV file held in memory by walking its chunks: the format chunk
 * supplies the byte rate and block size, and the data chunk is then shortened and both length
 * fields rewritten. The format chunk must come before the data.
 */
#include "core/managers/audio/wav_clip.h"

#include <QtEndian>

namespace mirvex {

namespace {

// The caller must make sure that four bytes exist at the offset; nothing is checked here.
quint32 u32(const QByteArray& b, qsizetype at)
{
    return qFromLittleEndian<quint32>(b.constData() + at);
}

quint16 u16(const QByteArray& b, qsizetype at)
{
    return qFromLittleEndian<quint16>(b.constData() + at);
}

void putU32(QByteArray& b, qsizetype at, quint32 v)
{
    qToLittleEndian<quint32>(v, b.data() + at);
}

} // namespace

std::optional<QByteArray> clipWavStart(const QByteArray& wav, int startMs)
{
    if (wav.size() < 12 || !wav.startsWith("RIFF") || wav.mid(8, 4) != "WAVE" || startMs < 0)
        return std::nullopt;
    quint32 byteRate = 0;
    quint16 blockAlign = 0;
    bool pcm = false;
    qsizetype at = 12;
    while (at + 8 <= wav.size()) {
        const QByteArray id = wav.mid(at, 4);
        const quint32 size = u32(wav, at + 4);
        const qsizetype body = at + 8;
        if (id == "fmt " && size >= 16 && body + 16 <= wav.size()) {
            pcm = u16(wav, body) == 1;
            byteRate = u32(wav, body + 8);
            blockAlign = u16(wav, body + 12);
        } else if (id == "data") {
            if (!pcm || byteRate == 0 || blockAlign == 0)
                return std::nullopt;
            const qsizetype available = std::min<qsizetype>(size, wav.size() - body);
            // The 64-bit product cannot wrap for long offsets. At 22050 bytes per second, 300 ms
            // gives 6615 bytes, and a block size of 2 lowers that to 6614, so the clip starts on a
            // whole sample frame.
            qsizetype skip = static_cast<qsizetype>(static_cast<qint64>(byteRate) * startMs / 1000);
            skip -= skip % blockAlign;
            // An offset past the end leaves a valid file with no samples.
            skip = std::min(skip, available);
            const qsizetype kept = available - skip;
            // The headers before the samples are copied unchanged; chunks after the data are
            // dropped.
            QByteArray out = wav.left(body);
            out.append(wav.constData() + body + skip, kept);
            putU32(out, at + 4, static_cast<quint32>(kept));
            putU32(out, 4, static_cast<quint32>(out.size() - 8));
            return out;
        }
        // Chunks are padded to even lengths: a 5-byte body at 20 puts the next chunk at 26.
        at = body + size + (size % 2);
    }
    return std::nullopt;
}

} // namespace mirvex
