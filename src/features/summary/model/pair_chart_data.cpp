/*
 * Reduces a pair's candles to the values a small chart draws, and colours each point against a
 * baseline. fromCandles fills the closes, range and baseline together; colors reads the closes and
 * baseline, so it belongs after it.
 */
#include "features/summary/model/pair_chart_data.h"

#include <QRandomGenerator>

#include <algorithm>

namespace mirvex {

PairChartData PairChartData::fromCandles(const QList<PairGraphInfo>& candles)
{
    PairChartData d;
    std::optional<double> firstOpen;
    bool first = true;
    for (const PairGraphInfo& c : candles) {
        if (!c.close)
            continue;
        // Open and symbol come from the first candle that has a close, so a skipped leading candle
        // does not set the baseline.
        if (first) {
            firstOpen = c.open;
            d.firstSymbol = c.symbol;
            first = false;
        }
        d.closes.append(*c.close);
    }
    // Returning here also keeps the minimum and maximum below from dereferencing the end of an
    // empty list.
    if (d.closes.isEmpty()) {
        d.placeholder = true;
        d.minY = 0;
        d.maxY = 1;
        d.closes = QList<double>(100, 0.5);
        d.baseline = 0.5;
        return d;
    }
    d.minY = *std::min_element(d.closes.cbegin(), d.closes.cend());
    d.maxY = *std::max_element(d.closes.cbegin(), d.closes.cend());
    if (firstOpen) {
        d.baseline = *firstOpen;
    } else {
        double sum = 0;
        for (const double c : d.closes)
            sum += c;
        d.baseline = sum / static_cast<double>(d.closes.size());
    }
    return d;
}

QList<QColor> PairChartData::colors(const QColor& buy, const QColor& sell,
                                    const std::function<quint32()>& random24) const
{
    const qsizetype n = closes.size();
    // For 100 points this is 90: point 45 gets opacity 45/90 - 0.1 = 0.4, and points from 90 on
    // keep their colour's own. A single point gives 0, so nothing fades and the division by
    // fadeEnd is never reached.
    const auto fadeEnd = static_cast<qsizetype>(static_cast<double>(n) / 1.1);
    QList<QColor> out;
    out.reserve(std::max<qsizetype>(n, 2));
    for (qsizetype i = 0; i < n; ++i) {
        QColor c = closes.at(i) >= baseline ? buy : sell;
        if (!c.isValid())
            c = Qt::transparent;
        if (i < fadeEnd)
            c.setAlphaF(static_cast<float>(std::max(static_cast<double>(i) / static_cast<double>(fadeEnd) - 0.1, 0.1)));
        out.append(c);
    }
    while (out.size() < 2) {
        const quint32 rgb = random24 ? random24() : QRandomGenerator::global()->generate();
        QColor c = QColor::fromRgb(static_cast<QRgb>(rgb & 0xFFFFFFu));
        c.setAlphaF(0.85f);
        out.append(c);
    }
    return out;
}

} // namespace mirvex
