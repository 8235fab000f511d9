/*
 * Draws the wallet's balance history as a line with a filled area, optional axes and a tooltip at
 * the touched point. The source's change signal leads to rebuild, which turns the history into
 * m_data, and paint maps those points to pixels through toPixel. When new points replace old ones,
 * m_fromPixels holds where the line stood and m_progress runs from 0 to 1, and drawnPoint blends
 * the two. Touch and hover only move the index m_touched, which rebuild resets because it refers
 * to the current points.
 */
#include "features/wallet/view/balance/performance_chart_item.h"

#include "core/helpers/date_extensions.h"
#include "core/helpers/number_extensions.h"
#include "core/widgets/placeholders/data_error_text.h"
#include "features/wallet/view_model/balance_card_data.h"
#include "features/wallet/view_model/balance_performance_view_model.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include <cmath>

namespace mirvex {

namespace {

constexpr int kMoveMs = 700;

// The usual ease-in-out: slow start and end, cubic Bézier (0.42, 0) (0.58, 1).
QEasingCurve easeInOut()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    // The segment starts at (0, 0) by itself; the last point has to be (1, 1) for the curve to end
    // at full progress.
    curve.addCubicBezierSegment(QPointF(0.42, 0), QPointF(0.58, 1), QPointF(1, 1));
    return curve;
}

} // namespace

WalletPerformanceChart::WalletPerformanceChart(QQuickItem* parent)
    : QQuickPaintedItem(parent), m_animation(new QVariantAnimation(this))
{
    setAntialiasing(true);
    setAcceptHoverEvents(false);
    m_animation->setDuration(kMoveMs);
    m_animation->setEasingCurve(easeInOut());
    // The animation carries no positions, just the share of the way already covered. The easing is
    // therefore in m_progress, and drawnPoint can blend linearly.
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_progress = value.toReal();
        update();
    });
    // Comes only when the move has run to its end, not when rebuild stops it halfway. Dropping the
    // old positions makes drawnPoint return the plain targets again.
    connect(m_animation, &QVariantAnimation::finished, this, [this] {
        m_progress = 1;
        m_fromPixels.clear();
        update();
    });
}

void WalletPerformanceChart::onSourceChanged()
{
    // Asks for a move from the old line to the new one, since the source may have delivered new
    // points.
    rebuild(true);
}

void WalletPerformanceChart::setSource(QObject* source)
{
    if (source == m_source)
        return;
    // Without this the former source would go on triggering rebuilds of a chart that no longer
    // shows it.
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    // Either kind of source may be set, and at most one of the two casts succeeds. For null or
    // another type nothing is connected, and the rebuild below empties the chart.
    if (auto* card = qobject_cast<BalanceCardData*>(source))
        connect(card, &BalanceCardData::changed, this, &WalletPerformanceChart::onSourceChanged);
    if (auto* vm = qobject_cast<BalancePerformanceViewModel*>(source))
        connect(vm, &BalancePerformanceViewModel::changed, this, &WalletPerformanceChart::onSourceChanged);
    Q_EMIT sourceChanged();
    rebuild();
}

// Every style setter rebuilds and does not merely repaint, because the unit and the mobile flag
// feed into the labels and the touch flag decides which input is accepted. An unchanged value
// returns early, so a binding that writes the same value again costs nothing.
#define MIRVEX_SETTER(name, member, type)                                                                              \
    void WalletPerformanceChart::name(type value)                                                                      \
    {                                                                                                                  \
        if (member == value)                                                                                           \
            return;                                                                                                    \
        member = value;                                                                                                \
        Q_EMIT styleChanged();                                                                                         \
        rebuild();                                                                                                     \
    }
MIRVEX_SETTER(setTouchEnabled, m_touchEnabled, bool)
MIRVEX_SETTER(setShowAxes, m_showAxes, bool)
MIRVEX_SETTER(setMobile, m_mobile, bool)
MIRVEX_SETTER(setUnit, m_unit, qreal)
MIRVEX_SETTER(setLineColor, m_lineColor, const QColor&)
MIRVEX_SETTER(setTooltipColor, m_tooltipColor, const QColor&)
MIRVEX_SETTER(setTooltipBorderColor, m_tooltipBorderColor, const QColor&)
#undef MIRVEX_SETTER

void WalletPerformanceChart::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    // A mere move changes nothing, as painting uses the item's own coordinates. A new size changes
    // the axis height from which the data is built.
    if (newGeometry.size() != oldGeometry.size())
        rebuild();
}

