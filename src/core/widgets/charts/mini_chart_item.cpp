#include "core/widgets/charts/mini_chart_item.h"

#include <QLinearGradient>
#include <QPainter>
#include <QQuickWindow>
#include <QSGGeometryNode>
#include <QSGImageNode>
#include <QSGRendererInterface>
#include <QSGVertexColorMaterial>

#include <QtMath>

#include <algorithm>
#include <vector>

namespace mirvex {

namespace {

using Vertex = QSGGeometry::ColoredPoint2D;

Vertex vertex(const QPointF& p, const QColor& c)
{
    // The material expects premultiplied colours.
    const float a = c.alphaF();
    Vertex v{};
    v.set(static_cast<float>(p.x()), static_cast<float>(p.y()), static_cast<uchar>(c.red() * a + 0.5f),
          static_cast<uchar>(c.green() * a + 0.5f), static_cast<uchar>(c.blue() * a + 0.5f),
          static_cast<uchar>(c.alpha()));
    return v;
}

QColor mix(const QColor& a, const QColor& b, double t)
{
    const auto lerp = [t](float x, float y) { return static_cast<float>(x + (y - x) * t); };
    return QColor::fromRgbF(lerp(a.redF(), b.redF()), lerp(a.greenF(), b.greenF()), lerp(a.blueF(), b.blueF()),
                            lerp(a.alphaF(), b.alphaF()));
}

QColor faded(QColor c, qreal factor)
{
    c.setAlphaF(static_cast<float>(c.alphaF() * factor));
    return c;
}

QSGGeometryNode* trianglesNode(const std::vector<Vertex>& vertices)
{
    auto* node = new QSGGeometryNode;
    auto* geometry =
        new QSGGeometry(QSGGeometry::defaultAttributes_ColoredPoint2D(), static_cast<int>(vertices.size()));
    geometry->setDrawingMode(QSGGeometry::DrawTriangles);
    std::copy(vertices.begin(), vertices.end(), geometry->vertexDataAsColoredPoint2D());
    node->setGeometry(geometry);
    node->setFlag(QSGNode::OwnsGeometry);
    auto* material = new QSGVertexColorMaterial;
    material->setFlag(QSGMaterial::RequiresFullMatrix);
    node->setMaterial(material);
    node->setFlag(QSGNode::OwnsMaterial);
    return node;
}

void quad(std::vector<Vertex>& out, const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d)
{
    out.insert(out.end(), {a, b, c, a, c, d});
}

// A half disc closing the line's end, in the end point's colour.
void roundCap(std::vector<Vertex>& out, const QPointF& centre, const QPointF& normal, qreal radius, const QColor& c)
{
    const qreal start = std::atan2(normal.y(), normal.x());
    constexpr int steps = 6;
    for (int k = 0; k < steps; ++k) {
        const qreal a0 = start + M_PI * k / steps;
        const qreal a1 = start + M_PI * (k + 1) / steps;
        out.push_back(vertex(centre, c));
        out.push_back(vertex(centre + QPointF(std::cos(a0), std::sin(a0)) * radius, c));
        out.push_back(vertex(centre + QPointF(std::cos(a1), std::sin(a1)) * radius, c));
    }
}

} // namespace

// Under the software renderer each new chart paints an image. When a whole screen of charts arrives in one frame
// (a jump to a list's end), painting them all would hold that frame for several; a window paints at most this many
// charts a frame, and the rest paint in the frames that follow, a frame or a few late. A count, not a time, so a
// screen shows the same charts on every machine.
class ChartPaintBudget : public QObject
{
public:
    static constexpr int kChartsPerFrame = 40;

    explicit ChartPaintBudget(QQuickWindow* window) : QObject(window)
    {
        setObjectName(name());
        connect(
            window, &QQuickWindow::beforeSynchronizing, this, [this] { m_painted = 0; }, Qt::DirectConnection);
    }
    static ChartPaintBudget* of(QQuickWindow* window)
    {
        // Found by its name: a class without its own meta-object cannot be told apart by type.
        QObject* found = window->findChild<QObject*>(name(), Qt::FindDirectChildrenOnly);
        return found ? static_cast<ChartPaintBudget*>(found) : new ChartPaintBudget(window);
    }
    [[nodiscard]] bool spent() const { return m_painted >= kChartsPerFrame; }
    void add() { ++m_painted; }

private:
    static QString name() { return QStringLiteral("mirvexChartPaintBudget"); }

