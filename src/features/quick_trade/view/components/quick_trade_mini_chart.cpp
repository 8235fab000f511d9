/*
 * Turns a list of prices into a coloured chart series. New points and changed colours both end in
 * rebuild, which derives colours, range and baseline afresh from m_points.
 */
#include "features/quick_trade/view/components/quick_trade_mini_chart.h"

#include <QRandomGenerator>

#include <algorithm>

namespace mirvex {

QuickTradeMiniChart::QuickTradeMiniChart(QQuickItem* parent) : MiniChartItem(parent)
{
    connect(this, &QuickTradeMiniChart::colorsChanged, this, &QuickTradeMiniChart::rebuild);
}

QList<QColor> QuickTradeMiniChart::gradientColors(const QList<qreal>& prices, const QColor& buy, const QColor& sell,
                                                  const QColor& inactive, const std::function<double()>& random)
{
    const qreal reference = prices.isEmpty() ? 0 : prices.first();
    QList<QColor> out;
    // Each price is compared with the first, not with its neighbour: 10, 12, 9 gives inactive,
    // buy, sell.
    for (const qreal price : prices)
        out.append(price > reference ? buy : price < reference ? sell : inactive);
    // Tops the list up to two colours: no prices get two random ones, a single price gets one. The
    // factor 16777215 spreads r over the 24 colour bits.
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
    rebuild();
}

void QuickTradeMiniChart::rebuild()
{
    Series s;
    s.values = QList<double>(m_points.cbegin(), m_points.cend());
    s.colors = gradientColors(m_points, m_buy, m_sell, m_inactive);
    // An empty list has no minimum or maximum to dereference, so the range then keeps the defaults
    // of Series.
    if (!m_points.isEmpty()) {
        const auto [low, high] = std::minmax_element(m_points.cbegin(), m_points.cend());
        s.minY = *low;
        s.maxY = *high;
        s.baseline = *low;
    }
    setSeries(std::move(s));
}

} // namespace mirvex
