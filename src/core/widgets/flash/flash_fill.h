#pragma once

#include <QColor>
#include <QQuickItem>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

namespace mirvex {

// A rounded fill that flashes in its colour and fades out on a bounce-in-out curve. The fade runs on the render
// thread where there is one (its node asks the window for the next frame itself), so a flash costs the UI thread
// no work per frame: an animation on the UI thread would have it polish and sync every frame of the fade.
class FlashFill : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged FINAL)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY radiusChanged FINAL)
    Q_PROPERTY(int duration READ duration WRITE setDuration NOTIFY durationChanged FINAL)
    // From a flash's start until its fade has had its duration.
    Q_PROPERTY(bool running READ running NOTIFY runningChanged FINAL)

public:
    explicit FlashFill(QQuickItem* parent = nullptr);

    [[nodiscard]] QColor color() const { return m_color; }
    void setColor(const QColor& color);
    [[nodiscard]] qreal radius() const { return m_radius; }
    void setRadius(qreal radius);
    [[nodiscard]] int duration() const { return m_duration; }
    void setDuration(int ms);
    [[nodiscard]] bool running() const { return m_ends.isActive(); }

    // Shows the fill at full strength and starts its fade; a flash under way starts again.
    Q_INVOKABLE void flash();
    // Ends a flash under way at once: the fill shows nothing from the next frame.
    Q_INVOKABLE void stop();

    // How strong the fill shows at a point of the fade, 0 (start) to 1 (end).
    [[nodiscard]] static qreal strength(qreal progress);

Q_SIGNALS:
    void colorChanged();
    void radiusChanged();
    void durationChanged();
    void runningChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;
    void geometryChange(const QRectF& next, const QRectF& previous) override;

private:
    QColor m_color;
    qreal m_radius = 0;
    int m_duration = 1000;
    // Flashes and stops asked for; the node starts or ends its fade when it sees a new one.
    quint64 m_requests = 0;
    bool m_flashing = false;
    // The outline to build again at the next sync: a flash alone only starts the fade.
    bool m_shapeDirty = true;
    QTimer m_ends;
};

} // namespace mirvex
