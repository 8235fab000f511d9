#pragma once

#include "features/wallet/model/performance_chart_data.h"

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

class QVariantAnimation;

namespace mirvex {

// The balance line chart: one dot per day over a gradient area; with axes, a value grid and labels (the dates
// turned 45° anticlockwise); with touch, a tooltip for the point under the pointer. Its snapshots come from
// `source`: the wallet card's own data or the balance-performance view model. New data moves the line from where it
// was drawn to its new place over 700 ms, easing in and out; the first data and a resize show at once.
class WalletPerformanceChart : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* source READ source WRITE setSource NOTIFY sourceChanged FINAL)
    Q_PROPERTY(bool touchEnabled READ touchEnabled WRITE setTouchEnabled NOTIFY styleChanged FINAL)
    Q_PROPERTY(bool showAxes READ showAxes WRITE setShowAxes NOTIFY styleChanged FINAL)
    Q_PROPERTY(bool mobile READ mobile WRITE setMobile NOTIFY styleChanged FINAL)
    // One responsive unit in pixels: label room, fonts and the value step scale with it.
    Q_PROPERTY(qreal unit READ unit WRITE setUnit NOTIFY styleChanged FINAL)
    Q_PROPERTY(QColor lineColor READ lineColor WRITE setLineColor NOTIFY styleChanged FINAL)
    Q_PROPERTY(QColor tooltipColor READ tooltipColor WRITE setTooltipColor NOTIFY styleChanged FINAL)
    Q_PROPERTY(QColor tooltipBorderColor READ tooltipBorderColor WRITE setTooltipBorderColor NOTIFY styleChanged FINAL)
    // No snapshots or a failed answer: the chart shows `errorText` instead.
    Q_PROPERTY(bool hasData READ hasData NOTIFY dataChanged FINAL)
    Q_PROPERTY(QString errorText READ errorText NOTIFY dataChanged FINAL)
    Q_PROPERTY(int pointCount READ pointCount NOTIFY dataChanged FINAL)
    Q_PROPERTY(int touchedIndex READ touchedIndex NOTIFY touchedChanged FINAL)

public:
    explicit WalletPerformanceChart(QQuickItem* parent = nullptr);

    [[nodiscard]] QObject* source() const { return m_source; }
    void setSource(QObject* source);
    [[nodiscard]] bool touchEnabled() const { return m_touchEnabled; }
    void setTouchEnabled(bool value);
    [[nodiscard]] bool showAxes() const { return m_showAxes; }
    void setShowAxes(bool value);
    [[nodiscard]] bool mobile() const { return m_mobile; }
    void setMobile(bool value);
    [[nodiscard]] qreal unit() const { return m_unit; }
    void setUnit(qreal value);
    [[nodiscard]] QColor lineColor() const { return m_lineColor; }
    void setLineColor(const QColor& color);
    [[nodiscard]] QColor tooltipColor() const { return m_tooltipColor; }
    void setTooltipColor(const QColor& color);
    [[nodiscard]] QColor tooltipBorderColor() const { return m_tooltipBorderColor; }
    void setTooltipBorderColor(const QColor& color);
    [[nodiscard]] bool hasData() const { return m_hasData; }
    [[nodiscard]] QString errorText() const { return m_errorText; }
    [[nodiscard]] int pointCount() const { return static_cast<int>(m_data.points.size()); }
    [[nodiscard]] int touchedIndex() const { return m_touched; }
    [[nodiscard]] const PerformanceChartData& chartData() const { return m_data; }

    // The drawn labels (checks): time labels, then value labels.
    Q_INVOKABLE [[nodiscard]] QStringList timeLabels() const;
    Q_INVOKABLE [[nodiscard]] QStringList valueLabels() const;
    Q_INVOKABLE [[nodiscard]] double dayStepDays() const { return m_data.dayStep / PerformanceChartData::dayMs; }
    // The tooltip of a point: the value, a line break, the date.
    Q_INVOKABLE [[nodiscard]] QString tooltipText(int index) const;
    Q_INVOKABLE void touchAt(qreal x, qreal y);
    Q_INVOKABLE void clearTouch();
    Q_INVOKABLE void touchIndex(int index);
    // Where point `index` is drawn now (between its old and new place while the line moves).
    [[nodiscard]] QPointF drawnPoint(int index) const;
    [[nodiscard]] QPointF targetPoint(int index) const { return toPixel(m_data.points.value(index)); }
    [[nodiscard]] QVariantAnimation* animation() const { return m_animation; }

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void sourceChanged();
    void styleChanged();
    void dataChanged();
    void touchedChanged();

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void hoverMoveEvent(QHoverEvent* event) override;
    void hoverLeaveEvent(QHoverEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    // `animate`: the source brought new data, so the line moves to it.
    void rebuild(bool animate = false);
    void onSourceChanged();
    [[nodiscard]] QRectF plotRect() const;
    [[nodiscard]] QPointF toPixel(const QPointF& point) const;

    QPointer<QObject> m_source;
    bool m_touchEnabled = false;
    bool m_showAxes = false;
    bool m_mobile = false;
    qreal m_unit = 4;
    QColor m_lineColor = Qt::white;
    QColor m_tooltipColor = QColor(0, 0, 0, 222);
    QColor m_tooltipBorderColor = QColor(255, 255, 255, 178);
    bool m_hasData = false;
    QString m_errorText;
    PerformanceChartData m_data;
    int m_touched = -1;
    // Where each point was drawn when the data changed, and how far the move to the new places has gone.
    QList<QPointF> m_fromPixels;
    qreal m_progress = 1;
    QVariantAnimation* m_animation = nullptr;
};

} // namespace mirvex
