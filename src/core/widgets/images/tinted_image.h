#pragma once

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <memory>

class QNetworkReply;
class QSvgRenderer;

namespace mirvex {

// A picture (bitmap or SVG, shipped or fetched) drawn wholly in one colour: every pixel keeps its alpha and takes
// the colour. Works on every scene-graph backend, unlike shader effects. Fetched pictures go through the QML
// engine's network access, so they get the app's TLS settings.
class TintedImage : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged FINAL)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged FINAL)
    Q_PROPERTY(Status status READ status NOTIFY statusChanged FINAL)
    Q_PROPERTY(QSizeF implicitPictureSize READ implicitPictureSize NOTIFY statusChanged FINAL)
public:
    enum Status
    {
        Null,
        Ready,
        Loading,
        Error
    };
    Q_ENUM(Status)

    explicit TintedImage(QQuickItem* parent = nullptr);
    ~TintedImage() override;

    [[nodiscard]] QUrl source() const { return m_source; }
    void setSource(const QUrl& source);
    [[nodiscard]] QColor color() const { return m_color; }
    void setColor(const QColor& color);
    [[nodiscard]] Status status() const { return m_status; }
    [[nodiscard]] QSizeF implicitPictureSize() const;

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void sourceChanged();
    void colorChanged();
    void statusChanged();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void load();
    void setData(const QByteArray& data);
    void setStatus(Status status);
    void updateHasContents();
    [[nodiscard]] bool isSvg() const;

    QUrl m_source;
    QColor m_color;
    Status m_status = Null;
    QImage m_bitmap;
    std::unique_ptr<QSvgRenderer> m_svg;
    QPointer<QNetworkReply> m_reply;
};

} // namespace mirvex