// The steps depend on their order: the old pixels are taken while m_data still holds the old
// points and axes, then the data is replaced, and only then can the new targets be compared with
// the old ones.
void WalletPerformanceChart::rebuild(bool animate)
{
    // Where the line is drawn right now, before the new data replaces it.
    QList<QPointF> drawn;
    // `drawn` is where the points are at this moment, perhaps halfway through a move, while
    // `before` is where they would come to rest.
    QList<QPointF> before;
    if (animate && m_hasData) {
        for (int i = 0; i < m_data.points.size(); ++i) {
            drawn << drawnPoint(i);
            before << toPixel(m_data.points.at(i));
        }
    }
    // Points into the source's own answer and is used only within this call, so nothing of it is
    // kept.
    const std::optional<ResponseModel<BalanceHistoryResponse>>* answer = nullptr;
    if (auto* card = qobject_cast<BalanceCardData*>(m_source.data()))
        answer = &card->history();
    else if (auto* vm = qobject_cast<BalancePerformanceViewModel*>(m_source.data()))
        answer = &vm->balanceHistory();
    // Not loaded yet, failed, without data and an empty list all count as no chart; DataErrorText
    // then picks the text.
    const bool ok =
        answer && answer->has_value() && !(*answer)->error() && (*answer)->data() && !(*answer)->data()->data.isEmpty();
    const QString error = ok ? QString() : DataErrorText::text(answer && answer->has_value() ? &**answer : nullptr);
    // Before the first layout the height is 0 or even negative after the margins, so at least one
    // pixel is assumed.
    const double axisPixels = std::max(1.0, plotRect().height());
    m_data = ok ? PerformanceChartData::build((*answer)->data()->data, m_mobile, axisPixels, 8 * m_unit)
                : PerformanceChartData{};
    // The index belongs to the points just replaced and could now mean another day or none.
    m_touched = -1;
    // Without data or with touch disabled the item takes no hover or clicks, so these can reach
    // what lies beneath it.
    setAcceptHoverEvents(m_touchEnabled && ok);
    setAcceptedMouseButtons(m_touchEnabled && ok ? Qt::LeftButton : Qt::NoButton);
    m_hasData = ok;
    m_errorText = error;
    if (!drawn.isEmpty() && ok) {
        // Only new points move the line (the view model also notifies for its other state); a move under way
        // to the same points goes on.
        QList<QPointF> target;
        for (const QPointF& p : std::as_const(m_data.points))
            target << toPixel(p);
        // Compared with the resting positions and not with `drawn`: during a move `drawn` differs
        // from the target even for the same data, and every notification would start the move
        // afresh.
        if (target != before) {
            m_fromPixels = drawn;
            m_progress = 0;
            // start() does nothing on a running animation, so it has to be stopped first. As
            // m_fromPixels holds the current positions, the line turns towards the new target
            // without a jump.
            m_animation->stop();
            m_animation->start();
        }
    } else {
        m_animation->stop();
        m_fromPixels.clear();
        m_progress = 1;
    }
    Q_EMIT dataChanged();
    update();
}

// Gives the position at this moment of the move. If the old line had 3 points and the new one has
// 5, the points at index 3 and 4 both start from the old one at index 2.
QPointF WalletPerformanceChart::drawnPoint(int index) const
{
    const QPointF to = toPixel(m_data.points.value(index));
    if (m_fromPixels.isEmpty() || m_progress >= 1)
        return to;
    // A point the old line did not have grows out of the old line's last one.
    const QPointF from = m_fromPixels.value(index, m_fromPixels.last());
    // From 10 to 30 at a progress of 0.25 this gives 15.
    return from + (to - from) * m_progress;
}

QRectF WalletPerformanceChart::plotRect() const
{
    QRectF r(0, 0, width(), height());
    // The 3 pixels leave room for the dots, whose radius is 2.2, so that those at the edge are not
    // cut off.
    if (!m_showAxes)
        return r.adjusted(3, 3, -3, -3);
    // With axes the left and bottom margins hold the labels. At a unit of 4 on mobile both are 56
    // pixels, and the top and right keep 8. paint repeats these factors for its label boxes, so
    // they have to change together.
    const qreal left = (m_mobile ? 14 : 13) * m_unit;
    const qreal bottom = 14 * m_unit;
    return r.adjusted(left, m_unit * 2, -m_unit * 2, -bottom);
}

