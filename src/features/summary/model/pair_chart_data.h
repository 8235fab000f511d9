#pragma once

#include "features/summary/model/chart_records.h"

#include <QColor>
#include <QList>

#include <functional>

namespace mirvex {

// What a pair's mini chart draws: the closes, their range and the baseline that colours them.
struct PairChartData
{
    QList<double> closes;
    double minY = -1;
    double maxY = -1;
    double baseline = 0;
    // The placeholder of a pair without closes: a flat line across the middle.
    bool placeholder = false;
    // The symbol of the first candle drawn (a change of pair restarts the large chart's scale-in).
    std::optional<QString> firstSymbol;

    // Candles without a close are skipped; none left gives 100 points at 0.5 in a 0 to 1 range. The baseline is
    // the first candle's open, else the average close.
    [[nodiscard]] static PairChartData fromCandles(const QList<PairGraphInfo>& candles);

    // One colour per point: buy at or above the baseline, sell below; the first n / 1.1 points fade in from
    // opacity 0.1. Fewer than two colours are padded with random ones (random24 draws a 24-bit value).
    [[nodiscard]] QList<QColor> colors(const QColor& buy, const QColor& sell,
                                       const std::function<quint32()>& random24 = {}) const;
};

} // namespace mirvex
