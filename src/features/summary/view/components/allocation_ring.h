#pragma once

#include <QColor>
#include <QList>
#include <QQuickPaintedItem>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace mirvex {

// The allocation ring: one section per share, clockwise from the top, the touched one wider. Pointing at a
// section reports its index; pointing anywhere else reports the first section.
class AllocationRing : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<qreal> shares READ shares WRITE setShares NOTIFY sectionsChanged FINAL)
    Q_PROPERTY(QList<QColor> colors READ colors WRITE setColors NOTIFY sectionsChanged FINAL)
    // Per section, the text drawn on it while it is the touched one and titles are shown.
    Q_PROPERTY(QStringList titles READ titles WRITE setTitles NOTIFY sectionsChanged FINAL)
    Q_PROPERTY(int touchedIndex READ touchedIndex WRITE setTouchedIndex NOTIFY touchedIndexChanged FINAL)
    Q_PROPERTY(bool showTitles READ showTitles WRITE setShowTitles NOTIFY sectionsChanged FINAL)
    Q_PROPERTY(QFont titleFont READ titleFont WRITE setTitleFont NOTIFY sectionsChanged FINAL)
    // The inner radius, for the texts placed in the middle.
    Q_PROPERTY(qreal holeRadius READ holeRadius NOTIFY geometryChanged FINAL)

public:
    explicit AllocationRing(QQuickItem* parent = nullptr);

    [[nodiscard]] QList<qreal> shares() const { return m_shares; }
    void setShares(const QList<qreal>& shares);
    [[nodiscard]] QList<QColor> colors() const { return m_colors; }
    void setColors(const QList<QColor>& colors);
    [[nodiscard]] QStringList titles() const { return m_titles; }
    void setTitles(const QStringList& titles);
    [[nodiscard]] int touchedIndex() const { return m_touched; }
    void setTouchedIndex(int index);
    [[nodiscard]] bool showTitles() const { return m_showTitles; }
    void setShowTitles(bool value);
    [[nodiscard]] QFont titleFont() const { return m_titleFont; }
    void setTitleFont(const QFont& font);
    [[nodiscard]] qreal holeRadius() const;

    // The section under a point of the item, or 0 when the point is on no section.
    Q_INVOKABLE [[nodiscard]] int sectionAt(qreal x, qreal y) const;

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void sectionsChanged();
    void touchedIndexChanged();
    void geometryChanged();
    // The pointer chose a section (the first when it is on none).
    void touched(int index);

protected:
    void hoverMoveEvent(QHoverEvent* event) override;
    void hoverLeaveEvent(QHoverEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    [[nodiscard]] qreal unit() const;
    [[nodiscard]] qreal sectionRadius(int index) const;

    QList<qreal> m_shares;
    QList<QColor> m_colors;
    QStringList m_titles;
    int m_touched = 0;
    bool m_showTitles = false;
    QFont m_titleFont;
};

} // namespace mirvex
