/*
 * Draws a ring chart as a Qt Quick item and turns pointer positions into section indexes. The
 * setters store a changed value, signal it and ask for a repaint; paint() and sectionAt() walk the
 * shares with the same clockwise sweep from the top, so what is drawn and what is hit agree. The
 * pointer handlers just emit touched(): the item does not change its own touched index, so whoever
 * uses it has to write the index back before a section widens.
 */
#include "features/summary/view/components/allocation_ring.h"

#include <QCursor>
#include <QPainter>
#include <QPainterPath>

#include <QtMath>

#include <cmath>
#include <numeric>

namespace mirvex {

namespace {

// Radii in hundredths of the smaller side: sections 23 deep, the touched one 26.5; the hole takes the rest.
constexpr qreal sectionDepth = 23;
constexpr qreal touchedDepth = 26.5;
// The touched section ends exactly at the item's edge, 23.5 + 26.5 = 50. In a 200 px square one
// unit is 2 px, so the hole's radius is 47, a section reaches 93 and the touched one 100.
constexpr qreal holeUnits = 50 - touchedDepth;

} // namespace

AllocationRing::AllocationRing(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    setAcceptHoverEvents(true);
    // A Qt Quick item gets no mouse events until it accepts a button, so the press and move
    // handlers depend on this.
    setAcceptedMouseButtons(Qt::LeftButton);
    setCursor(Qt::PointingHandCursor);
}

void AllocationRing::setShares(const QList<qreal>& shares)
{
    if (shares == m_shares)
        return;
    m_shares = shares;
    Q_EMIT sectionsChanged();
    update();
}

void AllocationRing::setColors(const QList<QColor>& colors)
{
    if (colors == m_colors)
        return;
    m_colors = colors;
    Q_EMIT sectionsChanged();
    update();
}

void AllocationRing::setTitles(const QStringList& titles)
{
    if (titles == m_titles)
        return;
    m_titles = titles;
    Q_EMIT sectionsChanged();
    update();
}

void AllocationRing::setTouchedIndex(int index)
{
    if (index == m_touched)
        return;
    m_touched = index;
    Q_EMIT touchedIndexChanged();
    update();
}

void AllocationRing::setShowTitles(bool value)
{
    if (value == m_showTitles)
        return;
    m_showTitles = value;
    Q_EMIT sectionsChanged();
    update();
}

void AllocationRing::setTitleFont(const QFont& font)
{
    if (font == m_titleFont)
        return;
    m_titleFont = font;
    Q_EMIT sectionsChanged();
    update();
}

qreal AllocationRing::unit() const
{
    return std::min(width(), height()) / 100;
}

qreal AllocationRing::holeRadius() const
{
    return holeUnits * unit();
}

qreal AllocationRing::sectionRadius(int index) const
{
    return holeRadius() + (index == m_touched ? touchedDepth : sectionDepth) * unit();
}

int AllocationRing::sectionAt(qreal x, qreal y) const
{
    // Shares are weighed against their sum, so they need not add up to 100. The 0.0 start keeps
    // the sum floating-point.
    const qreal total = std::accumulate(m_shares.cbegin(), m_shares.cend(), 0.0);
    if (total <= 0)
        return 0;
    const QPointF d = QPointF(x, y) - QPointF(width() / 2, height() / 2);
    const qreal r = std::hypot(d.x(), d.y());
    if (r < holeRadius())
        return 0;
    // Clockwise from the top, in degrees.
    qreal angle = qRadiansToDegrees(std::atan2(d.x(), -d.y()));
    // atan2 gives -180 to 180, so the left half is negative: a point straight left of the centre
    // is -90 and becomes 270.
    if (angle < 0)
        angle += 360;
    qreal start = 0;
    for (int i = 0; i < m_shares.size(); ++i) {
        const qreal sweep = m_shares.at(i) / total * 360;
        // A border belongs to the later section: with shares 1 and 3 the first covers 0 up to 90,
        // and 90 itself is the second's. The outer rim of a section counts as hit only while that
        // section is the touched one.
        if (angle >= start && angle < start + sweep)
            return r <= sectionRadius(i) ? i : 0;
        start += sweep;
    }
    return 0;
}

void AllocationRing::paint(QPainter* painter)
{
    const qreal total = std::accumulate(m_shares.cbegin(), m_shares.cend(), 0.0);
    if (total <= 0 || width() <= 0 || height() <= 0)
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    const QPointF centre(width() / 2, height() / 2);
    const qreal hole = holeRadius();
    qreal start = 0;
    for (int i = 0; i < m_shares.size(); ++i) {
        const qreal sweep = m_shares.at(i) / total * 360;
        const qreal outer = sectionRadius(i);
        QPainterPath path;
        const QRectF outerRect(centre.x() - outer, centre.y() - outer, outer * 2, outer * 2);
        const QRectF innerRect(centre.x() - hole, centre.y() - hole, hole * 2, hole * 2);
        // Qt's angles run counter-clockwise from 3 o'clock.
        path.arcMoveTo(outerRect, 90 - start);
        path.arcTo(outerRect, 90 - start, -sweep);
        // The inner arc runs back against the outer one, which keeps the hole out of the filled
        // shape.
        path.arcTo(innerRect, 90 - start - sweep, sweep);
        path.closeSubpath();
        painter->fillPath(path, m_colors.value(i, Qt::black));
        if (m_showTitles && i == m_touched && i < m_titles.size()) {
            const qreal mid = qDegreesToRadians(start + sweep / 2);
            const qreal at = hole + (outer - hole) * 0.45;
            // The angle is clockwise from the top and y grows downwards, hence sine for x and a
            // subtracted cosine for y.
            const QPointF p(centre.x() + std::sin(mid) * at, centre.y() - std::cos(mid) * at);
            painter->setPen(Qt::white);
            painter->setFont(m_titleFont);
            const QRectF box(p.x() - outer, p.y() - outer / 2, outer * 2, outer);
            painter->drawText(box, Qt::AlignCenter, m_titles.at(i));
        }
        start += sweep;
    }
}

void AllocationRing::hoverMoveEvent(QHoverEvent* event)
{
    Q_EMIT touched(sectionAt(event->position().x(), event->position().y()));
}

void AllocationRing::hoverLeaveEvent(QHoverEvent*)
{
    Q_EMIT touched(0);
}

void AllocationRing::mousePressEvent(QMouseEvent* event)
{
    Q_EMIT touched(sectionAt(event->position().x(), event->position().y()));
}

void AllocationRing::mouseMoveEvent(QMouseEvent* event)
{
    Q_EMIT touched(sectionAt(event->position().x(), event->position().y()));
}

void AllocationRing::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    // The base call does Qt Quick's own work, such as anchors; the signal after it makes bindings
    // on holeRadius read the new size.
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    Q_EMIT geometryChanged();
}

} // namespace mirvex
