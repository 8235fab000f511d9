#pragma once

#include <QImage>

#include <qrencode.h>

#include <algorithm>

namespace mirvex::test {

// `text` as a black-on-white QR code with a quiet border, six pixels a module; null when it cannot be encoded.
inline QImage qrImage(const QByteArray& text)
{
    QRcode* code = QRcode_encodeString8bit(text.constData(), 0, QR_ECLEVEL_M);
    if (!code)
        return {};
    const int border = 4;
    const int scale = 6;
    const int side = (code->width + 2 * border) * scale;
    QImage image(side, side, QImage::Format_Grayscale8);
    image.fill(255);
    for (int y = 0; y < code->width; ++y) {
        for (int x = 0; x < code->width; ++x) {
            if (!(code->data[y * code->width + x] & 1))
                continue;
            for (int dy = 0; dy < scale; ++dy) {
                uchar* row = image.scanLine((y + border) * scale + dy);
                std::fill_n(row + (x + border) * scale, scale, uchar(0));
            }
        }
    }
    QRcode_free(code);
    return image;
}

} // namespace mirvex::test
