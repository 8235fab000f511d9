#pragma once

#include "core/widgets/charts/mini_chart_item.h"

#include <QColor>
#include <QList>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace mirvex {

// The small price line beside the quick-trade form and in the asset rows: one spot per price at its index, its
// colour running from point to point as each price stands against the first one.
class QuickTradeMiniChart : public mirvex::MiniChartItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<qreal> points READ points WRITE setPoints NOTIFY pointsChanged FINAL)
    Q_PROPERTY(QColor buyColor MEMBER m_buy NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor sellColor MEMBER m_sell NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor inactiveColor MEMBER m_inactive NOTIFY colorsChanged FINAL)

public:
    explicit QuickTradeMiniChart(QQuickItem* parent = nullptr);

    // One colour per price against the first; padded with random colours to at least two.
    [[nodiscard]] static QList<QColor> gradientColors(const QList<qreal>& prices, const QColor& buy, const QColor& sell,
                                                      const QColor& inactive,
                                                      const std::function<double()>& random = {});

    [[nodiscard]] QList<qreal> points() const { return m_points; }
    void setPoints(const QList<qreal>& points);

Q_SIGNALS:
    void pointsChanged();
    void colorsChanged();

private:
    void rebuild();

    QList<qreal> m_points;
    QColor m_buy;
    QColor m_sell;
    QColor m_inactive;
};

} // namespace mirvex