    int m_painted = 0;
};

MiniChartItem::MiniChartItem(QQuickItem* parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents, true);
}

void MiniChartItem::setSeries(Series series)
{
    if (series == m_series)
        return;
    m_series = std::move(series);
    m_dirty = true;
    Q_EMIT seriesChanged();
    update();
}

void MiniChartItem::setLineWidth(qreal width)
{
    if (qFuzzyCompare(width, m_lineWidth))
        return;
    m_lineWidth = width;
    m_dirty = true;
    Q_EMIT lineWidthChanged();
    update();
}

void MiniChartItem::setAreaOpacity(qreal opacity)
{
    if (qFuzzyCompare(opacity, m_areaOpacity))
        return;
    m_areaOpacity = opacity;
    m_dirty = true;
    Q_EMIT areaOpacityChanged();
    update();
}

QStringList MiniChartItem::colorNames() const
{
    QStringList out;
    for (const QColor& c : m_series.colors)
        out.append(c.name(QColor::HexArgb));
    return out;
}

void MiniChartItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size()) {
        m_dirty = true;
        update();
    }
}

void MiniChartItem::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange)
        m_budget = value.window ? ChartPaintBudget::of(value.window) : nullptr;
}

double MiniChartItem::yOf(double value) const
{
    const double span = m_series.maxY - m_series.minY;
    if (span <= 0)
        return height() / 2;
    const double inset = m_lineWidth / 2;
    const double usable = std::max(0.0, height() - m_lineWidth);
    return inset + usable * (1 - (value - m_series.minY) / span);
}

QPointF MiniChartItem::pointAt(qsizetype i) const
{
    const qsizetype n = std::max<qsizetype>(m_series.values.size(), 1);
    const qreal dx = width() / static_cast<qreal>(n);
    return {dx * static_cast<qreal>(i), yOf(m_series.values.value(i))};
}

QColor MiniChartItem::colorAt(qsizetype i) const
{
    if (m_series.colors.isEmpty())
        return Qt::transparent;
    return m_series.colors.value(i, m_series.colors.last());
}

