/*
 * Draws a rounded fill that appears at full strength and fades away. The item on the UI thread
 * only records what is wanted: setters mark the outline dirty, while flash() and stop() raise a
 * request counter. At the next sync updatePaintNode() carries this to a FadeNode, which owns the
 * fade and sets its own opacity frame by frame. A timer on the UI side runs alongside for the same
 * duration and is what running() reports; the two clocks do not talk to each other.
 */
#include "core/widgets/flash/flash_fill.h"

#include <QEasingCurve>
#include <QElapsedTimer>
#include <QQuickWindow>
#include <QSGGeometryNode>
#include <QSGOpacityNode>
#include <QSGRectangleNode>
#include <QSGRendererInterface>
#include <QSGVertexColorMaterial>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace mirvex {

namespace {

// Steps in a quarter circle. Both ends are drawn, so each corner has 7 points.
constexpr int kCornerSteps = 6;
// Half the width of the soft edge that smooths the outline.
constexpr float kEdge = 0.5F;

// The fade: a frame's strength is worked out on the render thread just before it is drawn, and while the fade
// lasts the node asks the window for the next frame itself, so the UI thread is not woken for it.
class FadeNode : public QSGOpacityNode
{
public:
    explicit FadeNode(QQuickWindow* window) : m_window(window)
    {
        // Without this flag the renderer would not call preprocess(), and the fade would not
        // advance.
        setFlag(UsePreprocess);
        setOpacity(0);
    }

    // Also restarts a fade under way, as the clock begins again at zero. The duration is at least
    // 1 because preprocess() divides by it.
    void start(int durationMs)
    {
        m_durationMs = std::max(1, durationMs);
        m_clock.start();
        m_fading = true;
        // The scene graph leaves out a subtree at zero opacity, so this is what brings the fill
        // back into the drawing.
        setOpacity(1);
    }

    void halt()
    {
        m_fading = false;
        setOpacity(0);
    }

    void preprocess() override
    {
        if (!m_fading)
            return;
        // Progress follows elapsed time and not frames drawn: 250 ms into a fade of 1000 ms is
        // 0.25, however many frames were dropped.
        const qreal progress = static_cast<qreal>(m_clock.elapsed()) / m_durationMs;
        if (progress >= 1) {
            m_fading = false;
            setOpacity(0);
            // Returns without asking for another frame, so a finished fade costs nothing more.
            return;
        }
        setOpacity(FlashFill::strength(progress));
        m_window->update();
    }

    // The last request number acted on. It starts at 0 like the item's counter, so a new item
    // stays dark until its first flash.
    quint64 seen = 0;

private:
    QQuickWindow* m_window;
    QElapsedTimer m_clock;
    int m_durationMs = 1;
    bool m_fading = false;
};

// A rounded rectangle with a soft edge, in one colour (premultiplied into the vertices).
void shapeRoundedRect(QSGGeometry& geometry, const QSizeF& size, qreal radius, const QColor& color)
{
    const float w = static_cast<float>(size.width());
    const float h = static_cast<float>(size.height());
    // The radius is at most half the shorter side, or the corners would overlap: 30 on a 100 by 40
    // fill becomes 20.
    const float r = static_cast<float>(std::clamp<qreal>(radius, 0, std::min(size.width(), size.height()) / 2));
    const int outline = 4 * (kCornerSteps + 1);
    // One centre vertex, then an inner and an outer one for each outline point; each outline
    // segment takes three triangles. With 28 points that makes 57 vertices and 252 indices, well
    // within 16 bits.
    geometry.allocate(1 + 2 * outline, 9 * outline);
    const QRgb rgba = color.rgba();
    const int alpha = qAlpha(rgba);
    // The vertex colour material expects premultiplied colours: a channel of 200 at alpha 128
    // becomes 100.
    const auto premultiplied = [alpha](int channel) { return static_cast<uchar>(channel * alpha / 255); };
    const uchar cr = premultiplied(qRed(rgba));
    const uchar cg = premultiplied(qGreen(rgba));
    const uchar cb = premultiplied(qBlue(rgba));
    const uchar ca = static_cast<uchar>(alpha);

    QSGGeometry::ColoredPoint2D* v = geometry.vertexDataAsColoredPoint2D();
    v[0].set(w / 2, h / 2, cr, cg, cb, ca);
    // Corners clockwise from the top left, y pointing down.
    const float centres[4][2] = {{r, r}, {w - r, r}, {w - r, h - r}, {r, h - r}};
    int at = 1;
    for (int corner = 0; corner < 4; ++corner) {
        for (int step = 0; step <= kCornerSteps; ++step) {
            // Each corner sweeps a quarter turn from where the last one ended. The first goes from
            // pi, pointing left, to 1.5 pi, pointing up, as y points down.
            const double angle =
                std::numbers::pi * (1.0 + 0.5 * corner + 0.5 * static_cast<double>(step) / kCornerSteps);
            const auto nx = static_cast<float>(std::cos(angle));
            const auto ny = static_cast<float>(std::sin(angle));
            const float px = centres[corner][0] + r * nx;
            const float py = centres[corner][1] + r * ny;
            // The pair straddles the true outline along its normal: full colour half a unit
            // inside, fully transparent half a unit outside. Blending between them gives the soft
            // edge.
            v[at++].set(px - nx * kEdge, py - ny * kEdge, cr, cg, cb, ca);
            v[at++].set(px + nx * kEdge, py + ny * kEdge, 0, 0, 0, 0);
        }
    }
    quint16* index = geometry.indexDataAsUShort();
    for (int i = 0; i < outline; ++i) {
        // Wraps round, so the last segment joins point 27 to point 0. For segment 0 the triangles
        // are (0,1,3), which fills, and (1,2,3) and (3,2,4), which form the edge.
        const int j = (i + 1) % outline;
        const auto inner = [](int k) { return static_cast<quint16>(1 + 2 * k); };
        const auto outer = [](int k) { return static_cast<quint16>(2 + 2 * k); };
        *index++ = 0;
        *index++ = inner(i);
        *index++ = inner(j);
        *index++ = inner(i);
        *index++ = outer(i);
        *index++ = inner(j);
        *index++ = inner(j);
        *index++ = outer(i);
        *index++ = outer(j);
    }
}

} // namespace

