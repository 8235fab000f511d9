#pragma once

#include "features/wallet/model/balance_history_records.h"

#include <QList>
#include <QPointF>
#include <QString>

namespace mirvex {

// The balance chart laid out from the snapshots: one point per local day, the day step of the time labels, the
// value range and its step, and the labels of both axes.
struct PerformanceChartData
{
    static constexpr double dayMs = 86'400'000.0;

    struct Label
    {
        double at = 0; // time in ms, or value
        QString text;
    };

    // (ms since epoch, value rounded to 3 decimals), oldest day first.
    QList<QPointF> points;
    double dayStep = dayMs;
    double minValue = 0;
    double maxValue = 0;
    double valueStep = 1;
    QList<Label> timeLabels;
    QList<Label> valueLabels;

    // Newest-first snapshots; `axisPixels` is the height the value axis has, `pixelsPerInterval` the room a value
    // label wants.
    [[nodiscard]] static PerformanceChartData build(const QList<BalanceHistoryData>& snapshots, bool mobile,
                                                    double axisPixels, double pixelsPerInterval);
    // The earliest snapshot of each local day, oldest day first (for a list sent newest first).
    [[nodiscard]] static QList<BalanceHistoryData> dailyPoints(const QList<BalanceHistoryData>& snapshots);
    [[nodiscard]] static double dayStepFor(qsizetype days, bool mobile);
    // A simply rounded step (1, 2 or 5 × 10^n) of about one label per `pixelsPerInterval`.
    [[nodiscard]] static double niceInterval(double range, double axisPixels, double pixelsPerInterval);
    // Rounded to 4 decimals, then "1.5K" from 1,000 up.
    [[nodiscard]] static QString valueLabel(double value);

    [[nodiscard]] double axisMin() const { return minValue - valueStep; }
    [[nodiscard]] double axisMax() const { return maxValue + valueStep; }
};

} // namespace mirvex