QPointF WalletPerformanceChart::toPixel(const QPointF& point) const
{
    const QRectF r = plotRect();
    const double x0 = m_data.points.isEmpty() ? 0 : m_data.points.first().x();
    const double x1 = m_data.points.isEmpty() ? 1 : m_data.points.last().x();
    // Points that share one time would divide by zero, so the span is then taken as 1.
    const double spanX = x1 > x0 ? x1 - x0 : 1;
    const double spanY = m_data.axisMax() - m_data.axisMin();
    // A single point has no span to lie on and is placed in the middle; likewise a value on an
    // axis without height.
    const double fx = m_data.points.size() < 2 ? 0.5 : (point.x() - x0) / spanX;
    const double fy = spanY > 0 ? (point.y() - m_data.axisMin()) / spanY : 0.5;
    // Pixels grow downwards and values upwards, hence the subtraction. On an axis from 100 to 200
    // that is 300 pixels high, 150 lies 150 pixels above the bottom.
    return {r.left() + fx * r.width(), r.bottom() - fy * r.height()};
}

QStringList WalletPerformanceChart::timeLabels() const
{
    QStringList out;
    for (const auto& l : m_data.timeLabels)
        out << l.text;
    return out;
}

QStringList WalletPerformanceChart::valueLabels() const
{
    QStringList out;
    for (const auto& l : m_data.valueLabels)
        out << l.text;
    return out;
}

QString WalletPerformanceChart::tooltipText(int index) const
{
    // An index outside the points, such as the -1 of an untouched chart, gives an empty text.
    if (index < 0 || index >= m_data.points.size())
        return {};
    const QPointF p = m_data.points.at(index);
    ValueStringOptions options;
    options.forceFormat = true;
    // Two lines: the value, then the day. A point's x is milliseconds since the epoch and is shown
    // in the user's time zone.
    return NumberExtensions::valueString(p.y(), options) + QLatin1Char('\n') +
           dMMM(QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(p.x())).toLocalTime());
}