FlashFill::FlashFill(QQuickItem* parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
    m_ends.setSingleShot(true);
    m_ends.setInterval(m_duration);
    // A single-shot timer is already inactive when it fires, so listeners read running() as false
    // here.
    connect(&m_ends, &QTimer::timeout, this, &FlashFill::runningChanged);
}

void FlashFill::setColor(const QColor& color)
{
    if (m_color == color)
        return;
    m_color = color;
    m_shapeDirty = true;
    update();
    Q_EMIT colorChanged();
}

void FlashFill::setRadius(qreal radius)
{
    if (qFuzzyCompare(m_radius, radius))
        return;
    m_radius = radius;
    m_shapeDirty = true;
    update();
    Q_EMIT radiusChanged();
}

void FlashFill::setDuration(int ms)
{
    if (m_duration == ms)
        return;
    m_duration = ms;
    // Raised to 1 as in FadeNode::start(), so a zero or negative duration still ends.
    m_ends.setInterval(std::max(1, ms));
    Q_EMIT durationChanged();
}

void FlashFill::flash()
{
    // Read before the timer starts: a flash that restarts another leaves running() true and must
    // not signal a change.
    const bool was = running();
    ++m_requests;
    m_flashing = true;
    m_ends.start();
    update();
    if (!was)
        Q_EMIT runningChanged();
}

void FlashFill::stop()
{
    if (!running())
        return;
    // A stop counts as a request too, or the node would not notice it and would fade on.
    ++m_requests;
    m_flashing = false;
    m_ends.stop();
    update();
    Q_EMIT runningChanged();
}

qreal FlashFill::strength(qreal progress)
{
    // Strength is 1 at the start, 0.5 halfway and 0 at the end, with bounces between. The shared
    // curve is const and only read, as the render thread calls this.
    static const QEasingCurve curve(QEasingCurve::InOutBounce);
    return 1 - curve.valueForProgress(std::clamp<qreal>(progress, 0, 1));
}

void FlashFill::geometryChange(const QRectF& next, const QRectF& previous)
{
    QQuickItem::geometryChange(next, previous);
    if (next.size() != previous.size()) {
        m_shapeDirty = true;
        update();
    }
}

// Runs during the sync, while the UI thread is blocked, so the item's members can be read without
// a lock.
QSGNode* FlashFill::updatePaintNode(QSGNode* old, UpdatePaintNodeData* /*data*/)
{
    auto* fade = static_cast<FadeNode*>(old);
    const bool software = window()->rendererInterface()->graphicsApi() == QSGRendererInterface::Software;
    // A new node needs its outline even when nothing has changed since the old one was built.
    const bool reshape = !fade || m_shapeDirty;
    m_shapeDirty = false;
    if (!fade) {
        fade = new FadeNode(window());
        if (software) {
            fade->appendChildNode(window()->createRectangleNode());
        } else {
            auto* shape = new QSGGeometryNode;
            auto* geometry =
                new QSGGeometry(QSGGeometry::defaultAttributes_ColoredPoint2D(), 0, 0, QSGGeometry::UnsignedShortType);
            geometry->setDrawingMode(QSGGeometry::DrawTriangles);
            shape->setGeometry(geometry);
            shape->setMaterial(new QSGVertexColorMaterial);
            shape->setFlags(QSGNode::OwnsGeometry | QSGNode::OwnsMaterial);
            fade->appendChildNode(shape);
        }
    }
    if (reshape && software) {
        // The software renderer draws no custom geometry: a plain rectangle there.
        auto* rect = static_cast<QSGRectangleNode*>(fade->firstChild());
        rect->setRect(boundingRect());
        rect->setColor(m_color);
    } else if (reshape) {
        auto* shape = static_cast<QSGGeometryNode*>(fade->firstChild());
        shapeRoundedRect(*shape->geometry(), size(), m_radius, m_color);
        shape->markDirty(QSGNode::DirtyGeometry);
    }
    // A sync for a new colour or size alone finds the numbers equal and leaves a fade under way
    // undisturbed.
    if (fade->seen != m_requests) {
        fade->seen = m_requests;
        // A node made again (a new window) long after a flash has ended does not show it again.
        if (m_flashing && running())
            fade->start(m_duration);
        else
            fade->halt();
    }
    return fade;
}

} // namespace mirvex