QSGNode* MiniChartItem::updatePaintNode(QSGNode* old, UpdatePaintNodeData*)
{
    if (!m_dirty && old)
        return old;
    const bool software = window() && window()->rendererInterface()->graphicsApi() == QSGRendererInterface::Software;
    if (software && m_budget && m_budget->spent()) {
        // Shown as it was (or not yet) until a later frame has time to paint it.
        QMetaObject::invokeMethod(this, qOverload<>(&QQuickItem::update), Qt::QueuedConnection);
        return old;
    }
    m_dirty = false;
    delete old;
    const qsizetype n = m_series.values.size();
    if (n == 0 || width() <= 0 || height() <= 0)
        return nullptr;
    ++m_builds;
    QMetaObject::invokeMethod(this, &MiniChartItem::buildsChanged, Qt::QueuedConnection);

    if (software) {
        if (m_budget)
            m_budget->add();
        return softwareNode();
    }

    auto* root = new QSGNode;
    const qreal baseY = std::clamp(yOf(m_series.baseline), 0.0, height());
    if (m_areaOpacity > 0 && n > 1) {
        std::vector<Vertex> area;
        area.reserve(static_cast<size_t>(n) * 6);
        for (qsizetype i = 0; i + 1 < n; ++i) {
            const QPointF a = pointAt(i);
            const QPointF b = pointAt(i + 1);
            const QColor ca = faded(colorAt(i), m_areaOpacity);
            const QColor cb = faded(colorAt(i + 1), m_areaOpacity);
            const qreal da = a.y() - baseY;
            const qreal db = b.y() - baseY;
            if ((da <= 0 && db <= 0) || (da >= 0 && db >= 0)) {
                quad(area, vertex(a, ca), vertex(b, cb), vertex({b.x(), baseY}, cb), vertex({a.x(), baseY}, ca));
            } else {
                // The line crosses the baseline: two triangles meeting at the crossing.
                const qreal t = da / (da - db);
                const QPointF cross(a.x() + (b.x() - a.x()) * t, baseY);
                const QColor cc = mix(ca, cb, t);
                area.insert(area.end(), {vertex(a, ca), vertex(cross, cc), vertex({a.x(), baseY}, ca)});
                area.insert(area.end(), {vertex(cross, cc), vertex(b, cb), vertex({b.x(), baseY}, cb)});
            }
        }
        root->appendChildNode(trianglesNode(area));
    }

    std::vector<Vertex> line;
    line.reserve(static_cast<size_t>(n) * 6 + 36);
    const qreal half = m_lineWidth / 2;
    QPointF firstNormal(0, -1);
    QPointF lastNormal(0, -1);
    for (qsizetype i = 0; i + 1 < n; ++i) {
        const QPointF a = pointAt(i);
        const QPointF b = pointAt(i + 1);
        const QPointF d = b - a;
        const qreal len = std::hypot(d.x(), d.y());
        if (len <= 0)
            continue;
        const QPointF normal(-d.y() / len, d.x() / len);
        if (i == 0)
            firstNormal = normal;
        lastNormal = normal;
        const QColor ca = colorAt(i);
        const QColor cb = colorAt(i + 1);
        quad(line, vertex(a + normal * half, ca), vertex(b + normal * half, cb), vertex(b - normal * half, cb),
             vertex(a - normal * half, ca));
        // Joints: a bevel on each side fills the notch where segments turn. Two triangles, where round joins took
        // twelve: at a line this thin they look the same, and a list of 200 charts sends a third of the vertices.
        if (i + 2 < n) {
            const QPointF e = pointAt(i + 2) - b;
            const qreal next = std::hypot(e.x(), e.y());
            if (next > 0) {
                const QPointF nextNormal(-e.y() / next, e.x() / next);
                line.insert(line.end(),
                            {vertex(b, cb), vertex(b + normal * half, cb), vertex(b + nextNormal * half, cb),
                             vertex(b, cb), vertex(b - normal * half, cb), vertex(b - nextNormal * half, cb)});
            }
        }
    }
    roundCap(line, pointAt(0), firstNormal, half, colorAt(0));
    roundCap(line, pointAt(n - 1), -lastNormal, half, colorAt(n - 1));
    root->appendChildNode(trianglesNode(line));
    return root;
}

QSGNode* MiniChartItem::softwareNode()
{
    // The software renderer draws no custom geometry: the same line and area, painted into an image. One
    // gradient with a stop at each point colours the whole line (and one the whole area) as the per-vertex colours
    // do, so a chart costs two paint calls, not two per segment: a list shows many new charts in one frame.
    const qreal dpr = window()->effectiveDevicePixelRatio();
    QImage image((QSizeF(width(), height()) * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    const qsizetype n = m_series.values.size();
    if (n > 1) {
        QPainter painter(&image);
        const qreal baseY = std::clamp(yOf(m_series.baseline), 0.0, height());
        const qreal x0 = pointAt(0).x();
        const qreal span = pointAt(n - 1).x() - x0;
        QLinearGradient line(x0, 0, x0 + span, 0);
        QLinearGradient area(x0, 0, x0 + span, 0);
        QPolygonF points;
        points.reserve(n + 2);
        for (qsizetype i = 0; i < n; ++i) {
            const QPointF p = pointAt(i);
            const qreal at = (p.x() - x0) / span;
            line.setColorAt(at, colorAt(i));
            area.setColorAt(at, faded(colorAt(i), m_areaOpacity));
            points.append(p);
        }
        if (m_areaOpacity > 0) {
            // Where the line crosses the baseline the outline crosses itself; both parts are filled. Without
            // antialiasing: its top edge lies under the line and the rest are straight.
            QPolygonF outline = points;
            outline << QPointF(points.last().x(), baseY) << QPointF(x0, baseY);
            painter.setPen(Qt::NoPen);
            painter.setBrush(area);
            painter.drawPolygon(outline);
        }
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QBrush(line), m_lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(points);
    }
    QSGImageNode* node = window()->createImageNode();
    node->setTexture(window()->createTextureFromImage(image));
    node->setOwnsTexture(true);
    node->setRect(boundingRect());
    return node;
}

} // namespace mirvex