// Picks the point nearest in x only, so a finger far above or below the line still finds it.
// Distances are measured to the resting positions, not to those of a running move.
void WalletPerformanceChart::touchAt(qreal x, qreal /*y*/)
{
    if (!m_touchEnabled || m_data.points.isEmpty())
        return;
    int best = 0;
    qreal bestDistance = std::numeric_limits<qreal>::max();
    for (int i = 0; i < m_data.points.size(); ++i) {
        const qreal d = std::fabs(toPixel(m_data.points.at(i)).x() - x);
        // With equal distances the earlier point stays chosen.
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    // Moving about near the same point neither signals nor repaints.
    if (best == m_touched)
        return;
    m_touched = best;
    Q_EMIT touchedChanged();
    update();
}

// Selects a point directly by its index. One out of range is ignored and leaves the present mark;
// clearTouch removes it.
void WalletPerformanceChart::touchIndex(int index)
{
    if (!m_touchEnabled || index < 0 || index >= m_data.points.size() || index == m_touched)
        return;
    m_touched = index;
    Q_EMIT touchedChanged();
    update();
}

void WalletPerformanceChart::clearTouch()
{
    if (m_touched < 0)
        return;
    m_touched = -1;
    Q_EMIT touchedChanged();
    update();
}

void WalletPerformanceChart::hoverMoveEvent(QHoverEvent* event)
{
    touchAt(event->position().x(), event->position().y());
}

void WalletPerformanceChart::hoverLeaveEvent(QHoverEvent*)
{
    clearTouch();
}

void WalletPerformanceChart::mousePressEvent(QMouseEvent* event)
{
    touchAt(event->position().x(), event->position().y());
    // Accepting the press makes this item the receiver of the following moves, so the mark can be
    // dragged along the line.
    event->accept();
}

void WalletPerformanceChart::mouseMoveEvent(QMouseEvent* event)
{
    touchAt(event->position().x(), event->position().y());
}

// Later parts cover earlier ones, so the order is grid and labels, area, shadow, line, dots and
// finally the tooltip.
void WalletPerformanceChart::paint(QPainter* painter)
{
    if (!m_hasData || m_data.points.isEmpty())
        return;
    painter->setRenderHint(QPainter::Antialiasing, true);
    const QRectF r = plotRect();
    QColor faint = m_lineColor;

    if (m_showAxes) {
        // Horizontal grid at every value step.
        faint.setAlphaF(0.15);
        painter->setPen(QPen(faint, 1));
        // The grid uses the labels' own values, so each line meets its label. Only y matters here,
        // hence the 0 for x.
        for (const auto& l : m_data.valueLabels) {
            const qreal y = toPixel({0, l.at}).y();
            painter->drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
        }
        QFont font = painter->font();
        // At a unit of 4 this gives 12 pixels on mobile and 10 otherwise. The lower bound keeps
        // the size valid for a very small unit, as a font needs more than 0 pixels.
        font.setPixelSize(std::max(6, static_cast<int>(std::lround((m_mobile ? 3.0 : 2.6) * m_unit))));
        painter->setFont(font);
        QColor labelColor = m_lineColor;
        labelColor.setAlphaF(0.8);
        painter->setPen(labelColor);
        const qreal labelWidth = (m_mobile ? 14 : 13) * m_unit;
        for (const auto& l : m_data.valueLabels) {
            const qreal y = toPixel({0, l.at}).y();
            // The box reaches one font size above and below the grid line, which centres the text
            // on it, and ends one unit before the plot.
            painter->drawText(QRectF(0, y - font.pixelSize(), labelWidth - m_unit, 2 * font.pixelSize()),
                              Qt::AlignRight | Qt::AlignVCenter, l.text);
        }
        const qreal labelHeight = 14 * m_unit;
        for (const auto& l : m_data.timeLabels) {
            const QPointF at = toPixel({l.at, m_data.axisMin()});
            // Each label shifts and turns the painter; without save and restore these would add up
            // from label to label and spoil the line drawn afterwards.
            painter->save();
            painter->translate(at.x(), r.bottom() + labelHeight / 2);
            painter->rotate(-45);
            painter->drawText(QRectF(-labelHeight / 2, -font.pixelSize(), labelHeight, 2 * font.pixelSize()),
                              Qt::AlignRight | Qt::AlignVCenter, l.text);
            painter->restore();
        }
    }

    QPainterPath line;
    // The positions are worked out once, so line, area and dots agree in every frame. The check at
    // the top ensures that there is a first and a last one.
    QList<QPointF> drawn;
    for (int i = 0; i < m_data.points.size(); ++i)
        drawn << drawnPoint(i);
    for (qsizetype i = 0; i < drawn.size(); ++i) {
        const QPointF p = drawn.at(i);
        if (i == 0)
            line.moveTo(p);
        else
            line.lineTo(p);
    }
    QPainterPath area = line;
    // Closes the area straight down below the last point and back along the bottom to below the
    // first.
    area.lineTo(drawn.last().x(), r.bottom());
    area.lineTo(drawn.first().x(), r.bottom());
    area.closeSubpath();
    // The gradient spans the plot and not the line, so the fill under low values begins fainter
    // than under high ones.
    QLinearGradient gradient(r.topLeft(), r.bottomLeft());
    QColor top = m_lineColor;
    top.setAlphaF(0.3);
    QColor bottom = m_lineColor;
    bottom.setAlphaF(0.001);
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    painter->fillPath(area, gradient);

    // The line's shadow, then the line.
    QColor shadow = m_lineColor;
    shadow.setAlphaF(0.25);
    painter->strokePath(line.translated(0, 1.5), QPen(shadow, 2.4));
    QColor stroke = m_lineColor;
    stroke.setAlphaF(0.8);
    painter->strokePath(line, QPen(stroke, 1.2));
    // Without this the dots would get an outline from whatever pen was set before.
    painter->setPen(Qt::NoPen);
    painter->setBrush(stroke);
    for (const QPointF& p : std::as_const(drawn))
        painter->drawEllipse(p, 2.2, 2.2);

    if (m_touchEnabled && m_touched >= 0 && m_touched < m_data.points.size()) {
        // Uses the moving position, so the tooltip travels with its point during a move.
        const QPointF p = drawnPoint(m_touched);
        const QString text = tooltipText(m_touched);
        QFont font = painter->font();
        font.setPixelSize(std::max(8, static_cast<int>(std::lround(3 * m_unit))));
        painter->setFont(font);
        const QFontMetricsF metrics(font);
        const QRectF textRect = metrics.boundingRect(QRectF(0, 0, 400, 200), Qt::AlignCenter, text);
        // The additions are padding: 6 pixels on the left and right, 4 above and below.
        QRectF box(0, 0, textRect.width() + 12, textRect.height() + 8);
        // Puts the lower edge of the box 8 pixels above the point.
        box.moveCenter(QPointF(p.x(), p.y() - box.height() / 2 - 8));
        // In a chart 300 wide, a box of 80 may start between 0 and 220. The inner max matters if
        // the box is wider than the chart, because std::clamp must not get an upper bound below
        // its lower one.
        box.moveLeft(std::clamp(box.left(), 0.0, std::max(0.0, width() - box.width())));
        // Near the top the box slides down and may cover the point, but it is not cut off there.
        box.moveTop(std::max(0.0, box.top()));
        painter->setBrush(m_tooltipColor);
        painter->setPen(QPen(m_tooltipBorderColor, 1));
        painter->drawRoundedRect(box, 4, 4);
        painter->setPen(m_lineColor);
        painter->drawText(box, Qt::AlignCenter, text);
    }
}

} // namespace mirvex
