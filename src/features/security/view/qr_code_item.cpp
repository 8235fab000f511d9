/*
 * Encodes a text with libqrencode into a small greyscale image and paints it enlarged. The image
 * is built once per text change and cached, so a resize or repaint only scales it.
 */
#include "features/security/view/qr_code_item.h"

#include <QPainter>

#include <qrencode.h>

#include <memory>

namespace mirvex {

namespace {

constexpr int kQuietZone = 4;

} // namespace

QrCodeItem::QrCodeItem(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(false);
}

void QrCodeItem::setText(const QString& text)
{
    if (m_text == text)
        return;
    m_text = text;
    // Encoded before the signal, because valid also notifies through textChanged and is read from
    // this image.
    m_modules = encode(text);
    Q_EMIT textChanged();
    update();
}

QImage QrCodeItem::encode(const QString& text)
{
    if (text.isEmpty())
        return {};
    const QByteArray utf8 = text.toUtf8();
    // Version 0 lets the library choose the smallest symbol that fits; the unique_ptr frees the
    // code on each return path.
    std::unique_ptr<QRcode, decltype(&QRcode_free)> code(QRcode_encodeString8bit(utf8.constData(), 0, QR_ECLEVEL_M),
                                                         &QRcode_free);
    if (!code)
        return {};
    const int width = code->width;
    // The margin lies on both sides: a 21-module code gives 21 + 2 * 4 = 29 pixels.
    const int side = width + 2 * kQuietZone;
    QImage image(side, side, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    for (int y = 0; y < width; ++y) {
        uchar* line = image.scanLine(y + kQuietZone);
        for (int x = 0; x < width; ++x) {
            // Only the lowest bit of a module's byte means black.
            if (code->data[y * width + x] & 1)
                line[x + kQuietZone] = 0;
        }
    }
    return image;
}

void QrCodeItem::paint(QPainter* painter)
{
    // The largest centred square: a 200 by 100 item gives a side of 100 at x = 50, y = 0.
    const qreal side = std::min(width(), height());
    const QRectF target((width() - side) / 2, (height() - side) / 2, side, side);
    painter->fillRect(target, Qt::white);
    if (m_modules.isNull())
        return;
    // Nearest-neighbour scaling keeps the module edges hard for scanners.
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter->drawImage(target, m_modules);
}

} // namespace mirvex
