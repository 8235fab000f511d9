#pragma once

#include "core/widgets/charts/mini_chart_item.h"
#include "features/summary/model/pair_chart_data.h"
#include "features/summary/view_model/summary_view_model.h"

#include <QPointer>

class QPropertyAnimation;

namespace mirvex {

// A market's mini chart: the pair's closes from the summary's 24-hour set (the custom set for the trading
// view), coloured against their baseline. An equal candle list does no work.
class PairChart : public mirvex::MiniChartItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(mirvex::SummaryViewModel* summary READ summary WRITE setSummary NOTIFY summaryChanged FINAL)
    Q_PROPERTY(QString pairName READ pairName WRITE setPairName NOTIFY pairNameChanged FINAL)
    Q_PROPERTY(bool isTradingView READ isTradingView WRITE setTradingView NOTIFY tradingViewChanged FINAL)
    Q_PROPERTY(QColor buyColor READ buyColor WRITE setBuyColor NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor sellColor READ sellColor WRITE setSellColor NOTIFY colorsChanged FINAL)
    // How many times the data was worked out (an equal candle list leaves it).
    Q_PROPERTY(int calculations READ calculations NOTIFY calculated FINAL)
    // The candles the summary holds for the pair: -1 while it holds no entry for it.
    Q_PROPERTY(int entryPoints READ entryPoints NOTIFY entryPointsChanged FINAL)

public:
    explicit PairChart(QQuickItem* parent = nullptr);

    [[nodiscard]] SummaryViewModel* summary() const { return m_summary; }
    void setSummary(SummaryViewModel* summary);
    [[nodiscard]] QString pairName() const { return m_pairName; }
    void setPairName(const QString& name);
    [[nodiscard]] bool isTradingView() const { return m_tradingView; }
    void setTradingView(bool value);
    [[nodiscard]] QColor buyColor() const { return m_buy; }
    void setBuyColor(const QColor& color);
    [[nodiscard]] QColor sellColor() const { return m_sell; }
    void setSellColor(const QColor& color);
    [[nodiscard]] int calculations() const { return m_calculations; }
    [[nodiscard]] int entryPoints() const { return m_entryPoints; }

    // The candles drawn; a list equal element by element to the last one changes nothing.
    void setCandles(const QList<PairGraphInfo>& candles);
    [[nodiscard]] const PairChartData& data() const { return m_data; }

protected:
    void componentComplete() override;

Q_SIGNALS:
    void summaryChanged();
    void pairNameChanged();
    void tradingViewChanged();
    void colorsChanged();
    void calculated();
    void entryPointsChanged();

private:
    void refresh();
    void recolor();

    QPointer<SummaryViewModel> m_summary;
    QMetaObject::Connection m_chartsConnection;
    QString m_pairName;
    bool m_tradingView = false;
    QColor m_buy;
    QColor m_sell;
    bool m_hasCandles = false;
    QList<PairGraphInfo> m_candles;
    PairChartData m_data;
    int m_calculations = 0;
    int m_entryPoints = -1;
    // Made when the large chart first scales in: a list of small charts holds none.
    QPropertyAnimation* m_scaleIn = nullptr;
};

} // namespace mirvex
