/*
 * Loads a picture from a web address, a resource or a local file, and paints it centred in the
 * item, recoloured when a colour is set. A new source goes through load(), which either reads the
 * file at once or waits for a network reply; both hand their bytes to setData(). That fills either
 * the SVG renderer or the bitmap and settles the status. The status and the item's size together
 * decide whether the item has contents to paint.
 */
#include "tinted_image.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSvgRenderer>

namespace mirvex {

TintedImage::TintedImage(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    // A new item has status Null, so it starts without a painted layer; updateHasContents() turns
    // it on later.
    setFlag(ItemHasContents, false);
}

TintedImage::~TintedImage()
{
    if (m_reply)
        m_reply->abort();
}

void TintedImage::setSource(const QUrl& source)
{
    if (m_source == source)
        return;
    m_source = source;
    emit sourceChanged();
    // While QML is still setting the initial properties the source is only stored;
    // componentComplete() then loads it once.
    if (isComponentComplete())
        load();
}

void TintedImage::setColor(const QColor& color)
{
    if (m_color == color)
        return;
    m_color = color;
    emit colorChanged();
    // The colour is applied in paint(), so a change needs a repaint but no new load.
    update();
}

void TintedImage::componentComplete()
{
    QQuickPaintedItem::componentComplete();
    load();
}

bool TintedImage::isSvg() const
{
    // Only the URL's path is tested, so a query after it does not matter: "logo.svg?v=2" still
    // counts as SVG.
    return m_source.path().endsWith(QLatin1String(".svg"));
}

void TintedImage::setStatus(Status status)
{
    if (m_status == status)
        return;
    m_status = status;
    updateHasContents();
    emit statusChanged();
}

// Only a picture to draw gets a painted layer: a painted item keeps a pixmap of its whole size (a copy of it too, in
// the software renderer) even while hidden, and the picture widgets hold an idle one beside every untinted drawing.
// Nor does a picture squeezed under a pixel: its pixmap would have no pixels, and painting on it fails.
void TintedImage::updateHasContents()
{
    setFlag(ItemHasContents, m_status == Ready && width() >= 1 && height() >= 1);
}

void TintedImage::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    // A ready picture that grows from 0 to 40 pixels gets its layer here, as its status does not
    // change again.
    updateHasContents();
}

QSizeF TintedImage::implicitPictureSize() const
{
    if (m_svg && m_svg->isValid())
        return m_svg->defaultSize();
    return m_bitmap.size();
}

void TintedImage::load()
{
    // Aborting finishes the reply at once, and its handler clears the pointer: let go of it first.
    if (QNetworkReply* old = m_reply.data()) {
        m_reply = nullptr;
        old->abort();
        old->deleteLater();
    }
    // Both holders are emptied so that at most one is filled afterwards; paint() and setData()
    // test m_svg first and would otherwise show the old drawing.
    m_bitmap = {};
    m_svg.reset();
    if (m_source.isEmpty()) {
        setStatus(Null);
        update();
        return;
    }
    const QString scheme = m_source.scheme();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        QQmlEngine* engine = qmlEngine(this);
        QNetworkAccessManager* nam = engine ? engine->networkAccessManager() : nullptr;
        if (!nam) {
            setStatus(Error);
            return;
        }
        setStatus(Loading);
        QNetworkReply* reply = nam->get(QNetworkRequest(m_source));
        reply->setParent(this);
        m_reply = reply;
        connect(reply, &QNetworkReply::finished, this, [this, reply] {
            reply->deleteLater();
            // A reply that load() has replaced still finishes through here, and must not touch the
            // state of the newer one.
            if (reply != m_reply)
                return;
            m_reply = nullptr;
            // A reply without an HTTP status gives 0, which leaves the decision to error().
            const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            if (reply->error() != QNetworkReply::NoError || status >= 400) {
                setStatus(Error);
                update();
                return;
            }
            setData(reply->readAll());
        });
        return;
    }
    QString path = m_source.toLocalFile();
    // QFile opens resources by a colon path: "qrc:/a/b.png" becomes ":/a/b.png".
    if (scheme == QLatin1String("qrc"))
        path = QLatin1Char(':') + m_source.path();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        setStatus(Error);
        update();
        return;
    }
    setData(file.readAll());
}

void TintedImage::setData(const QByteArray& data)
{
    if (isSvg()) {
        auto svg = std::make_unique<QSvgRenderer>(data);
        // A renderer that could not parse the data is dropped, so m_svg being set means there is a
        // valid drawing and the status below can rely on it.
        if (svg->isValid())
            m_svg = std::move(svg);
    } else {
        m_bitmap.loadFromData(data);
    }
    setStatus((m_svg || !m_bitmap.isNull()) ? Ready : Error);
    update();
}

void TintedImage::paint(QPainter* painter)
{
    if (m_status != Ready || width() <= 0 || height() <= 0)
        return;
    const QSizeF natural = implicitPictureSize();
    // The picture keeps its proportions and is centred: a 200x200 picture in a 100x50 item becomes
    // 50x50 at (25, 0). One without a natural size fills the item.
    QSizeF target = natural.isEmpty() ? size() : natural.scaled(size(), Qt::KeepAspectRatio);
    const QRectF rect((width() - target.width()) / 2, (height() - target.height()) / 2, target.width(),
                      target.height());
    const qreal dpr = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    // The layer is sized in device pixels, so 50x50 at a ratio of 2 gives 100x100. The minimum of
    // one pixel matters because a QPainter cannot paint on a null image.
    QImage layer((rect.size() * dpr).toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(dpr);
    layer.fill(Qt::transparent);
    {
        QPainter p(&layer);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const QRectF inner(QPointF(0, 0), rect.size());
        if (m_svg)
            m_svg->render(&p, inner);
        else
            p.drawImage(inner, m_bitmap);
        // With no valid colour the picture keeps its own colours.
        if (m_color.isValid()) {
            // SourceIn replaces the colour and scales it by the alpha already there. Working on a
            // separate transparent layer confines this to the picture's own pixels.
            p.setCompositionMode(QPainter::CompositionMode_SourceIn);
            p.fillRect(inner, m_color);
        }
    }
    painter->drawImage(rect.topLeft(), layer);
}

} // namespace mirvex
