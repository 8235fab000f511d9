#pragma once

#include <QColor>
#include <QList>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace mirvex {

// The small price line beside the quick-trade form and in the asset rows: one spot per price at its index, drawn
// with a left-to-right gradient whose stops follow each price against the first one.
class QuickTradeMiniChart : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<qreal> points READ points WRITE setPoints NOTIFY pointsChanged)
    Q_PROPERTY(qreal lineWidth READ lineWidth WRITE setLineWidth NOTIFY lineWidthChanged)
    Q_PROPERTY(QColor buyColor MEMBER m_buy NOTIFY colorsChanged)
    Q_PROPERTY(QColor sellColor MEMBER m_sell NOTIFY colorsChanged)
    Q_PROPERTY(QColor inactiveColor MEMBER m_inactive NOTIFY colorsChanged)

public:
    explicit QuickTradeMiniChart(QQuickItem* parent = nullptr);

    // One colour per price against the first; padded with random colours to at least two.
    [[nodiscard]] static QList<QColor> gradientColors(const QList<qreal>& prices, const QColor& buy, const QColor& sell,
                                                      const QColor& inactive,
                                                      const std::function<double()>& random = {});

    [[nodiscard]] QList<qreal> points() const { return m_points; }
    void setPoints(const QList<qreal>& points);
    [[nodiscard]] qreal lineWidth() const { return m_lineWidth; }
    void setLineWidth(qreal width);
    // The colours of the last paint, for checks.
    Q_INVOKABLE [[nodiscard]] QStringList colorNames() const;

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void pointsChanged();
    void lineWidthChanged();
    void colorsChanged();

private:
    QList<qreal> m_points;
    qreal m_lineWidth = 1;
    QColor m_buy;
    QColor m_sell;
    QColor m_inactive;
    QList<QColor> m_colors;
};

} // namespace mirvex
