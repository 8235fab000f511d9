#include "features/wallet/model/i_camera_scan.h"

#include <QCameraDevice>
#include <QMediaDevices>
#include <QVideoFrame>
#include <QVideoSink>

// Result texts as UTF-8.
#define ZX_USE_UTF8
#include <ZXing/ReadBarcode.h>

namespace mirvex {

namespace {

// Qt Multimedia's camera list and video sink, zxing-cpp's QR reader.
class QtCameraScan : public ICameraScan
{
public:
    [[nodiscard]] bool hasCamera() const override { return !QMediaDevices::videoInputs().isEmpty(); }

    QMetaObject::Connection watchFrames(QObject* sink, QObject* receiver, std::function<bool()> wanted,
                                        std::function<void(const QImage&)> onImage) const override
    {
        auto* video = qobject_cast<QVideoSink*>(sink);
        if (!video)
            return {};
        return QObject::connect(video, &QVideoSink::videoFrameChanged, receiver,
                                [wanted = std::move(wanted), onImage = std::move(onImage)](const QVideoFrame& frame) {
                                    // The picture is made only for a frame that is wanted: the conversion is the cost.
                                    if (frame.isValid() && wanted())
                                        onImage(frame.toImage());
                                });
    }

    [[nodiscard]] QList<std::optional<QString>> decodeQr(const QImage& image) const override
    {
        QList<std::optional<QString>> out;
        if (image.isNull())
            return out;
        const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
        ZXing::DecodeHints hints;
        hints.setFormats(ZXing::BarcodeFormat::QRCode);
        const ZXing::ImageView view(gray.constBits(), gray.width(), gray.height(), ZXing::ImageFormat::Lum,
                                    static_cast<int>(gray.bytesPerLine()));
        for (const ZXing::Result& result : ZXing::ReadBarcodes(view, hints)) {
            if (!result.isValid())
                continue;
            const std::string text = result.text();
            if (text.empty())
                out.append(std::nullopt);
            else
                out.append(QString::fromStdString(text));
        }
        return out;
    }
};

} // namespace

} // namespace mirvex

// One instance for the process; the module is never unloaded.
extern "C" Q_DECL_EXPORT mirvex::ICameraScan* mirvex_camera_scan()
{
    static mirvex::QtCameraScan scan;
    return &scan;
}
