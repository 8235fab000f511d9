#pragma once

#include <QImage>
#include <QList>
#include <QMetaObject>
#include <QString>

#include <functional>
#include <optional>

class QObject;

namespace mirvex {

// The scanner page's camera and QR decoder. Their libraries (Qt Multimedia, with the sound server and codec
// libraries it needs, and zxing-cpp) serve that page alone, so they sit in a module loaded on its first use.
class ICameraScan
{
public:
    virtual ~ICameraScan() = default;
    [[nodiscard]] virtual bool hasCamera() const = 0;
    // Hands each frame `sink` (a QVideoSink) shows to `onImage` as a picture, while `wanted` says a frame is
    // wanted; the connection goes with `receiver`. An empty connection when `sink` is no video sink.
    virtual QMetaObject::Connection watchFrames(QObject* sink, QObject* receiver, std::function<bool()> wanted,
                                                std::function<void(const QImage&)> onImage) const = 0;
    // The text of each QR code in the picture; none for a code without text.
    [[nodiscard]] virtual QList<std::optional<QString>> decodeQr(const QImage& image) const = 0;
};

// The loaded module, or nullptr (its reason printed once) when it cannot be loaded: no camera, no code read.
[[nodiscard]] const ICameraScan* cameraScan();

} // namespace mirvex
