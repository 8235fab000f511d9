#include "features/quick_trade/view/components/quick_trade_mini_chart.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>

namespace mirvex {

QuickTradeMiniChart::QuickTradeMiniChart(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    connect(this, &QuickTradeMiniChart::colorsChanged, this, [this] { update(); });
}

QList<QColor> QuickTradeMiniChart::gradientColors(const QList<qreal>& prices, const QColor& buy, const QColor& sell,
                                                  const QColor& inactive, const std::function<double()>& random)
{
    const qreal reference = prices.isEmpty() ? 0 : prices.first();
    QList<QColor> out;
    for (const qreal price : prices)
        out.append(price > reference ? buy : price < reference ? sell : inactive);
    while (out.size() < 2) {
        const double r = random ? random() : QRandomGenerator::global()->generateDouble();
        QColor c = QColor::fromRgb(static_cast<QRgb>(static_cast<quint32>(r * 16777215.0)));
        c.setAlphaF(0.85f);
        out.append(c);
    }
    return out;
}

void QuickTradeMiniChart::setPoints(const QList<qreal>& points)
{
    if (points == m_points)
        return;
    m_points = points;
    Q_EMIT pointsChanged();
    update();
}

void QuickTradeMiniChart::setLineWidth(qreal width)
{
    if (qFuzzyCompare(width, m_lineWidth))
        return;
    m_lineWidth = width;
    Q_EMIT lineWidthChanged();
    update();
}

QStringList QuickTradeMiniChart::colorNames() const
{
    QStringList out;
    for (const QColor& c : m_colors)
        out.append(c.name(QColor::HexArgb));
    return out;
}

void QuickTradeMiniChart::paint(QPainter* painter)
{
    m_colors = gradientColors(m_points, m_buy, m_sell, m_inactive);
    if (m_points.isEmpty() || width() <= 0 || height() <= 0)
        return;
    const auto [lowIt, highIt] = std::minmax_element(m_points.begin(), m_points.end());
    const qreal low = *lowIt;
    const qreal span = *highIt - low;
    // x runs from 0 to the number of points: one step of free space after the last spot.
    const qreal dx = width() / static_cast<qreal>(m_points.size());
    const qreal inset = m_lineWidth / 2;
    const qreal usable = std::max<qreal>(0, height() - m_lineWidth);
    QPainterPath path;
    for (qsizetype i = 0; i < m_points.size(); ++i) {
        const qreal y = span > 0 ? inset + usable * (1 - (m_points.at(i) - low) / span) : height() / 2;
        const QPointF p(dx * static_cast<qreal>(i), y);
        if (i == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    QLinearGradient gradient(0, 0, width(), 0);
    const qsizetype stops = m_colors.size();
    for (qsizetype i = 0; i < stops; ++i)
        gradient.setColorAt(stops == 1 ? 0 : static_cast<qreal>(i) / static_cast<qreal>(stops - 1), m_colors.at(i));
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(QBrush(gradient), m_lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter->drawPath(path);
}

} // namespace mirvex
