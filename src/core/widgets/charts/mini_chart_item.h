#pragma once

#include <QColor>
#include <QList>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace mirvex {

class ChartPaintBudget;

// A small line chart drawn straight into the scene graph: one colour per point along the line, and optionally
// the area between the line and a baseline in the same colours. A list row can hold one without a texture.
// Subclasses decide the values and colours; the item only draws them.
class MiniChartItem : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("a base of the chart items")
    Q_PROPERTY(qreal lineWidth READ lineWidth WRITE setLineWidth NOTIFY lineWidthChanged)
    // The area's opacity relative to the line's colours; 0 draws no area.
    Q_PROPERTY(qreal areaOpacity READ areaOpacity WRITE setAreaOpacity NOTIFY areaOpacityChanged)
    // How many times the chart was laid out again (checks that an equal input does no work).
    Q_PROPERTY(int builds READ builds NOTIFY buildsChanged)

public:
    explicit MiniChartItem(QQuickItem* parent = nullptr);

    struct Series
    {
        QList<double> values;
        QList<QColor> colors; // one per value; the last repeats when short
        double minY = 0;
        double maxY = 1;
        double baseline = 0;
        bool operator==(const Series&) const = default;
    };

    // x runs from 0 to the number of values (one step of free space after the last point).
    void setSeries(Series series);
    [[nodiscard]] const Series& series() const { return m_series; }

    [[nodiscard]] qreal lineWidth() const { return m_lineWidth; }
    void setLineWidth(qreal width);
    [[nodiscard]] qreal areaOpacity() const { return m_areaOpacity; }
    void setAreaOpacity(qreal opacity);
    [[nodiscard]] int builds() const { return m_builds; }
    // The colours drawn, as "#AARRGGBB" (for checks).
    Q_INVOKABLE [[nodiscard]] QStringList colorNames() const;

    // Where value i lies in item coordinates.
    [[nodiscard]] QPointF pointAt(qsizetype i) const;

Q_SIGNALS:
    void lineWidthChanged();
    void areaOpacityChanged();
    void buildsChanged();
    void seriesChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    QSGNode* softwareNode();
    [[nodiscard]] double yOf(double value) const;
    [[nodiscard]] QColor colorAt(qsizetype i) const;

    Series m_series;
    qreal m_lineWidth = 1;
    qreal m_areaOpacity = 0;
    int m_builds = 0;
    bool m_dirty = true;
    // How many charts the window painted this frame (software renderer only).
    QPointer<ChartPaintBudget> m_budget;
};

} // namespace mirvex
