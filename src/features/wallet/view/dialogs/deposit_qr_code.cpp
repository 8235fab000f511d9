/*
 * Draws a QR code from a module image that is encoded when the text changes and then kept, so a
 * repaint or a colour change only fills squares.
 */
#include "features/wallet/view/dialogs/deposit_qr_code.h"

#include "features/security/view/qr_code_item.h"

#include <QPainter>

namespace mirvex {

DepositQrCode::DepositQrCode(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(false);
    // setText ignores an unchanged text, so the initial one is encoded here.
    m_modules = QrCodeItem::encode(m_text);
}

void DepositQrCode::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    m_modules = QrCodeItem::encode(text);
    Q_EMIT textChanged();
    update();
}

void DepositQrCode::setColor(const QColor& color)
{
    if (color == m_color)
        return;
    m_color = color;
    Q_EMIT colorChanged();
    update();
}

void DepositQrCode::paint(QPainter* painter)
{
    // Also keeps the division below from a zero width.
    if (m_modules.isNull() || m_modules.width() == 0)
        return;
    const qreal side = qMin(width(), height());
    // A side of 200 with 25 modules gives 8 each; the size may be fractional, and a non-square
    // item keeps its spare room at the right or bottom.
    const qreal module = side / m_modules.width();
    painter->setPen(Qt::NoPen);
    painter->setBrush(m_color);
    for (int y = 0; y < m_modules.height(); ++y) {
        for (int x = 0; x < m_modules.width(); ++x) {
            // The encoder draws dark modules on a light ground.
            if (qGray(m_modules.pixel(x, y)) < 128)
                painter->drawRect(QRectF(x * module, y * module, module, module));
        }
    }
}

} // namespace mirvex
