/*
 * Turns balance snapshots into what the chart draws. build first thins the snapshots to one per
 * local day for the points, then derives the day step from the number of days and the value step
 * from the value range. The labels come last, because they depend on both steps and on axisMin and
 * axisMax, which pad the range by one value step at each end.
 */
#include "features/wallet/model/performance_chart_data.h"

#include "core/helpers/date_extensions.h"
#include "core/helpers/number_extensions.h"

#include <QSet>

#include <cmath>

namespace mirvex {

QList<BalanceHistoryData> PerformanceChartData::dailyPoints(const QList<BalanceHistoryData>& snapshots)
{
    QList<BalanceHistoryData> out;
    QSet<qint64> days;
    // Walking a newest-first list from its end meets each day's earliest snapshot first, so later
    // ones of that day are skipped and the result runs oldest first.
    for (qsizetype i = snapshots.size() - 1; i >= 0; --i) {
        const BalanceHistoryData& snapshot = snapshots.at(i);
        // Snapshots without a date share one artificial day, so at most one of them is kept.
        const qint64 day = snapshot.createdAt ? snapshot.createdAt->toLocalTime().date().toJulianDay()
                                              : std::numeric_limits<qint64>::min();
        if (days.contains(day))
            continue;
        days.insert(day);
        out << snapshot;
    }
    return out;
}

double PerformanceChartData::dayStepFor(qsizetype days, bool mobile)
{
    // Long histories get about 28 steps however many days they span: 56 days give a step of 2
    // days. On mobile, 30 days give 30 / 11 = 2 days, and fewer than 11 are raised to 1.
    if (days > 50)
        return dayMs * (static_cast<double>(days) / 28.0);
    if (mobile)
        return dayMs * static_cast<double>(std::max<qsizetype>(1, days / 11));
    return dayMs;
}

double PerformanceChartData::niceInterval(double range, double axisPixels, double pixelsPerInterval)
{
    // A range of 900 on 300 pixels with 50 per label gives 6 intervals and a raw step of 150; that
    // is 1.5 × 100, rounded up to 200.
    const double count = std::max(1.0, std::floor(axisPixels / std::max(1.0, pixelsPerInterval)));
    double raw = range / count;
    // log10 needs a positive, finite number, so a zero or unusable step is replaced first.
    if (!(raw > 0) || !std::isfinite(raw))
        raw = range > 0 ? range : 1;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    const double fraction = raw / magnitude;
    const double nice = fraction <= 1 ? 1 : fraction <= 2 ? 2 : fraction <= 5 ? 5 : 10;
    return nice * magnitude;
}

QString PerformanceChartData::valueLabel(double value)
{
    return NumberExtensions::toStringAsFixedAndRoundedWithK(value);
}

PerformanceChartData PerformanceChartData::build(const QList<BalanceHistoryData>& snapshots, bool mobile,
                                                 double axisPixels, double pixelsPerInterval)
{
    PerformanceChartData out;
    const QList<BalanceHistoryData> daily = dailyPoints(snapshots);
    for (const BalanceHistoryData& d : daily)
        out.points << QPointF(d.msSince().value_or(0), d.formattedVal());
    out.dayStep = dayStepFor(daily.size(), mobile);
    // The range covers all snapshots, including those dailyPoints dropped.
    out.minValue = BalanceHistoryDataListExt::min(snapshots);
    out.maxValue = BalanceHistoryDataListExt::max(snapshots);
    // A flat history still gets a step: a tenth of the value, or 1.
    const double range = out.maxValue - out.minValue;
    // The axis of 1 pixel makes a single interval: a flat 500 gives 50, a flat 3 gives 1.
    out.valueStep = range > 0 ? niceInterval(range, axisPixels, pixelsPerInterval)
                              : niceInterval(std::max(std::fabs(out.maxValue) * 0.1, 1.0), 1, 1);
    // The label code below takes the first and last point, which an empty list lacks.
    if (out.points.isEmpty())
        return out;

    // Value labels at the steps between the axis ends; the ends have none.
    const double first = std::floor(out.axisMin() / out.valueStep) * out.valueStep;
    // Each position is computed from `first`, so rounding errors do not add up; the cap bounds the
    // loop.
    for (int i = 0; i < 400; ++i) {
        const double at = first + i * out.valueStep;
        if (at >= out.axisMax() - out.valueStep * 1e-9)
            break;
        if (at <= out.axisMin() + out.valueStep * 1e-9)
            continue;
        out.valueLabels << Label{at, valueLabel(at)};
    }

    // Time labels at each day step from the first point; with steps longer than a day, the first and the last
    // plotted day have none.
    const double start = out.points.first().x();
    const double end = out.points.last().x();
    const bool skipEnds = out.dayStep > dayMs;
    for (int i = 0; i < 400; ++i) {
        const double at = start + i * out.dayStep;
        // The extra millisecond keeps a last label that rounding pushed just past the end.
        if (at > end + 1)
            break;
        const bool isEnd = i == 0 || std::fabs(at - end) < 1;
        if (skipEnds && isEnd)
            continue;
        out.timeLabels << Label{at, dMMM(QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(at)).toLocalTime())};
    }
    return out;
}

} // namespace mirvex
