/*
 * Keeps the weekly change and volume text of one pair up to date for QML. The summary, the pair
 * name and the size digits are inputs; each setter ignores an equal value, signals inputChanged
 * and then calls refresh, as does the summary's chartsChanged. refresh recomputes everything from
 * the candles found under the pair name and signals statsChanged only when a result differs.
 */
#include "features/summary/view/components/week_chart_stats.h"

#include "core/helpers/number_extensions.h"
#include "core/managers/di/di.h"
#include "features/home/store/catalogue_store.h"
#include "features/summary/view_model/summary_view_model.h"

namespace mirvex {

namespace {

// Matches the pair name without regard to case and takes the digits from its size increment; 4
// stands in when there is no catalogue or no such pair.
int catalogueSizeDigits(const QString& pairName)
{
    const auto catalogue = DI::safeGetI<CatalogueStore>();
    if (catalogue) {
        for (const ConstantPair& pair : catalogue->pairs()) {
            if (pair.code && pair.code->compare(pairName, Qt::CaseInsensitive) == 0)
                return NumberExtensions::digitNum(pair.incrementSize);
        }
    }
    return 4;
}

} // namespace

WeekChartStats::WeekChartStats(QObject* parent) : QObject(parent) {}

void WeekChartStats::setSummary(SummaryViewModel* summary)
{
    if (summary == m_summary)
        return;
    // The old summary must be let go first, or its chart changes would go on triggering refresh
    // here.
    disconnect(m_chartsConnection);
    m_summary = summary;
    if (summary)
        m_chartsConnection = connect(summary, &SummaryViewModel::chartsChanged, this, &WeekChartStats::refresh);
    Q_EMIT inputChanged();
    refresh();
}

void WeekChartStats::setPairName(const QString& name)
{
    if (name == m_pairName)
        return;
    m_pairName = name;
    Q_EMIT inputChanged();
    refresh();
}

void WeekChartStats::setSizeDigits(int digits)
{
    if (digits == m_sizeDigits)
        return;
    m_sizeDigits = digits;
    Q_EMIT inputChanged();
    refresh();
}

double WeekChartStats::changeOf(const QList<PairGraphInfo>& candles)
{
    if (candles.isEmpty())
        return 0;
    const auto first = NumberExtensions::toDecimal(candles.first().close);
    const auto last = NumberExtensions::toDecimal(candles.last().close);
    if (!first || !last || *first == Decimal(0))
        return 0;
    // Closes of 40 and then 50 give 10 / 40 = 0.25, so 25; the value becomes a double only at the
    // end.
    const auto ratio = (*last - *first).dividedBy(*first);
    return ratio ? NumberExtensions::toNearestDouble(*ratio * Decimal(100)) : 0;
}

QString WeekChartStats::volumeOf(const QList<PairGraphInfo>& candles, int sizeDigits)
{
    Decimal sum;
    // A candle without a readable volume adds zero instead of spoiling the sum.
    for (const PairGraphInfo& candle : candles)
        sum += NumberExtensions::toDecimal(candle.volume).value_or(Decimal());
    ValueStringOptions options;
    options.coinDigit = sizeDigits;
    return NumberExtensions::valueString(NumberExtensions::toNearestDouble(sum), options);
}

void WeekChartStats::refresh()
{
    // No summary, or no candles for the name, ends as change 0 and an empty volume text.
    const QList<PairGraphInfo>* found = m_summary ? m_summary->customCharts().find(m_pairName) : nullptr;
    const QList<PairGraphInfo> candles = found ? *found : QList<PairGraphInfo>{};
    const bool has = !candles.isEmpty();
    const double change = changeOf(candles);
    const QString volume =
        has ? volumeOf(candles, m_sizeDigits >= 0 ? m_sizeDigits : catalogueSizeDigits(m_pairName)) : QString();
    if (has == m_hasCandles && change == m_change && volume == m_volumeText)
        return;
    m_hasCandles = has;
    m_change = change;
    m_volumeText = volume;
    Q_EMIT statsChanged();
}

} // namespace mirvex
