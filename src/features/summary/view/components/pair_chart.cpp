/*
 * Feeds a pair's candles from the summary into the mini chart it derives from. A change of
 * summary, pair, view or chart data goes through refresh(), which picks the candle list, then
 * setCandles(), which works out the chart data, then recolor(), which hands over the series. A
 * colour change enters at recolor() and reuses the data already worked out.
 */
#include "features/summary/view/components/pair_chart.h"

#include "features/summary/view_model/summary_view_model.h"

#include <QEasingCurve>
#include <QPropertyAnimation>

namespace mirvex {

PairChart::PairChart(QQuickItem* parent) : MiniChartItem(parent)
{
    setAreaOpacity(0.3);
}

void PairChart::componentComplete()
{
    // The base call comes first: until it has run, isComponentComplete() is false and refresh()
    // would return at once.
    MiniChartItem::componentComplete();
    refresh();
}

void PairChart::setSummary(SummaryViewModel* summary)
{
    if (summary == m_summary)
        return;
    // Without this the previous summary would go on triggering refreshes. Setting null leaves the
    // last candles drawn, since refresh() then returns early.
    disconnect(m_chartsConnection);
    m_summary = summary;
    if (summary)
        m_chartsConnection = connect(summary, &SummaryViewModel::chartsChanged, this, &PairChart::refresh);
    Q_EMIT summaryChanged();
    refresh();
}

void PairChart::setPairName(const QString& name)
{
    if (name == m_pairName)
        return;
    m_pairName = name;
    Q_EMIT pairNameChanged();
    refresh();
}

void PairChart::setTradingView(bool value)
{
    if (value == m_tradingView)
        return;
    m_tradingView = value;
    Q_EMIT tradingViewChanged();
    refresh();
}

void PairChart::setBuyColor(const QColor& color)
{
    if (color == m_buy)
        return;
    m_buy = color;
    Q_EMIT colorsChanged();
    recolor();
}

void PairChart::setSellColor(const QColor& color)
{
    if (color == m_sell)
        return;
    m_sell = color;
    Q_EMIT colorsChanged();
    recolor();
}

void PairChart::refresh()
{
    // Made from QML, the chart works out its data once, when all its properties are set.
    if (!m_summary || !isComponentComplete())
        return;
    const ChartSet& set = m_tradingView ? m_summary->customCharts() : m_summary->charts();
    const QList<PairGraphInfo>* candles = set.find(m_pairName);
    // An entry with an empty list gives 0, no entry gives -1; both draw an empty list.
    const int points = candles ? static_cast<int>(candles->size()) : -1;
    if (points != m_entryPoints) {
        m_entryPoints = points;
        Q_EMIT entryPointsChanged();
    }
    setCandles(candles ? *candles : QList<PairGraphInfo>{});
}

void PairChart::setCandles(const QList<PairGraphInfo>& candles)
{
    // The flag lets the first list through even when it is empty and so equal to the initial
    // m_candles.
    if (m_hasCandles && candles == m_candles)
        return;
    // Read before m_data is replaced below, as the scale-in compares the old symbol with the new
    // one.
    const std::optional<QString> previousSymbol = m_hasCandles ? m_data.firstSymbol : std::nullopt;
    const bool hadCandles = m_hasCandles;
    m_hasCandles = true;
    m_candles = candles;
    m_data = PairChartData::fromCandles(candles);
    ++m_calculations;
    Q_EMIT calculated();
    recolor();
    // The large chart scales in when first shown and when it turns to another pair.
    if (m_tradingView && (!hadCandles || previousSymbol != m_data.firstSymbol)) {
        if (!m_scaleIn) {
            m_scaleIn = new QPropertyAnimation(this, "scale", this);
            m_scaleIn->setDuration(700);
            m_scaleIn->setStartValue(0.1);
            m_scaleIn->setEndValue(1.0);
            m_scaleIn->setEasingCurve(QEasingCurve::InOutCubic);
        }
        // Starting a running animation does nothing, so it is stopped first to begin again from
        // 0.1.
        m_scaleIn->stop();
        m_scaleIn->start();
    }
}

void PairChart::recolor()
{
    if (!m_hasCandles)
        return;
    Series s;
    s.values = m_data.closes;
    s.colors = m_data.colors(m_buy, m_sell);
    s.minY = m_data.minY;
    s.maxY = m_data.maxY;
    s.baseline = m_data.baseline;
    setSeries(std::move(s));
}

} // namespace mirvex
